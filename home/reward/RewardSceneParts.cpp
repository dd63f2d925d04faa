#include "home/reward/RewardSceneParts.h"

#include "economy/reward/RewardDataBase.h"
#include "economy/reward/RewardDump.h"
#include "engine/core/SceneObject.h"
#include "home/HomeManager.h"

namespace HomeScene {

void RewardSceneParts::Build(engine::SceneObject& managers, HomeManager& /*home*/) {
  managers.addComponent<Common::RewardDataBase>();
}

void RewardSceneParts::Register() { Common::RewardDump::Register(); }

}  // namespace HomeScene
