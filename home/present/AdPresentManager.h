#pragma once
// The present button on the home screen: waits for a video, keeps the day's limit and the growing waits
// between presents, and hands the press to the home.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/time/DateTime.h"

namespace Common {

class AdPresentUI;

class AdPresentManager : public engine::Component {
 public:
  static constexpr float WaitSeconds = 1.0f;

  // Set in the scene.
  engine::Ref<AdPresentUI> adPresentUI;

  // The dump member "adPresent".
  static void RegisterDump();

  void Init(std::function<void()> cb);
  void SetActiveUI(bool isActive);
  void SetInteractableUI(bool isInteractable);
  void StartCanPushTimeCheck();

  // hidden | notReady | waiting | usable | pressed | usedUp
  std::string StateName() const;
  bool IsPlayerGetMax() const { return isPlayerGetMax; }

 private:
  engine::Routine corCheckAdReady(std::function<void()> cb);
  engine::Routine corCheckCanPushDate();
  void checkCanPush();

  CommonMorvel::DateTime canPushDateTime;
  engine::RoutineHandle routineCanPushCheck;
  bool isPlayerGetMax = false;
  bool isWaiting = false;
  bool isInitialized = false;
};

}  // namespace Common
