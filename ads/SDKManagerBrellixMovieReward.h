#pragma once
#include <functional>
#include <string>

#include "ads/AdActionQueue.h"
#include "ads/SDKManagerBrellixBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class RewardedVideoAd;
struct AdEvent;
}  // namespace engine

namespace SDKManagerBrellix {

// The one rewarded-video manager: loads a video ahead of time, says whether one is ready, plays it and
// reports the outcome of each play once, then loads the next one. The SDK's events are queued and handled
// by the manager's pump, one a frame.
//
// A play reports success only when the video was watched to its end. A failed play, or a video closed
// before its end, reports failure; in every case the spent video is not reported ready again and the next
// load starts at once.
class SDKManagerBrellixMovieReward : public SDKManagerBrellixBase {
 public:
  struct Config {
    bool IsManual = true;           // the game asks for loads itself
    float LoadDelay = 0.22f;        // seconds added before every load
    float LoadDelayOnRetry = 2.2f;  // the extra delay of a retry
  };
  enum class AdditionalErrorCode {
    NotReady = -90,            // play asked while no video is ready
    ClosedBeforeFinish = -91,  // the video was closed before its end
    Debug = -1000,
  };
  using SuccessCallback = std::function<void()>;
  using FailureCallback = std::function<void(const std::string&)>;

  // What the manager has done in this run (the state dump shows it).
  struct Counts {
    int loads = 0;      // load requests to the SDK
    int plays = 0;      // videos the SDK was asked to play
    int successes = 0;  // success reports
    int failures = 0;   // failure reports, preparation failures included
  };

  // The manager; made on first use on its own object "SDKManagerBrellixMovieReward", kept across scenes.
  static SDKManagerBrellixMovieReward& Instance();
  static bool HasInstance();

  bool IsReady() const { return isInit && isPrepared; }
  bool IsInit() const { return isInit; }
  bool IsPlaying() const { return isPlaying; }
  // A load waits for its delay or for the SDK's answer.
  bool IsLoading() const { return loadRoutine.running() || isAwaitingLoad; }
  const Config& GetConfig() const { return config; }
  const Counts& GetCounts() const { return counts; }
  std::size_t QueuedEvents() const { return callbackQueue.Size(); }

  SDKManagerBrellixMovieReward& SetConfig(const Config& value);
  // Once per process; later calls do nothing.
  SDKManagerBrellixMovieReward& Init(const std::string& iosId, const std::string& androidId);
  // Asks for a video `delay` + LoadDelay seconds from now (only with IsManual); replaces a pending load.
  void Load(float delay);
  // Plays the ready video; its outcome reaches one of the two handlers, once. Without a ready video the
  // failure handler hears "error : -90" at once and a new load starts. While a video plays, a new pair of
  // handlers replaces the old one and hears that video's outcome.
  void Play(SuccessCallback callbackSuccess, FailureCallback callbackFailure);
  // Reports the current play's outcome to its handler and forgets both handlers.
  void Callback(bool isSuccess);
  void DisposeResource();
  SDKManagerBrellixMovieReward& SetDebugLog(bool isEnable);

  // The SDK's events: each only queues what the pump does with it.
  void OnPrepareSuccess(const std::string& appId, bool isManual);
  void OnPrepareFailure(const std::string& appId, int errorCode);
  void OnStartPlaying(const std::string& appId, const std::string& adNetworkKey);
  void OnFinishPlaying(const std::string& appId, const std::string& adNetworkKey);
  void OnCloseAd(const std::string& appId, const std::string& adNetworkKey);
  void OnFailedPlaying(const std::string& appId, const std::string& adNetworkKey, const std::string& errorCode);

  engine::RewardedVideoAd* Sdk() const { return sdk.get(); }

 protected:
  const char* ClassName() const override { return "SDKManagerBrellixMovieReward"; }

 private:
  void onSdkEvent(const engine::AdEvent& event);
  void onPrepareFailure(int errorCode);
  void reportPlayEnd(bool isSuccess);
  engine::Routine corPump();
  engine::Routine corLoad(float delay);

  bool isPrepared = false;
  bool isInit = false;
  bool isPlaying = false;   // the SDK plays a video now
  bool isFinished = false;  // the playing video has reached its end
  bool isAwaitingLoad = false;  // the SDK was asked for a video and has not answered yet
  Config config;
  engine::Ref<engine::RewardedVideoAd> sdk;
  engine::RoutineHandle loadRoutine;
  SuccessCallback cbSuccess;
  FailureCallback cbFailure;
  AdActionQueue callbackQueue;
  Counts counts;
};

}  // namespace SDKManagerBrellix
