#pragma once
#include <functional>
#include <string>

#include "ads/AdActionQueue.h"
#include "ads/IMovieNativeFrame.h"
#include "ads/NamedRoutines.h"
#include "ads/SDKManagerBrellixBase.h"
#include "engine/core/Ref.h"

namespace engine {
class NativeAd;
struct AdEvent;
struct AdRect;
}  // namespace engine

namespace SDKManagerBrellix {

// A native video advertisement shown inside a frame of the game's interface: the frame's shutter slides
// open, the video plays over the frame's content, and the shutter closes when it stops. Load errors retry
// without end, each after the reload delay.
class SDKManagerBrellixNative : public SDKManagerBrellixBase {
 public:
  enum class State { WaitingReadySDK = 0, WaitingLoadCall = 1, WaitingLoadDone = 2, WaitingPlayCall = 3 };
  static const char* StateName(State state);

  using FinishCallback = std::function<void()>;
  using ClickCallback = std::function<void()>;
  using FailureCallback = std::function<void(const std::string&)>;

  static constexpr float DefaultReloadDelay = 2.2f;

  static SDKManagerBrellixNative& Instance();
  static bool HasInstance();

  bool IsReady() const { return currState == State::WaitingPlayCall; }
  State CurrState() const { return currState; }
  bool IsKillProcess() const { return isKillProcess; }
  float ReloadDelay() const { return reloadDelayOnError; }
  int Loads() const { return loads; }
  int Shows() const { return shows; }
  engine::NativeAd* Sdk() const { return sdk.get(); }
  IMovieNativeFrame* Frame() const { return movieNativeFrame.get(); }

  SDKManagerBrellixNative& SetReloadDelay(float duration);
  SDKManagerBrellixNative& Init(const std::string& iosId, const std::string& androidId);
  SDKManagerBrellixNative& SetDebugLog(bool isEnable);
  void Load(float delay);
  // Stops what runs, then (once the stop is over) loads and plays in the frame.
  void Show(IMovieNativeFrame& frame, FinishCallback callbackFinish, ClickCallback callbackClick,
            FailureCallback callbackFailure);
  // Keeps the frame and closes its shutter at once.
  void SetFrame(IMovieNativeFrame& frame);
  void Play(FinishCallback callbackFinish, ClickCallback callbackClick, FailureCallback callbackFailure);
  void Stop();
  void DisposeResource();

  // The view over a frame's content: size (w, h) in canvas units, centre (cx, cy) in screen pixels from the
  // lower left, canvas scale s; the view in screen pixels with the origin at the top left.
  static engine::AdRect ContentRect(engine::Vec2 size, engine::Vec2 center, float scale, float screenHeight);

 protected:
  const char* ClassName() const override { return "SDKManagerBrellixNative"; }

 private:
  void onSdkEvent(const engine::AdEvent& event);
  void ShiftAndHide();
  void CallbackOnFinish(bool isSuccess);
  void CallbackOnClick();
  engine::Routine corPump();
  engine::Routine corLoad(float delay);
  engine::Routine corShow(engine::Ref<IMovieNativeFrame> frame, FinishCallback callbackFinish, ClickCallback callbackClick,
                          FailureCallback callbackFailure);
  engine::Routine corPlay();
  engine::Routine corStop();

  float reloadDelayOnError = DefaultReloadDelay;
  engine::Ref<engine::NativeAd> sdk;
  engine::Ref<IMovieNativeFrame> movieNativeFrame;
  NamedRoutines routines;
  bool isKillProcess = false;
  State currState = State::WaitingReadySDK;
  FinishCallback cbFinish;
  ClickCallback cbClick;
  FailureCallback cbFailure;
  AdActionQueue callbackQueue;
  int loads = 0, shows = 0;
};

}  // namespace SDKManagerBrellix
