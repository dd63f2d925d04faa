#include "game/GameSetup.h"

#include "ads/AdAutomation.h"
#include "ads/AdHouseViewPresenter.h"
#include "economy/money/MoneyDump.h"
#include "engine/app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/AdCardPresenter.h"
#include "engine/ui/UiAutomation.h"
#include "framework/dialog/DialogAutomation.h"
#include "framework/keyboard/DialogKeyboard.h"
#include "framework/scene/SceneName.h"
#include "framework/text/IngameTextManager.h"
#include "framework/text/LanguageDump.h"
#include "home/HomeTouchAutomation.h"
#include "home/SceneHome.h"
#include "scenes/StartUpScenes.h"
#include "scenes/logo/AppStartServices.h"
#include "scenes/eggtransfer/EggTransferAutomation.h"
#include "scenes/eggtransfer/EggTransferCommandLine.h"
#include "simulation/field/FieldItems.h"

namespace waddle {

engine::GameSetup gameSetup() {
  engine::GameSetup setup;
  setup.registerGame = [] {
    engine::RenderSystem::installInApp();
    CommonMorvel::SceneName::RegisterAll();
    StartUpScenes::Register();
    HomeScene::RegisterHome();
    engine::ui::registerAutomation();
    HomeScene::RegisterHomeTouchAutomation();
    engine::StateDump::add("prefs", [] { return engine::PrefsStore::current().dump(); });
    engine::StateDump::add("urls", [] { return engine::StateDump::Json(engine::PlatformServices::openedUrls()); });
    Common::MoneyDump::Register();
    HomeScene::FieldItems::RegisterDump();
    CommonMorvel::LanguageDump::Register();
    CommonMorvel::DialogAutomation::Register();
    SDKManagerBrellix::AdAutomation::Register();
    EggTransferScene::EggTransferAutomation::Register();
  };
  setup.colonyJob = [](const engine::AppOptions& options) {
    return EggTransferScene::EggTransferCommandLine::Run(options);
  };
  setup.start = [](const engine::AppOptions& options) -> std::optional<engine::AppExit> {
    // Every lasting value lives in the store: without it the game does not start, and the file stays as it is.
    if (auto err = engine::PrefsStore::openCurrent(engine::DataDir::path()))
      return engine::AppExit{engine::App::kBadStore, *err};
    // The texts and the fonts follow the stored language from the first scene on.
    CommonMorvel::IngameTextManager::Instance();
    // Enter and Esc answer the topmost dialog in every scene.
    CommonMorvel::DialogKeyboard::Install();
    // A window run uses the desktop's clipboard, URL handler and notifications; headless runs keep the
    // in-process stand-ins.
    // The house video card is drawn in window runs; headless runs let it close itself after its countdown.
    if (!options.headless) {
      engine::PlatformServices::installDesktop();
      engine::ui::UiAdCardPresenter::install();
      SDKManagerBrellix::AdHouseViewPresenter::Install();
    }
    // The logo scene prepares the start-up services itself; a run that starts elsewhere gets them here.
    if (options.scene != CommonMorvel::SceneName::Logo) Logo::AppStartServices::Prepare();
    return std::nullopt;
  };
  setup.stop = []() -> std::optional<engine::AppExit> {
    // A normal end keeps what was set but not yet written (the coins of the last meals, for instance). The
    // store stays open: whatever is saved while the world is torn down still reaches the disk.
    if (auto err = engine::PrefsStore::current().save()) {
      engine::Log::error(*err);
      return engine::AppExit{engine::App::kFailure, *err};
    }
    return std::nullopt;
  };
  return setup;
}

}  // namespace waddle
