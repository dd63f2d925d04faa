#include "home/HomeManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/scene/FadeManager.h"
#include "framework/utility/QualityManager.h"
#include "economy/login/PlayerLoginDateTimeManager.h"
#include "economy/money/MoneyManager.h"
#include "home/AttractorManager.h"
#include "home/FocusPenLoveChecker.h"
#include "home/HomeCameraBehavior.h"
#include "simulation/data/PenginDataExtend.h"
#include "simulation/field/MealManager.h"
#include "simulation/field/ProductManager.h"
#include "simulation/field/UnchiManager.h"
#include "simulation/penguin/Penguin.h"
#include "simulation/population/Population.h"

namespace HomeScene {

void HomeManager::Start() {
  // 1. The debug panel is removed here once the scene has one.
  // 2.
  CommonMorvel::FadeManager::Instance().Open(nullptr, OpenFadeSeconds);
  // 3.
  startRoutine(corLoad());
  startRoutine(corDisplay());
}

engine::Routine HomeManager::corLoad() {
  // 1. Frame rate; touch gestures forbidden, rewarded video and present button prepared.
  CommonMorvel::QualityManager::Instance().SetTargetFps(60, false);
  co_await engine::nextFrame();

  // 2. Catalogue, reward tables, owned items, money, image dialog, screenshots.
  Common::MoneyManager::Instance().Load();
  co_await engine::nextFrame();

  // 3. The seven side scenes requested over the home scene.
  co_await engine::nextFrame();

  // 4. Button and manager handlers attached.
  if (mealManager) mealManager->Init(poolManager.get());
  if (auto* unchi = UnchiManager::Instance()) unchi->Init(nullptr);
  if (auto* products = ProductManager::Instance()) products->Init();
  co_await engine::nextFrame();

  // 5. Name labels created.
  // 6. Attractor set up; carpets rebuilt (the routine waits for them).
  if (attractorMan) attractorMan->Init();

  // 7. Object pools filled; the rest follows from their handler.
  if (poolManager) {
    engine::Ref<HomeManager> self(this);
    poolManager->Init([self] {
      if (self) self->onPoolsFilled();
    });
  } else {
    engine::Log::error("HomeManager にプールがありません");
  }
}

void HomeManager::onPoolsFilled() {
  // The saved furniture is rebuilt here before the colony; it then calls onFurnitureSet.
  onFurnitureSet();
}

void HomeManager::onFurnitureSet() {
  // 1. The colony's hat and placement callbacks are given here.
  // 2.
  if (population && poolManager) population->Init(*poolManager, penNameLabelMan);
  // 3. Usual footer buttons interactable.
  // 4. Droppings and coins of the time away scattered.
  scatterForTimeAway();
  // 5. Login saved.
  auto& login = Common::PlayerLoginDateTimeManager::Instance();
  login.SaveLoginTime();
  login.AddLoginCountAndSave();
  // 6.
  isLoadDone = true;
}

engine::Routine HomeManager::corDisplay() {
  // 1.
  while (!isLoadDone) co_await engine::seconds(LoadDoneCheckInterval);
  // 2.
  co_await engine::seconds(TitleWaitSeconds);
  // 3. Title fades out.
  // 4. Camera callbacks.
  if (homeCameraBehavior) {
    engine::Ref<HomeManager> self(this);
    homeCameraBehavior->cbZoomBeginPen = [self](engine::SceneObject& object) {
      if (self) self->onZoomBeginPen(object);
    };
  }
  // 5. Camera set up and its opening move started, with setup at 40 %. Until the start-up handler is
  // wired, the move itself gives the player control at that point.
  if (homeCameraBehavior) {
    homeCameraBehavior->Init();
    homeCameraBehavior->MoveToHomePos(nullptr);
  }
}

void HomeManager::onZoomBeginPen(engine::SceneObject& object) {
  if (focusPenLoveChecker) focusPenLoveChecker->Check(object.getComponentInParent<Penguin>());
}

void HomeManager::scatterForTimeAway() {
  if (!population) return;
  // The penguins standing on the field count, eggs included, in the colony's order; records that have no
  // penguin on the field (ghosts waiting to rise, penguins waiting for a pool object) do not.
  std::vector<ProductType> colours;
  for (const auto& ref : population->PenguinList()) {
    const Penguin* penguin = ref.get();
    if (!penguin || !penguin->object().activeInHierarchy() || !penguin->OwnData()) continue;
    colours.push_back(PenginDataExtend::RestoreDnaElement(*penguin->OwnData()).ProductType);
  }
  if (auto* unchi = UnchiManager::Instance()) unchi->RandomPut(static_cast<int>(colours.size()));
  if (auto* products = ProductManager::Instance()) products->RandomPut(colours);
}

}  // namespace HomeScene
