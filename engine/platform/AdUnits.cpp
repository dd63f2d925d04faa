/*
 * Turns a unit's requests into delayed events and hands them back through Update. load and play
 * settle the outcome at once from the seeded random source, then send the answer through the
 * network into the inbox. A play needs a Loaded answer handed over first and uses it up, even when
 * the play fails. The rewarded video takes its end from the card's countdown, while banner and
 * native views queue theirs at the start and cancel it by ticket.
 */
#include "engine/platform/AdUnits.h"

#include <algorithm>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
std::shared_ptr<AdViewPresenter>& viewPresenter() {
  static std::shared_ptr<AdViewPresenter> p;
  return p;
}
}  // namespace

AdUnit::AdUnit() : inbox_(std::make_shared<AdInbox>()) {}

AdNetwork& AdUnit::network() { return object().world().extension<AdNetwork>(); }

double AdUnit::now() const { return object().world().time().time; }

void AdUnit::configure(std::string iosId, std::string androidId) {
  unitId_ = androidId.empty() ? iosId : androidId;
  Log::info(std::string("ad stand-in: ") + kindName() + " unit " + unitId_ + " (iOS " + iosId + ")");
}

void AdUnit::send(AdEvent event, double delay) { network().send(inbox_, std::move(event), now() + delay); }

void AdUnit::load() {
  const auto& s = unitSettings();
  auto& random = network().random();
  std::uniform_real_distribution<double> delay(s.loadDelayMin, s.loadDelayMax);
  std::uniform_real_distribution<double> chance(0.0, 1.0);
  const double after = s.loadDelayMax > s.loadDelayMin ? delay(random) : s.loadDelayMin;
  // The chance is drawn before the outcome is looked at, so forcing NoFill does not shift the
  // random numbers that later calls get. Apart from NoFill, a rate of 1 fills each load and a rate
  // of 0 none.
  const bool filled = chance(random) < s.fillRate && s.outcome != AdOutcome::NoFill;
  loaded_ = false;
  AdEvent e;
  // The new number makes Update drop the answer of an earlier load still on its way.
  e.ticket = ++loadTicket_;
  if (filled) {
    e.kind = AdEventKind::Loaded;
  } else {
    e.kind = AdEventKind::LoadFailed;
    e.code = s.noFillCode;
  }
  send(std::move(e), after);
}

bool AdUnit::playFails() {
  const auto& s = unitSettings();
  std::uniform_real_distribution<double> chance(0.0, 1.0);
  // Drawn even when the outcome forces a failure, for the same repeatable sequence as in load.
  const bool fails = chance(network().random()) < s.playFailureRate;
  if (!fails && s.outcome != AdOutcome::PlayFail) return false;
  AdEvent e;
  e.kind = AdEventKind::PlayFailed;
  e.error = s.playFailureCode;
  send(std::move(e), s.eventDelay);
  return true;
}

void AdUnit::releaseResources() {
  loaded_ = false;
  ++loadTicket_;  // an answer still on its way is dropped
  inbox_->clear();
}

void AdUnit::Update() {
  // Waits for the network thread first, so which frame an event lands in depends on game time and
  // not on thread timing.
  network().catchUp(now());
  AdEvent e;
  while (inbox_->pop(e)) {
    const bool loadAnswer = e.kind == AdEventKind::Loaded || e.kind == AdEventKind::LoadFailed;
    if ((loadAnswer && e.ticket != loadTicket_) || !wanted(e)) continue;  // superseded: costs no frame
    // Set before the handler runs, so onEvent can call play straight from Loaded.
    if (e.kind == AdEventKind::Loaded) loaded_ = true;
    deliver(e);
    if (onEvent) onEvent(e);
    break;
  }
}

// --- rewarded video ---

