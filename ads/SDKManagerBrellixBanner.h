#pragma once
#include <functional>
#include <string>

#include "ads/AdActionQueue.h"
#include "ads/NamedRoutines.h"
#include "ads/SDKManagerBrellixBase.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class BannerAd;
struct AdEvent;
struct AdRect;
}  // namespace engine

namespace SDKManagerBrellix {

// The banner at the bottom of the screen. Shown, it rotates: each banner stays 22 s, then the next one
// loads and shows. Load errors retry without end, each after the reload delay.
class SDKManagerBrellixBanner : public SDKManagerBrellixBase {
 public:
  enum class State { WaitingReadySDK = 0, WaitingLoadCall = 1, WaitingLoadDone = 2, WaitingPlayCall = 3 };
  static const char* StateName(State state);

  struct Config {
    engine::Vec2 BannerSize{320, 50};  // pixels
    bool IsFooter = true;
  };
  using FinishCallback = std::function<void()>;
  using ClickCallback = std::function<void()>;
  using FailureCallback = std::function<void(const std::string&)>;

  static constexpr float RotationSeconds = 22;
  static constexpr float DefaultReloadDelay = 2.2f;
  // Density-independent units of a footer banner.
  static constexpr engine::Vec2 FooterSizeDp{320, 50};

  static SDKManagerBrellixBanner& Instance();
  static bool HasInstance();

  bool IsReady() const { return currState == State::WaitingPlayCall; }
  State CurrState() const { return currState; }
  bool IsKillProcess() const { return isKillProcess; }
  const Config& GetConfig() const { return config; }
  float ReloadDelay() const { return reloadDelayOnError; }
  int Loads() const { return loads; }
  int Shows() const { return shows; }
  engine::BannerAd* Sdk() const { return sdk.get(); }

  SDKManagerBrellixBanner& SetReloadDelay(float duration);
  SDKManagerBrellixBanner& SetConfigAsFooter();
  SDKManagerBrellixBanner& SetConfig(const Config& value);
  SDKManagerBrellixBanner& Init(const std::string& iosId, const std::string& androidId);
  SDKManagerBrellixBanner& SetDebugLog(bool isEnable);
  void Load(float delay);
  void Show(FinishCallback callbackFinish, ClickCallback callbackClick, FailureCallback callbackFailure);
  void Play(FinishCallback callbackFinish, ClickCallback callbackClick, FailureCallback callbackFailure);
  void Stop();
  void DisposeResource();

  // The view's place for a banner of `rectSize` pixels: centred on the bottom edge (screen pixels, origin
  // at the top left, as the SDK takes them).
  static engine::AdRect FooterRect(engine::Vec2 rectSize, engine::Vec2 screenSize);
  // The desktop window plays a phone screen 360 density-independent units wide.
  static float ScreenDpi(engine::Vec2 screenSize);

 protected:
  const char* ClassName() const override { return "SDKManagerBrellixBanner"; }

 private:
  void onSdkEvent(const engine::AdEvent& event);
  void UpdateUtilPosition(engine::Vec2 rectSize, bool isFooter);
  void ShiftAndHide();
  void CallbackOnFinish(bool isSuccess);
  void CallbackOnClick();
  engine::Routine corPump();
  engine::Routine corLoad(float delay);
  engine::Routine corShow(FinishCallback callbackFinish, ClickCallback callbackClick, FailureCallback callbackFailure);
  engine::Routine corPlay();
  engine::Routine corStop();

  Config config;
  float reloadDelayOnError = DefaultReloadDelay;
  engine::Ref<engine::BannerAd> sdk;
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
