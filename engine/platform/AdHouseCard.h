#pragma once
// The "video" of the advertising stand-in: a full-screen house card that counts down and then offers
// a close button. This is the card's logic; a presenter draws it (the user interface installs one).
// Without a presenter nobody can press close, so the card closes itself a moment after the countdown.
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct AdCardView {
  std::string title;
  std::string text;
  int secondsLeft = 0;    // whole seconds shown on the countdown
  bool closable = false;  // the close button is shown
};

class AdCardPresenter {
 public:
  virtual ~AdCardPresenter() = default;
  // The card comes up; `close` is what the close button calls (it does nothing before the countdown ends).
  virtual void show(const AdCardView& view, std::function<void()> close) = 0;
  virtual void update(const AdCardView& view) = 0;
  virtual void hide() = 0;
};

class AdHouseCard {
 public:
  static void setPresenter(std::shared_ptr<AdCardPresenter> presenter);
  static std::shared_ptr<AdCardPresenter> presenter();

  // Opens at game time `now` for a video of `seconds`; `autoClose`: without a presenter, the close
  // happens this long after the countdown.
  void open(double now, double seconds, std::string title, std::string text, double autoClose);
  // Moves the countdown on; runs onFinished once when it reaches zero.
  void tick(double now);
  // The close button: only once the countdown is over. Hides the card and runs onClosed.
  bool pressClose();
  // Takes the card down without an event (the unit's resources released).
  void dismiss();
  // The viewer leaves at game time `at`, before the countdown is over: the card goes and onClosed runs,
  // with no onFinished.
  void closeEarlyAt(double at) { earlyCloseAt_ = at; }

  bool isOpen() const { return open_; }
  bool closable() const { return open_ && finished_; }
  int secondsLeft() const { return view_.secondsLeft; }
  const AdCardView& view() const { return view_; }

  std::function<void()> onFinished;
  std::function<void()> onClosed;
  // Set by the owner: what the presenter's close button calls (guards against a card that is gone).
  std::function<void()> closeHandle;

 private:
  bool open_ = false, finished_ = false;
  double endsAt_ = 0, autoCloseAt_ = -1, earlyCloseAt_ = -1;
  std::shared_ptr<AdCardPresenter> shownOn_;
  AdCardView view_;
};

}  // namespace engine
