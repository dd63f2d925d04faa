#pragma once
// The dialogs' part of automation: the dump member "dialogs" and the script command
// `debug-dialog confirm|select|text [LIMIT]`, which opens a dialog with the game's own texts and logs the
// answer ("debug-dialog: <button>", the text entry's confirm with the entered text).
#include <nlohmann/json.hpp>

namespace CommonMorvel::DialogAutomation {

void Register();
nlohmann::ordered_json Dump();

}  // namespace CommonMorvel::DialogAutomation
