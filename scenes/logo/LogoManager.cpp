/*
 * Runs the logo scene and chooses what follows it. Start prepares the services, opens the fade and
 * launches two routines that share isForceWaitDone: one sets it after the wait, the other polls it
 * and then closes the fade. The closing fade's callback picks the next scene from the saved
 * language flag and the login count.
 */
#include "scenes/logo/LogoManager.h"

#include "economy/login/PlayerLoginDateTimeManager.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"
#include "framework/scene/FadeManager.h"
#include "framework/scene/SceneName.h"
#include "scenes/ScreenLayout.h"
#include "scenes/logo/AppStartServices.h"

namespace Logo {

using CommonMorvel::SaveKeyDefine;
using CommonMorvel::SceneName;

namespace {
constexpr int kLogoSortingOrder = 20;
}  // namespace

void LogoManager::Register() {
  engine::SceneRegistry::instance().add(SceneName::Logo, [](engine::Scene&) {
    engine::SceneObject& root = ScreenLayout::BuildRoot(LayoutName, kLogoSortingOrder);
    root.addComponent<LogoManager>();
  });
}

void LogoManager::Start() {
  // 1.
  AppStartServices::PrepareConsentAndNotifications();
  // 2.
  auto& fade = CommonMorvel::FadeManager::Instance();
  // Full cover first, so the logo fades in from it.
  fade.SetAlphaOne();
  fade.Open(nullptr, FadeSeconds);
  // 3.
  AppStartServices::PrepareSound();
  // 4.
  startRoutine(corForceWait());
  startRoutine(corWatch());
}

// The wait runs beside the opening fade, so the 2 seconds include its 0.6.
engine::Routine LogoManager::corForceWait() {
  co_await engine::seconds(ForceWaitSecs);
  isForceWaitDone = true;
}

engine::Routine LogoManager::corWatch() {
  while (!isForceWaitDone) co_await engine::nextFrame();
  co_await engine::nextFrame();
  transition();
}

void LogoManager::transition() {
  // 5. The next scene is loaded behind the black screen; the scene change ends this one.
  CommonMorvel::FadeManager::Instance().Close([] { loadNextScene(); }, FadeSeconds);
}

// Static, so the fade's callback needs no pointer to this component.
void LogoManager::loadNextScene() {
  auto& save = CommonMorvel::SaveManager::Instance();
  auto& scenes = engine::World::current().scenes();
  if (save.LoadBool(SaveKeyDefine::KEY_IS_DONE_SET_LANGUAGE, false)) {
    scenes.loadScene(SceneName::Home);
    return;
  }
  // With no saved flag, a count of 2 leads to the language selection and a count of 3 goes home.
  if (Common::PlayerLoginDateTimeManager::Instance().LoadLoginCount() < LoginCountAskLanguage) {
    scenes.loadScene(SceneName::LanguageSelect);
    return;
  }
  // A player from before the language selection keeps the language the game already shows.
  save.SaveBool(SaveKeyDefine::KEY_IS_DONE_SET_LANGUAGE, true);
  scenes.loadScene(SceneName::Home);
}

}  // namespace Logo
