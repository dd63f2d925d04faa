#include "simulation/field/MealManager.h"

#include "economy/money/MoneyManager.h"
#include "framework/utility/RandomManager.h"
#include "simulation/field/FieldArea.h"
#include "simulation/field/Meal.h"
#include "simulation/field/MoneyWrite.h"

namespace HomeScene {

using CommonMorvel::PooledObjType;
using CommonMorvel::RandomManager;

void MealManager::Init(CommonMorvel::PoolManager* pool) { poolMan = pool; }

void MealManager::CreateMeal() {
  if (!poolMan) return;
  engine::SceneObject* obj = poolMan->GetPooledObject(PooledObjType::Meal);
  if (!obj) return;
  auto& random = RandomManager::Instance();
  const float x = random.FloatRandomRange(-DropRange, DropRange);
  const float z = random.FloatRandomRange(-DropRange, DropRange);
  obj->transform().setPosition(FieldArea::OntoField({x, DropHeight, z}));

  auto& money = Common::MoneyManager::Instance();
  if (money.CurrNormalMoney().value() > FixNormalCoinMealCost) {
    money.SubNormalMoney(1, false);
    if (!isRunningSaveWaitRoutine) {
      isRunningSaveWaitRoutine = true;
      saveWaitRoutine = startRoutine(corSaveWait());
    }
  }
  if (auto* meal = obj->getComponent<Meal>()) meal->Init();
}

engine::Routine MealManager::corSaveWait() {
  co_await engine::seconds(SaveWaitSeconds);
  MoneyWrite::WriteNormalBalance();
  isRunningSaveWaitRoutine = false;
}

void MealManager::OnDisable() {
  // Hiding the manager stops the wait; the coins taken stay set in the store for its next write, and the
  // next paid meal starts a new wait.
  isRunningSaveWaitRoutine = false;
}

}  // namespace HomeScene
