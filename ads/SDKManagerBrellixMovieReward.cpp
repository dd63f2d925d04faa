/*
 * Runs one rewarded video at a time through a cycle of load, ready, play and report. Load waits
 * out its delay in corLoad and then asks the SDK; the answer and the later play events go into
 * callbackQueue, and corPump applies them on later frames. The queued actions and Play share the
 * flags isPrepared, isPlaying and isFinished, which decide whether an event still belongs to the
 * current play. Init has to come before a play can succeed, and the end of a play starts the next
 * load by itself.
 */
#include "ads/SDKManagerBrellixMovieReward.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AdUnits.h"

namespace SDKManagerBrellix {

namespace {

// The static sits inside a function, so it is built on the first call and does not depend on the
// construction order of globals.
engine::Ref<SDKManagerBrellixMovieReward>& movieRewardSlot() {
  static engine::Ref<SDKManagerBrellixMovieReward> instance;
  return instance;
}

// Either the component or its object may have been destroyed while the slot still refers to it.
// Instance then makes a new manager, which starts with the default config and needs Init again.
bool movieRewardAlive(SDKManagerBrellixMovieReward* m) { return m && !m->destroyed() && !m->object().destroyed(); }

constexpr const char* kHouseNetworkKey = "house";

}  // namespace

SDKManagerBrellixMovieReward& SDKManagerBrellixMovieReward::Instance() {
  if (auto* kept = movieRewardSlot().get(); movieRewardAlive(kept)) return *kept;
  auto& o = engine::SceneObject::create("SDKManagerBrellixMovieReward");
  o.keepAcrossScenes();
  auto& made = o.addComponent<SDKManagerBrellixMovieReward>();
  movieRewardSlot() = engine::Ref<SDKManagerBrellixMovieReward>(&made);
  return made;
}

bool SDKManagerBrellixMovieReward::HasInstance() { return movieRewardAlive(movieRewardSlot().get()); }

SDKManagerBrellixMovieReward& SDKManagerBrellixMovieReward::SetConfig(const Config& value) {
  config = value;
  return *this;
}

SDKManagerBrellixMovieReward& SDKManagerBrellixMovieReward::SetDebugLog(bool isEnable) {
  isDebugLog = isEnable;
  return *this;
}

SDKManagerBrellixMovieReward& SDKManagerBrellixMovieReward::Init(const std::string& iosId, const std::string& androidId) {
  if (isInit) return *this;
  auto& holder = engine::SceneObject::create("BrellixMovieRewardSdk", &transform());
  // The object stays inactive until the unit has its identifiers and its event handler, so it is
  // fully set up when it becomes active.
  holder.setActive(false);
  auto& unit = holder.addComponent<engine::RewardedVideoAd>();
  unit.configure(iosId, androidId);
  unit.onEvent = [this](const engine::AdEvent& e) { onSdkEvent(e); };
  holder.setActive(true);
  sdk = engine::Ref<engine::RewardedVideoAd>(&unit);
  startRoutine(corPump());
  isInit = true;
  DebugLog("Init ios:{0} android:{1}", {iosId, androidId});
  return *this;
}

void SDKManagerBrellixMovieReward::onSdkEvent(const engine::AdEvent& e) {
  const std::string& appId = sdk ? sdk->unitId() : std::string();
  switch (e.kind) {
    case engine::AdEventKind::Loaded:
      OnPrepareSuccess(appId, config.IsManual);
      break;
    case engine::AdEventKind::LoadFailed:
      OnPrepareFailure(appId, e.code);
      break;
    case engine::AdEventKind::PlayStarted:
      OnStartPlaying(appId, kHouseNetworkKey);
      break;
    case engine::AdEventKind::PlayFinished:
      OnFinishPlaying(appId, kHouseNetworkKey);
      break;
    case engine::AdEventKind::Closed:
      OnCloseAd(appId, kHouseNetworkKey);
      break;
    case engine::AdEventKind::PlayFailed:
      OnFailedPlaying(appId, kHouseNetworkKey, e.error);
      break;
    // A click neither ends the play nor reaches a handler; the play goes on to its finish, close
    // or failure event.
    case engine::AdEventKind::Clicked:
      break;
  }
}

void SDKManagerBrellixMovieReward::OnPrepareSuccess(const std::string&, bool) {
  // The flags change when the pump runs this, not inside the SDK's call, so IsReady turns true a
  // little after the SDK has answered.
  callbackQueue.Push(AdActionQueue::Kind::Load, [this] {
    isPrepared = true;
    isAwaitingLoad = false;
    DebugLog("OnPrepareSuccess");
  });
}

void SDKManagerBrellixMovieReward::OnPrepareFailure(const std::string&, int errorCode) {
  callbackQueue.Push(AdActionQueue::Kind::Load, [this, errorCode] { onPrepareFailure(errorCode); });
}

void SDKManagerBrellixMovieReward::OnStartPlaying(const std::string&, const std::string&) {
  callbackQueue.Push(AdActionQueue::Kind::Play, [this] { DebugLog("OnStartPlaying"); });
}

void SDKManagerBrellixMovieReward::OnFinishPlaying(const std::string&, const std::string&) {
  callbackQueue.Push(AdActionQueue::Kind::Play, [this] {
    DebugLog("OnFinishPlaying");
    // A repeated finish, or one that arrives after the play was closed or failed, stops here, so a
    // play gives one success and starts one load.
    if (!isPlaying || isFinished) return;
    // Set before the handler runs: a Play called from the handler then counts as a new play
    // instead of swapping handlers on the watched video.
    isFinished = true;
    Callback(true);
    Load(0);
  });
}

void SDKManagerBrellixMovieReward::OnCloseAd(const std::string&, const std::string&) {
  callbackQueue.Push(AdActionQueue::Kind::Play, [this] {
    DebugLog("OnCloseAd");
    if (!isPlaying) return;
    // Saved because both flags are cleared before the choice. A close after the finish just ends
    // the play; a close without one reports "error : -91" and loads again.
    const bool watched = isFinished;
    isPlaying = false;
    isFinished = false;
    if (watched) return;  // the finish has reported and the next load runs
    SetErrorMessage(static_cast<int>(AdditionalErrorCode::ClosedBeforeFinish));
    reportPlayEnd(false);
  });
}

void SDKManagerBrellixMovieReward::OnFailedPlaying(const std::string&, const std::string&, const std::string& errorCode) {
  callbackQueue.Push(AdActionQueue::Kind::Play, [this, errorCode] {
    DebugLog("OnFailedPlaying {0}", {errorCode});
    if (!isPlaying) return;
    isPlaying = false;
    isFinished = false;
    SetErrorMessage(errorCode);
    reportPlayEnd(false);
  });
}

void SDKManagerBrellixMovieReward::reportPlayEnd(bool isSuccess) {
  Callback(isSuccess);
  Load(0);
}

void SDKManagerBrellixMovieReward::onPrepareFailure(int errorCode) {
  isAwaitingLoad = false;
  // Comes before Callback, which hands errorMessage to the failure handler.
  SetErrorMessage(errorCode);
  DebugLog("OnPrepareFailure {0}", {std::to_string(errorCode)});
  if (isPlaying) {
    // A video on screen keeps its handlers for its own outcome.
    ++counts.failures;
  } else {
    // With no video on screen both handlers are already spent, so this just raises the failure
    // count.
    Callback(false);
  }
  // With the default config a retry asks the SDK after 0.22 + 2.2 = 2.42 s. After a final code
  // nothing more is loaded until Load is called again, by the game or by a Play that finds no
  // video.
  if (IsRetryLoad(errorCode)) Load(config.LoadDelayOnRetry);
}

engine::Routine SDKManagerBrellixMovieReward::corPump() {
  while (true) {
    co_await engine::nextFrame();
    callbackQueue.RunOne();
  }
}

void SDKManagerBrellixMovieReward::Load(float delay) {
  if (!config.IsManual) return;
  // Stopping the earlier wait keeps a single load pending; the latest call decides the delay.
  loadRoutine.stop();
  loadRoutine = startRoutine(corLoad(delay));
}

engine::Routine SDKManagerBrellixMovieReward::corLoad(float delay) {
  // Readiness is given up before the wait, so calling Load while a video is ready makes IsReady
  // false until the SDK answers again.
  isPrepared = false;
  co_await engine::seconds(static_cast<double>(config.LoadDelay) + delay);
  // Checked after the wait, so a Load made shortly before Init still works if Init runs within the
  // delay.
  if (!sdk) {
    engine::Log::warning("SDKManagerBrellixMovieReward: Init の前に Load が呼ばれました");
    co_return;
  }
  ++counts.loads;
  isAwaitingLoad = true;
  DebugLog("Load");
  sdk->load();
}

void SDKManagerBrellixMovieReward::Play(SuccessCallback callbackSuccess, FailureCallback callbackFailure) {
  if (isPlaying && !isFinished) {
    cbSuccess = std::move(callbackSuccess);
    cbFailure = std::move(callbackFailure);
    return;
  }
  // A watched video whose card is still closing has reported already.
  isPlaying = false;
  isFinished = false;
  errorMessage.clear();
  // Events left from the previous video would be taken for this one. A queued close of a watched
  // video, for example, would find isPlaying true and isFinished false and report "error : -91"
  // for the new play.
  callbackQueue.Clear();
  isAwaitingLoad = false;  // an answer dropped with the queue; a later one still counts
  cbSuccess = std::move(callbackSuccess);
  cbFailure = std::move(callbackFailure);
  if (isInit && isPrepared && sdk) {
    // The video is spent from now on, however its play ends.
    isPrepared = false;
    isPlaying = true;
    isFinished = false;
    ++counts.plays;
    DebugLog("Play");
    sdk->play();
    return;
  }
  SetErrorMessage(static_cast<int>(AdditionalErrorCode::NotReady));
  Callback(false);
  Load(0);
}

// The caller sets errorMessage before reporting a failure. Both handlers are emptied here, so a
// second call for the same play changes the counts but reaches nobody.
void SDKManagerBrellixMovieReward::Callback(bool isSuccess) {
  // Both handlers go before either runs: a handler may start the next play.
  auto success = std::move(cbSuccess);
  auto failure = std::move(cbFailure);
  cbSuccess = nullptr;
  cbFailure = nullptr;
  if (isSuccess) {
    ++counts.successes;
    if (success) success();
  } else {
    ++counts.failures;
    if (failure) failure(errorMessage);
  }
}

void SDKManagerBrellixMovieReward::DisposeResource() {
  if (auto* unit = sdk.get()) unit->releaseResources();
  // A load still waiting out its delay would otherwise ask the released unit for a video.
  loadRoutine.stop();
  isPrepared = false;
  isAwaitingLoad = false;
  callbackQueue.Clear();
  // A play cut off here still owes its handler an outcome, so it reports "error : -91". Unlike the
  // other play endings it starts no load; the manager stays not ready until Load is called.
  if (isPlaying && !isFinished) {
    // The SDK says nothing more about a video whose resources are gone.
    isPlaying = false;
    SetErrorMessage(static_cast<int>(AdditionalErrorCode::ClosedBeforeFinish));
    Callback(false);
  }
  isPlaying = false;
  isFinished = false;
}

}  // namespace SDKManagerBrellix
