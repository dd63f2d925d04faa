/*
 * Runs a reduced logo scene: Start prepares all the services at once, then a routine waits and
 * loads home. It registers under the same scene name as LogoManager.
 */
#include "scenes/logo/LogoStandIn.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/scene/SceneName.h"
#include "scenes/logo/AppStartServices.h"

namespace Logo {

using CommonMorvel::SceneName;

void LogoStandIn::Register() {
  engine::SceneRegistry::instance().add(SceneName::Logo, [](engine::Scene&) {
    engine::SceneObject::create("LogoManager").addComponent<LogoStandIn>();
  });
}

void LogoStandIn::Start() {
  // Done before the wait begins, so the services are requested before home is loaded.
  AppStartServices::Prepare();
  startRoutine(corGoHome());
}

engine::Routine LogoStandIn::corGoHome() {
  co_await engine::seconds(ForceWaitSecs);
  engine::World::current().scenes().loadScene(SceneName::Home);
}

}  // namespace Logo
