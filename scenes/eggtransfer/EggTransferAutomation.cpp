/*
 * Makes the egg transfer scene and the clipboard reachable for scripts and state dumps. Register
 * only hands over callbacks, so the dumped values are read when a dump asks for them, not at
 * registration.
 */
#include "scenes/eggtransfer/EggTransferAutomation.h"

#include "engine/app/Script.h"
#include "engine/app/StateDump.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlatformServices.h"
#include "framework/scene/SceneName.h"
#include "scenes/eggtransfer/EggTransferImportPanel.h"
#include "scenes/eggtransfer/EggTransferManager.h"

namespace EggTransferScene {

namespace {

using Json = engine::StateDump::Json;

Json transferState() {
  Json j;
  // The manager may be absent. The dump then keeps all its keys, with "shown" false, "panel" as
  // "select" and empty texts, so a reader need not test for missing members.
  const EggTransferManager* m = EggTransferManager::Current();
  const EggTransferImportPanel* import = m ? m->importPanel.get() : nullptr;
  // Indexed by the numeric value of Panel, so the order must match that enumeration; a panel added
  // there needs its name here, or the index runs past the end.
  static constexpr const char* kPanels[] = {"select", "export", "import"};
  j["shown"] = m && m->IsActive() && m->object().activeInHierarchy();
  j["panel"] = kPanels[static_cast<int>(m ? m->CurrentPanel() : EggTransferManager::Panel::Select)];
  j["exportCode"] = m ? m->ExportCode() : std::string();
  j["errorLine"] = import ? import->ErrorLine() : std::string();
  j["importInteractable"] = import && import->IsImportInteractable();
  j["skipHashCheck"] = m && m->isSkipHashCheck;
  return j;
}

}  // namespace

void EggTransferAutomation::Register() {
  engine::SceneRegistry::instance().add(CommonMorvel::SceneName::EggTransfer,
                                        [](engine::Scene&) { EggTransferManager::Build(); });
  engine::StateDump::add("eggTransfer", transferState);
  engine::StateDump::add("clipboard", [] { return Json(engine::PlatformServices::clipboard().getText()); });
  engine::ScriptCommands::add("clipboard", {0, SIZE_MAX, nullptr, [](const engine::ScriptLine& l, engine::ScriptContext& c) {
                                              if (!engine::PlatformServices::clipboard().setText(l.rest))
                                                c.fail("\"clipboard\" could not set the clipboard");
                                            }});
}

}  // namespace EggTransferScene
