#pragma once
#include "engine/core/Component.h"
#include "framework/pool/PoolManager.h"

namespace HomeScene {

class AttractorManager;
class FocusPenLoveChecker;
class HomeCameraBehavior;
class MealManager;
class PenNameLabelManager;
class Population;

// The home scene's controller: brings the scene up in a fixed order and hands control to the player.
class HomeManager : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<CommonMorvel::PoolManager> poolManager;
  engine::Ref<Population> population;
  engine::Ref<MealManager> mealManager;
  engine::Ref<HomeCameraBehavior> homeCameraBehavior;
  PenNameLabelManager* penNameLabelMan = nullptr;
  engine::Ref<AttractorManager> attractorMan;
  engine::Ref<FocusPenLoveChecker> focusPenLoveChecker;

  static constexpr float OpenFadeSeconds = 0.6f;
  static constexpr float LoadDoneCheckInterval = 0.1f;
  static constexpr float TitleWaitSeconds = 2.0f;

  void Start() override;
  bool IsLoadDone() const { return isLoadDone; }

 private:
  engine::Routine corLoad();
  engine::Routine corDisplay();
  // The pools are filled: the saved furniture is set up, then the colony.
  void onPoolsFilled();
  void onFurnitureSet();
  // Droppings and coins for the time the player was away.
  void scatterForTimeAway();
  // The camera has chosen a penguin to follow.
  void onZoomBeginPen(engine::SceneObject& object);

  bool isLoadDone = false;
  bool isLoginBonusGet = false;
};

}  // namespace HomeScene
