/*
 * Keeps a banner at the foot of the screen and replaces it at a fixed interval. The state goes
 * round: Init leads to WaitingLoadCall, corLoad to WaitingLoadDone, a loaded banner to
 * WaitingPlayCall, and the end of its turn back to WaitingLoadCall. SDK events do not touch the
 * state directly; they are queued as actions and corPump runs them one a frame. Show, Play, Load
 * and Stop each run as a named routine, so a new call replaces the one before. Stop raises
 * isKillProcess, and a new show waits until it is lowered.
 */
#include "ads/SDKManagerBrellixBanner.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AdUnits.h"
#include "engine/ui/UiSystem.h"

namespace SDKManagerBrellix {

namespace {

engine::Ref<SDKManagerBrellixBanner>& bannerSlot() {
  static engine::Ref<SDKManagerBrellixBanner> instance;
  return instance;
}

// A reference can still lead to a component that is marked destroyed, or whose object is, so both
// marks are tested before the manager is used again.
bool bannerAlive(SDKManagerBrellixBanner* m) { return m && !m->destroyed() && !m->object().destroyed(); }

// "The smallest positive delay": the wait ends on the next frame.
constexpr float kBannerNextFrameDelay = std::numeric_limits<float>::denorm_min();

}  // namespace

const char* SDKManagerBrellixBanner::StateName(State state) {
  switch (state) {
    case State::WaitingReadySDK:
      return "WaitingReadySDK";
    case State::WaitingLoadCall:
      return "WaitingLoadCall";
    case State::WaitingLoadDone:
      return "WaitingLoadDone";
    case State::WaitingPlayCall:
      return "WaitingPlayCall";
  }
  return "?";
}

SDKManagerBrellixBanner& SDKManagerBrellixBanner::Instance() {
  // If the manager has been destroyed, a new one is made in its place, and that one needs its own
  // Init.
  if (auto* kept = bannerSlot().get(); bannerAlive(kept)) return *kept;
  auto& o = engine::SceneObject::create("SDKManagerBrellixBanner");
  o.keepAcrossScenes();
  auto& made = o.addComponent<SDKManagerBrellixBanner>();
  bannerSlot() = engine::Ref<SDKManagerBrellixBanner>(&made);
  return made;
}

bool SDKManagerBrellixBanner::HasInstance() { return bannerAlive(bannerSlot().get()); }

SDKManagerBrellixBanner& SDKManagerBrellixBanner::SetReloadDelay(float duration) {
  reloadDelayOnError = duration;
  return *this;
}

// Treats the screen's width as 360 units at 160 dpi: 1080 pixels wide gives 480, a density of 3,
// so a height of 50 units becomes 150 pixels.
float SDKManagerBrellixBanner::ScreenDpi(engine::Vec2 screenSize) { return 160.0f * screenSize.x / 360.0f; }

SDKManagerBrellixBanner& SDKManagerBrellixBanner::SetConfigAsFooter() {
  const float density = ScreenDpi(engine::ui::UiSystem::current().screenSize()) / 160.0f;
  // Worked out from the screen size at this moment; a later change of the window does not alter
  // the banner's size until this is called again.
  config.BannerSize = FooterSizeDp * density;
  config.IsFooter = true;
  return *this;
}

SDKManagerBrellixBanner& SDKManagerBrellixBanner::SetConfig(const Config& value) {
  config = value;
  return *this;
}

SDKManagerBrellixBanner& SDKManagerBrellixBanner::SetDebugLog(bool isEnable) {
  isDebugLog = isEnable;
  return *this;
}

SDKManagerBrellixBanner& SDKManagerBrellixBanner::Init(const std::string& iosId, const std::string& androidId) {
  // A second call changes nothing, not even the identifiers, as the unit is made only once.
  if (currState != State::WaitingReadySDK) return *this;
  auto& holder = engine::SceneObject::create("BrellixBannerSdk", &transform());
  // Kept inactive until the identifiers, the rectangle and the view are in place.
  holder.setActive(false);
  auto& unit = holder.addComponent<engine::BannerAd>();
  unit.configure(iosId, androidId);
  sdk = engine::Ref<engine::BannerAd>(&unit);
  UpdateUtilPosition(config.BannerSize, config.IsFooter);
  unit.initView();  // as on Android
  holder.setActive(true);
  unit.onEvent = [this](const engine::AdEvent& e) { onSdkEvent(e); };
  // Started without a name, so Stop does not halt it and load outcomes are still delivered.
  startRoutine(corPump());
  currState = State::WaitingLoadCall;
  DebugLog("Init ios:{0} android:{1}", {iosId, androidId});
  return *this;
}

void SDKManagerBrellixBanner::onSdkEvent(const engine::AdEvent& e) {
  using Kind = AdActionQueue::Kind;
  switch (e.kind) {
    case engine::AdEventKind::Loaded:
      // Queued as Load, so Play cannot drop it when it clears the events of earlier banners;
      // losing it would leave the state at WaitingLoadDone.
      callbackQueue.Push(Kind::Load, [this] { currState = State::WaitingPlayCall; });
      break;
    case engine::AdEventKind::LoadFailed:
      // The code is copied into the action because the event itself is only a reference and the
      // action runs on a later frame.
      callbackQueue.Push(Kind::Load, [this, code = e.code] {
        SetErrorMessage(code);
        DebugLog("load error {0}", {std::to_string(code)});
        // The state goes back before the delay ends because corLoad gives up in any other state.
        // Each failure asks for another load in this way, with no limit on the number of tries.
        currState = State::WaitingLoadCall;
        Load(reloadDelayOnError);
      });
      break;
    case engine::AdEventKind::PlayStarted:
      callbackQueue.Push(Kind::Play, [this] {
        // A banner that starts while a stop is under way is taken off again at once.
        if (isKillProcess) ShiftAndHide();
      });
      break;
    case engine::AdEventKind::PlayFinished:
      callbackQueue.Push(Kind::Play, [this] {
        CallbackOnFinish(true);
        // Read after the callback, so a Stop made inside it takes effect here.
        if (isKillProcess) ShiftAndHide();
        currState = State::WaitingLoadCall;
      });
      break;
    case engine::AdEventKind::PlayFailed:
      callbackQueue.Push(Kind::Play, [this, error = e.error] {
        SetErrorMessage(error);
        CallbackOnFinish(false);
        // The banner that failed is spent: nothing is ready until the next load.
        if (currState == State::WaitingPlayCall) currState = State::WaitingLoadCall;
      });
      break;
    case engine::AdEventKind::Clicked:
      callbackQueue.Push(Kind::Play, [this] { CallbackOnClick(); });
      break;
    case engine::AdEventKind::Closed:
      break;
  }
}

engine::Routine SDKManagerBrellixBanner::corPump() {
  while (true) {
    co_await engine::nextFrame();
    // One action a frame: a load outcome and a click queued together take two frames, and each
    // sees the state the one before left.
    callbackQueue.RunOne();
  }
}

engine::AdRect SDKManagerBrellixBanner::FooterRect(engine::Vec2 rectSize, engine::Vec2 screenSize) {
  // The desktop has no safe area to keep clear of: the whole screen height, no margin.
  const float height = screenSize.y;
  const float margin = 0;
  // Centred and against the lower edge, with the origin at the top left. A banner of 960 by 150 on
  // a screen of 1080 by 1920 gets x = 540 - 480 = 60 and y = 1920 - 150 = 1770.
  return {screenSize.x / 2 - rectSize.x / 2, margin + height - rectSize.y, rectSize.x, rectSize.y};
}

void SDKManagerBrellixBanner::UpdateUtilPosition(engine::Vec2 rectSize, bool /*isFooter*/) {
  if (auto* unit = sdk.get()) unit->setViewRect(FooterRect(rectSize, engine::ui::UiSystem::current().screenSize()));
}

void SDKManagerBrellixBanner::Load(float delay) {
  if (!sdk) {
    engine::Log::warning("SDKManagerBrellixBanner: Init の前に Load が呼ばれました");
    return;
  }
  // A load still waiting out its delay is replaced, so the latest delay counts.
  routines.Restart(*this, "Load", corLoad(delay));
}

engine::Routine SDKManagerBrellixBanner::corLoad(float delay) {
  co_await engine::seconds(delay);
  // Tested after the delay, as the state may have changed meanwhile. This also makes an extra Load
  // harmless while one is running or a banner is ready.
  if (currState != State::WaitingLoadCall || isKillProcess) co_return;
  // As on Android: a fresh view for each banner.
  if (auto* unit = sdk.get()) unit->hide();
  co_await engine::nextFrame();
  if (auto* unit = sdk.get()) unit->disposeView();
  co_await engine::nextFrame();
  // Fetched again after each wait, because the unit may have gone in between.
  auto* unit = sdk.get();
  if (!unit) co_return;
  unit->initView();
  ++loads;
  DebugLog("Load");
  unit->load();
  // Setting this after the call loses no answer: an event raised inside load() is only queued and
  // runs later from the pump.
  currState = State::WaitingLoadDone;
}

void SDKManagerBrellixBanner::Show(FinishCallback callbackFinish, ClickCallback callbackClick,
                                   FailureCallback callbackFailure) {
  if (!sdk) {
    engine::Log::warning("SDKManagerBrellixBanner: Init の前に Show が呼ばれました");
    return;
  }
  // Ends the earlier show and raises isKillProcess; corShow waits for the flag to fall before it
  // loads.
  Stop();
  routines.Restart(*this, "Show", corShow(std::move(callbackFinish), std::move(callbackClick), std::move(callbackFailure)));
}

engine::Routine SDKManagerBrellixBanner::corShow(FinishCallback callbackFinish, ClickCallback callbackClick,
                                                 FailureCallback callbackFailure) {
  while (isKillProcess) co_await engine::nextFrame();
  Load(kBannerNextFrameDelay);
  // Goes round until Stop ends the routine. A failed load is tried again by its own event, so this
  // loop only waits for a banner to be ready.
  while (true) {
    while (currState == State::WaitingLoadDone) co_await engine::nextFrame();
    while (currState != State::WaitingPlayCall) co_await engine::nextFrame();
    // The callbacks are passed as copies: Play gives its own away, and the next banner needs them
    // again.
    Play(callbackFinish, callbackClick, callbackFailure);
    co_await engine::seconds(RotationSeconds);
    if (auto* unit = sdk.get()) unit->hide();
    // corLoad accepts no other state, so the spent banner must be written off before the next
    // Load.
    currState = State::WaitingLoadCall;
    co_await engine::nextFrame();
    Load(kBannerNextFrameDelay);
  }
}

void SDKManagerBrellixBanner::Play(FinishCallback callbackFinish, ClickCallback callbackClick,
                                   FailureCallback callbackFailure) {
  if (!sdk) {
    engine::Log::warning("SDKManagerBrellixBanner: Init の前に Play が呼ばれました");
    return;
  }
  // What is left of earlier banners goes; a load's outcome stays, the load cycle waits for it.
  callbackQueue.ClearPlayEvents();
  // Set after the queue is cleared, so a finish or click left over from the last banner cannot
  // reach the new callbacks.
  cbFinish = std::move(callbackFinish);
  cbClick = std::move(callbackClick);
  cbFailure = std::move(callbackFailure);
  routines.Restart(*this, "Play", corPlay());
}

engine::Routine SDKManagerBrellixBanner::corPlay() {
  while (currState != State::WaitingPlayCall) co_await engine::nextFrame();
  if (isKillProcess) co_return;
  // Placed anew for each banner, which follows a changed window and undoes the off-screen
  // rectangle of ShiftAndHide.
  UpdateUtilPosition(config.BannerSize, config.IsFooter);
  auto* unit = sdk.get();
  if (!unit) co_return;
  ++shows;
  DebugLog("Play");
  unit->play();
}

void SDKManagerBrellixBanner::Stop() {
  routines.Stop("Show");
  // A play still waiting for its banner would show it after the stop.
  routines.Stop("Play");
  // Before Init there is nothing to hide, and corStop would move the state on, after which Init
  // would refuse to run.
  if (currState == State::WaitingReadySDK) return;
  isKillProcess = true;
  // A banner that was stopped reports nothing more: events still queued for it find no callback.
  cbFinish = nullptr;
  cbClick = nullptr;
  cbFailure = nullptr;
  routines.Restart(*this, "Stop", corStop());
}

engine::Routine SDKManagerBrellixBanner::corStop() {
  while (currState == State::WaitingLoadDone) co_await engine::nextFrame();
  // Reached only when no load is outstanding, so that load's answer cannot arrive in the middle of
  // the next show.
  if (auto* unit = sdk.get()) unit->hide();
  isKillProcess = false;
  currState = State::WaitingLoadCall;
}

void SDKManagerBrellixBanner::ShiftAndHide() {
  if (auto* unit = sdk.get()) {
    unit->setViewRect({-9999, -9999, -9999, -9999});
    unit->hide();
  }
  // Lowering the flag here lets a waiting corShow go on.
  isKillProcess = false;
  currState = State::WaitingLoadCall;
}

void SDKManagerBrellixBanner::CallbackOnFinish(bool isSuccess) {
  // Taken out and cleared before the call, so a callback may start a new show without its new
  // callbacks being wiped afterwards. It also means one Play reports one outcome at most, success
  // or failure.
  auto finish = std::move(cbFinish);
  auto failure = std::move(cbFailure);
  cbFinish = nullptr;
  cbFailure = nullptr;
  if (isSuccess) {
    if (finish) finish();
  } else if (failure) {
    failure(errorMessage);
  }
}

void SDKManagerBrellixBanner::CallbackOnClick() {
  // Cleared before the call, so only the first click of each Play is reported.
  auto click = std::move(cbClick);
  cbClick = nullptr;
  if (click) click();
}

void SDKManagerBrellixBanner::DisposeResource() {
  // The unit itself stays and corLoad sets up a view again, so a later Load can go on from here.
  if (auto* unit = sdk.get()) unit->releaseResources();
  // The answer of a running load is dropped with the resources.
  if (currState == State::WaitingLoadDone) currState = State::WaitingLoadCall;
}

}  // namespace SDKManagerBrellix
