/*
 * Shows a native advertisement inside a frame supplied by the game, driven by one state that moves
 * from waiting for Init to waiting for a load call, for its answer and for a play. Show chains the
 * whole path: it stops what runs, waits for that stop to end, then sets the frame, loads and
 * plays. SDK events go through callbackQueue and are applied by corPump, while corPlay polls the
 * state until an advertisement is ready. Stop raises isKillProcess, which the load and play
 * routines check before touching the SDK, and corStop or ShiftAndHide lowers it again.
 */
#include "ads/SDKManagerBrellixNative.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AdUnits.h"
#include "engine/ui/UiSystem.h"

namespace SDKManagerBrellix {

namespace {

engine::Ref<SDKManagerBrellixNative>& nativeSlot() {
  static engine::Ref<SDKManagerBrellixNative> instance;
  return instance;
}

// A manager whose component or object was destroyed counts as absent. Its replacement starts in
// WaitingReadySDK and needs Init again.
bool nativeAlive(SDKManagerBrellixNative* m) { return m && !m->destroyed() && !m->object().destroyed(); }

// The smallest positive float: a delay that is above zero yet adds no noticeable time.
constexpr float kNativeNextFrameDelay = std::numeric_limits<float>::denorm_min();

}  // namespace

const char* SDKManagerBrellixNative::StateName(State state) {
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
  // Reached by a value outside the enum, such as one cast from an integer.
  return "?";
}

SDKManagerBrellixNative& SDKManagerBrellixNative::Instance() {
  if (auto* kept = nativeSlot().get(); nativeAlive(kept)) return *kept;
  auto& o = engine::SceneObject::create("SDKManagerBrellixNative");
  o.keepAcrossScenes();
  auto& made = o.addComponent<SDKManagerBrellixNative>();
  nativeSlot() = engine::Ref<SDKManagerBrellixNative>(&made);
  return made;
}

bool SDKManagerBrellixNative::HasInstance() { return nativeAlive(nativeSlot().get()); }

SDKManagerBrellixNative& SDKManagerBrellixNative::SetReloadDelay(float duration) {
  reloadDelayOnError = duration;
  return *this;
}

SDKManagerBrellixNative& SDKManagerBrellixNative::SetDebugLog(bool isEnable) {
  isDebugLog = isEnable;
  return *this;
}

SDKManagerBrellixNative& SDKManagerBrellixNative::Init(const std::string& iosId, const std::string& androidId) {
  // The state leaves WaitingReadySDK below and does not come back to it, so a second Init keeps
  // the first unit and its identifiers and starts no second pump.
  if (currState != State::WaitingReadySDK) return *this;
  auto& holder = engine::SceneObject::create("BrellixNativeSdk", &transform());
  holder.setActive(false);
  auto& unit = holder.addComponent<engine::NativeAd>();
  unit.configure(iosId, androidId);
  sdk = engine::Ref<engine::NativeAd>(&unit);
  holder.setActive(true);
  unit.onEvent = [this](const engine::AdEvent& e) { onSdkEvent(e); };
  startRoutine(corPump());
  currState = State::WaitingLoadCall;
  DebugLog("Init ios:{0} android:{1}", {iosId, androidId});
  return *this;
}

void SDKManagerBrellixNative::onSdkEvent(const engine::AdEvent& e) {
  using Kind = AdActionQueue::Kind;
  switch (e.kind) {
    case engine::AdEventKind::Loaded:
      callbackQueue.Push(Kind::Load, [this] { currState = State::WaitingPlayCall; });
      break;
    case engine::AdEventKind::LoadFailed:
      // The code is copied into the action because the event is gone by the time the pump runs it.
      // The state goes back to WaitingLoadCall before Load, since corLoad refuses to run from any
      // other state.
      callbackQueue.Push(Kind::Load, [this, code = e.code] {
        SetErrorMessage(code);
        DebugLog("load error {0}", {std::to_string(code)});
        currState = State::WaitingLoadCall;
        Load(reloadDelayOnError);
      });
      break;
    case engine::AdEventKind::PlayStarted:
      callbackQueue.Push(Kind::Play, [this] {
        // A stop may be pending when the start is handled; the view is then taken away at once.
        if (isKillProcess) ShiftAndHide();
      });
      break;
    case engine::AdEventKind::PlayFinished:
      callbackQueue.Push(Kind::Play, [this] {
        CallbackOnFinish(true);
        // The flag is read after the finish handler, so a stop that the handler asked for and that
        // is still pending is carried out here.
        if (isKillProcess) ShiftAndHide();
      });
      break;
    case engine::AdEventKind::PlayFailed:
      callbackQueue.Push(Kind::Play, [this, error = e.error] {
        // Set first, because CallbackOnFinish passes errorMessage to the failure handler.
        SetErrorMessage(error);
        CallbackOnFinish(false);
        // The advertisement that failed is spent: nothing is ready until the next load.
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

engine::Routine SDKManagerBrellixNative::corPump() {
  while (true) {
    co_await engine::nextFrame();
    callbackQueue.RunOne();
  }
}

// The centre's y counts up from the bottom of the screen, while the result's y counts down from
// the top. A size of 300 x 250 at scale 2, centred on (540, 400) on a screen 1920 high, gives x =
// 540 - 300 = 240, y = 1920 - 400 - 250 = 1270, width 600 and height 500.
engine::AdRect SDKManagerBrellixNative::ContentRect(engine::Vec2 size, engine::Vec2 center, float scale, float screenHeight) {
  return {center.x - size.x * scale / 2, screenHeight - center.y - size.y * scale / 2, size.x * scale, size.y * scale};
}

void SDKManagerBrellixNative::Load(float delay) {
  if (!sdk) {
    engine::Log::warning("SDKManagerBrellixNative: Init の前に Load が呼ばれました");
    return;
  }
  // Restarting under the same name replaces a load that is still waiting, so a retry and a direct
  // call do not both reach the SDK.
  routines.Restart(*this, "Load", corLoad(delay));
}

engine::Routine SDKManagerBrellixNative::corLoad(float delay) {
  co_await engine::seconds(delay);
  // Checked after the delay, because the state may have changed meanwhile. With a request already
  // out, an advertisement ready or a stop pending, this load is dropped.
  if (currState != State::WaitingLoadCall || isKillProcess) co_return;
  auto* unit = sdk.get();
  if (!unit) co_return;
  unit->initView();  // as on Android
  ++loads;
  DebugLog("Load");
  unit->load();
  // An answer given inside load() is not overwritten here: its event is just queued, and the pump
  // applies it later.
  currState = State::WaitingLoadDone;
}

void SDKManagerBrellixNative::SetFrame(IMovieNativeFrame& frame) {
  movieNativeFrame = engine::Ref<IMovieNativeFrame>(&frame);
  frame.Set(false);
}

void SDKManagerBrellixNative::Show(IMovieNativeFrame& frame, FinishCallback callbackFinish, ClickCallback callbackClick,
                                   FailureCallback callbackFailure) {
  if (!sdk) {
    engine::Log::warning("SDKManagerBrellixNative: Init の前に Show が呼ばれました");
    return;
  }
  // Has to precede the restart below, since Stop also ends the "Show" routine. It discards an
  // advertisement that is ready but not played, so the new Show loads a fresh one.
  Stop();
  // The stop may wait for a running load; the new frame and load come after it, or the stop would
  // forget the frame and refuse the load.
  routines.Restart(*this, "Show",
                   corShow(engine::Ref<IMovieNativeFrame>(&frame), std::move(callbackFinish), std::move(callbackClick),
                           std::move(callbackFailure)));
}

engine::Routine SDKManagerBrellixNative::corShow(engine::Ref<IMovieNativeFrame> frame, FinishCallback callbackFinish,
                                                 ClickCallback callbackClick, FailureCallback callbackFailure) {
  while (isKillProcess) co_await engine::nextFrame();
  // The frame may be gone after the wait; the show then ends without loading and without calling a
  // handler.
  IMovieNativeFrame* target = frame.get();
  if (!target) co_return;
  SetFrame(*target);
  Load(kNativeNextFrameDelay);
  Play(std::move(callbackFinish), std::move(callbackClick), std::move(callbackFailure));
}

void SDKManagerBrellixNative::Play(FinishCallback callbackFinish, ClickCallback callbackClick,
                                   FailureCallback callbackFailure) {
  if (!sdk) {
    engine::Log::warning("SDKManagerBrellixNative: Init の前に Play が呼ばれました");
    return;
  }
  // Play events of the previous advertisement must not reach the new handlers. A queued load
  // answer has to stay, as corPlay waits for the state it sets.
  callbackQueue.ClearPlayEvents();
  cbFinish = std::move(callbackFinish);
  cbClick = std::move(callbackClick);
  cbFailure = std::move(callbackFailure);
  routines.Restart(*this, "Play", corPlay());
}

engine::Routine SDKManagerBrellixNative::corPlay() {
  while (currState != State::WaitingPlayCall) co_await engine::nextFrame();
  if (isKillProcess) co_return;
  if (!movieNativeFrame) {
    engine::Log::warning("SDKManagerBrellixNative: 枠がないので再生しません");
    co_return;
  }
  // The frame opens first, so the size and centre read below are those of the opened frame.
  if (auto opening = movieNativeFrame->OpenAsync(); opening.running()) co_await opening;
  if (isKillProcess) co_return;
  // The frame and the unit are fetched after the wait because either may have been destroyed
  // during it.
  IMovieNativeFrame* frame = movieNativeFrame.get();
  auto* unit = sdk.get();
  if (!frame || !unit) co_return;
  const float screenHeight = engine::ui::UiSystem::current().screenSize().y;
  unit->setViewRect(ContentRect(frame->GetContentSize(), frame->GetContentCenter(), frame->GetCanvasScale(), screenHeight));
  ++shows;
  DebugLog("Play");
  unit->play();
}

void SDKManagerBrellixNative::Stop() {
  routines.Stop("Show");
  routines.Stop("Play");
  // Before Init there is nothing to hide, and corStop would move the state to WaitingLoadCall,
  // after which Init would do nothing.
  if (currState == State::WaitingReadySDK) return;
  isKillProcess = true;
  // Dropped without being called: a stopped advertisement reports neither a finish nor a failure.
  cbFinish = nullptr;
  cbClick = nullptr;
  cbFailure = nullptr;
  routines.Restart(*this, "Stop", corStop());
}

// Waits until a request in flight is answered; otherwise a late success would set WaitingPlayCall
// after the reset below. Lowering isKillProcess at the end is what lets a waiting corShow go on.
engine::Routine SDKManagerBrellixNative::corStop() {
  while (currState == State::WaitingLoadDone) co_await engine::nextFrame();
  if (auto* unit = sdk.get()) unit->hide();
  if (auto* frame = movieNativeFrame.get()) frame->CloseAsync();
  movieNativeFrame.reset();
  isKillProcess = false;
  currState = State::WaitingLoadCall;
}

void SDKManagerBrellixNative::ShiftAndHide() {
  if (auto* unit = sdk.get()) {
    // The view is placed far outside the screen as well as hidden.
    unit->setViewRect({-9999, -9999, -9999, -9999});
    unit->hide();
  }
  isKillProcess = false;
  currState = State::WaitingLoadCall;
}

// Both outcome handlers are taken out before one runs, so a handler may start a new Play and the
// new pair is kept. The click handler stays, since a click is reported separately.
void SDKManagerBrellixNative::CallbackOnFinish(bool isSuccess) {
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

void SDKManagerBrellixNative::CallbackOnClick() {
  // Taken out before the call, so further clicks on the same advertisement are not reported.
  auto click = std::move(cbClick);
  cbClick = nullptr;
  if (click) click();
}

void SDKManagerBrellixNative::DisposeResource() {
  if (auto* unit = sdk.get()) unit->releaseResources();
  // No answer is awaited from a released unit. Leaving WaitingLoadDone lets a later Load through
  // and keeps corStop from waiting for that answer.
  if (currState == State::WaitingLoadDone) currState = State::WaitingLoadCall;
}

}  // namespace SDKManagerBrellix
