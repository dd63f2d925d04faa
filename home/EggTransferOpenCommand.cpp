/*
 * Adds the script command "open", whose check lets through the single word egg-transfer and whose
 * action asks the running home to show that screen, failing the script when it cannot.
 */
#include "home/EggTransferOpenCommand.h"

#include "engine/app/Script.h"
#include "engine/core/World.h"
#include "home/HomeManager.h"

namespace HomeScene {

void EggTransferOpenCommand::Register() {
  engine::ScriptCommands::add(
      "open", {1, 1,
               [](const engine::ScriptLine& l) -> std::optional<std::string> {
                 if (l.args[0] == "egg-transfer") return std::nullopt;
                 return "\"open\" knows only egg-transfer, not \"" + l.args[0] + "\"";
               },
               [](const engine::ScriptLine&, engine::ScriptContext& c) {
                 // The home is looked up when the command runs, not in Register, which therefore
                 // needs no home scene.
                 HomeManager* home = engine::World::current().findFirstActive<HomeManager>();
                 if (!home) {
                   c.fail("\"open egg-transfer\" needs the home scene, which is not running");
                   return;
                 }
                 if (!home->OpenEggTransfer()) c.fail("\"open egg-transfer\": the egg transfer screen is not loaded yet");
               }});
}

}  // namespace HomeScene
