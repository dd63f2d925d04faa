/*
 * Attaches the reward components to the home's manager object and links them to each other, and
 * registers the reward dumps and the present scene.
 */
#include "home/reward/RewardSceneParts.h"

#include "economy/reward/RewardDataBase.h"
#include "economy/reward/RewardDump.h"
#include "engine/core/SceneObject.h"
#include "home/HomeManager.h"
#include "home/present/AdPresentManager.h"
#include "home/present/AdPresentUI.h"
#include "home/present/LoginBonusManager.h"
#include "home/present/PresentManager.h"
#include "home/reward/PresentFlow.h"

namespace HomeScene {

void RewardSceneParts::Build(engine::SceneObject& managers, HomeManager& home) {
  managers.addComponent<Common::RewardDataBase>();
  auto& ad = managers.addComponent<Common::AdPresentManager>();
  ad.adPresentUI = Common::AdPresentUI::Build();
  // The flow gets its home and both managers before home.presentFlow is set, so whoever reaches it
  // through the home finds these links filled. The present manager is not linked here.
  auto& flow = managers.addComponent<PresentFlow>();
  flow.home = &home;
  flow.adPresentManager = &ad;
  flow.loginBonusManager = &managers.addComponent<Common::LoginBonusManager>();
  home.presentFlow = &flow;
}

void RewardSceneParts::Register() {
  Common::RewardDump::Register();
  PresentScene::PresentManager::RegisterScene();
  Common::AdPresentManager::RegisterDump();
  Common::LoginBonusManager::RegisterDump();
}

}  // namespace HomeScene
