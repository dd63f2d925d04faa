/*
 * Runs one card as a small state machine on game time: open starts the countdown, tick ends it,
 * and a press, a timer or dismiss takes the card down. The presenter is taken at open and kept
 * until the card goes, so the same one is hidden even if setPresenter is called meanwhile.
 */
#include "engine/platform/AdHouseCard.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::shared_ptr<AdCardPresenter>& presenterSlot() {
  static std::shared_ptr<AdCardPresenter> p;
  return p;
}
}  // namespace

void AdHouseCard::setPresenter(std::shared_ptr<AdCardPresenter> presenter) { presenterSlot() = std::move(presenter); }
std::shared_ptr<AdCardPresenter> AdHouseCard::presenter() { return presenterSlot(); }

void AdHouseCard::open(double now, double seconds, std::string title, std::string text, double autoClose) {
  open_ = true;
  finished_ = false;
  // open clears any early close, so closeEarlyAt has to be called after it.
  earlyCloseAt_ = -1;
  endsAt_ = now + seconds;
  view_ = {std::move(title), std::move(text), static_cast<int>(std::ceil(seconds)), false};
  shownOn_ = presenter();
  autoCloseAt_ = shownOn_ ? -1 : endsAt_ + autoClose;
  if (shownOn_) {
    shownOn_->show(
        view_, closeHandle ? closeHandle : [this] { pressClose(); });
  } else {
    Log::info("ad card: no screen to show it on; it closes itself after the countdown");
  }
}

void AdHouseCard::tick(double now) {
  if (!open_) return;
  // Tested before the countdown, so a late tick that passes both times closes the card without
  // onFinished.
  if (!finished_ && earlyCloseAt_ >= 0 && now >= earlyCloseAt_ - 1e-9) {
    open_ = false;
    earlyCloseAt_ = -1;
    if (shownOn_) shownOn_->hide();
    shownOn_.reset();
    if (onClosed) onClosed();
    return;
  }
  if (!finished_) {
    // The small margin absorbs rounding: 3.0000000001 seconds left shows 3, not 4, while 2.3 also
    // shows 3.
    int left = static_cast<int>(std::ceil(std::max(endsAt_ - now, 0.0) - 1e-9));
    bool done = now >= endsAt_ - 1e-9;
    if (left != view_.secondsLeft || done) {
      view_.secondsLeft = left;
      if (done) {
        finished_ = true;
        view_.closable = true;
      }
      if (shownOn_) shownOn_->update(view_);
      if (done && onFinished) onFinished();
    }
  }
  // onFinished may have closed the card already, hence the second look at open_.
  if (open_ && finished_ && autoCloseAt_ >= 0 && now >= autoCloseAt_ - 1e-9) pressClose();
}

bool AdHouseCard::pressClose() {
  if (!closable()) return false;
  open_ = false;
  if (shownOn_) shownOn_->hide();
  shownOn_.reset();
  if (onClosed) onClosed();
  return true;
}

void AdHouseCard::dismiss() {
  if (!open_) return;
  open_ = false;
  if (shownOn_) shownOn_->hide();
  shownOn_.reset();
}

}  // namespace engine
