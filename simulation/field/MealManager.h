#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/pool/PoolManager.h"

namespace HomeScene {

// Drops meals from the sky over the field (the meal button). While the player has more than 50 normal
// coins a meal costs one; the balance is written 3 seconds after the first paid press, once for every
// press within those seconds.
class MealManager : public engine::Component {
 public:
  static constexpr int FixNormalCoinMealCost = 50;
  static constexpr float DropHeight = 20.0f;
  static constexpr float DropRange = 15.0f;
  static constexpr double SaveWaitSeconds = 3.0;

  void Init(CommonMorvel::PoolManager* poolMan);
  void CreateMeal();

  bool IsRunningSaveWaitRoutine() const { return isRunningSaveWaitRoutine; }

  void OnDisable() override;

 private:
  engine::Routine corSaveWait();

  engine::Ref<CommonMorvel::PoolManager> poolMan;
  bool isRunningSaveWaitRoutine = false;
  engine::RoutineHandle saveWaitRoutine;
};

}  // namespace HomeScene