void RewardedVideoAd::play() {
  const auto& s = unitSettings();
  if (!loaded_) {
    AdEvent e;
    e.kind = AdEventKind::PlayFailed;
    e.error = "not_loaded";
    send(std::move(e), s.eventDelay);
    return;
  }
  loaded_ = false;  // a video plays once
  if (playFails()) return;
  AdEvent started;
  started.kind = AdEventKind::PlayStarted;
  send(std::move(started), s.eventDelay);
  // The presenter may keep the close handle, so the callbacks test this reference before touching
  // the unit.
  Ref<RewardedVideoAd> self(this);
  card_.onFinished = [self] {
    if (!self) return;
    AdEvent e;
    e.kind = AdEventKind::PlayFinished;
    e.isVideo = true;
    self->send(std::move(e), self->unitSettings().eventDelay);
  };
  card_.onClosed = [self] {
    if (!self) return;
    AdEvent e;
    e.kind = AdEventKind::Closed;
    self->send(std::move(e), self->unitSettings().eventDelay);
  };
  card_.closeHandle = [self] {
    if (self) self->card_.pressClose();
  };
  const auto& settings = network().settings();
  // The callbacks are set before this, as open passes closeHandle to the presenter. With the
  // default times and no presenter, a play at 100 sends PlayStarted for 100.05, PlayFinished for
  // about 115.05 and Closed for about 116.05.
  card_.open(now(), s.videoSeconds, settings.cardTitle, settings.cardText, settings.autoCloseSeconds);
  // Half the length is the limit, so the viewer leaves before the countdown ends: a 15 second
  // video closes after 1 second, a 1 second video after 0.5.
  if (s.outcome == AdOutcome::CloseEarly) card_.closeEarlyAt(now() + std::min(s.closeEarlySeconds, s.videoSeconds * 0.5));
}

void RewardedVideoAd::Update() {
  // The card moves first, so an event it sends with no delay can be handed over in this same
  // frame.
  card_.tick(now());
  AdUnit::Update();
}

// --- banner and native ---

void AdViewUnit::setPresenter(std::shared_ptr<AdViewPresenter> presenter) { viewPresenter() = std::move(presenter); }

void AdViewUnit::initView() { viewReady_ = true; }

// Only PlayFinished is tied to one showing; the other play events carry no ticket and pass.
bool AdViewUnit::wanted(const AdEvent& e) const {
  return e.kind != AdEventKind::PlayFinished || e.ticket == playTicket_;
}

void AdViewUnit::play() {
  const auto& s = unitSettings();
  if (!loaded_) {
    AdEvent e;
    e.kind = AdEventKind::PlayFailed;
    e.error = "not_loaded";
    send(std::move(e), s.eventDelay);
    return;
  }
  loaded_ = false;
  if (playFails()) return;
  shown_ = true;
  // Playing again without hide also moves the ticket on, so the earlier showing no longer
  // finishes.
  ++playTicket_;
  if (auto& p = viewPresenter()) {
    p->show(unitId_, rect_, video());
  } else {
    Log::info(std::string("ad stand-in: ") + kindName() + " shown at " + std::to_string(static_cast<int>(rect_.x)) +
              "," + std::to_string(static_cast<int>(rect_.y)) + " " + std::to_string(static_cast<int>(rect_.width)) +
              "x" + std::to_string(static_cast<int>(rect_.height)));
  }
  AdEvent started;
  started.kind = AdEventKind::PlayStarted;
  send(std::move(started), s.eventDelay);
  const bool endsEarly = s.outcome == AdOutcome::CloseEarly;
  if (s.videoSeconds > 0 || endsEarly) {
    AdEvent finished;
    finished.kind = AdEventKind::PlayFinished;
    finished.isVideo = video() && !endsEarly;  // an advertisement cut short is no watched video
    finished.ticket = playTicket_;
    // With CloseEarly and the default 1 second, a 20 second native video lasts 1 second, and so
    // does a banner of length 0. Without CloseEarly that banner gets no PlayFinished at all.
    const double length = endsEarly && s.videoSeconds > 0 ? std::min(s.closeEarlySeconds, s.videoSeconds * 0.5)
                          : endsEarly                     ? s.closeEarlySeconds
                                                          : s.videoSeconds;
    send(std::move(finished), s.eventDelay + length);
  }
}

// The view stays shown after PlayFinished until this is called. Repeated calls do nothing, so
// disposeView and OnDestroy may both come here.
void AdViewUnit::hide() {
  if (!shown_) return;
  shown_ = false;
  ++playTicket_;  // a hidden advertisement does not finish any more
  if (auto& p = viewPresenter()) p->hide(unitId_);
}

void AdViewUnit::disposeView() {
  hide();
  viewReady_ = false;
}

void AdViewUnit::click() {
  if (!shown_) return;
  AdEvent e;
  e.kind = AdEventKind::Clicked;
  send(std::move(e), unitSettings().eventDelay);
}

}  // namespace engine
