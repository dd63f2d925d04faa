#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine::ui {

// The interface's part of automation: the script commands `tap-ui PATH` and `type TEXT`, and the dump
// member "ui". Called once from the game's registration.
void registerAutomation();

// Each shown interface element: path, interactable, text if any, and its box in window pixels.
nlohmann::ordered_json dumpShownElements();
// Whether an element's full path answers a query: the same last name, and the query's other names among
// the element's parents in the same order ("GlobalDialog/RightButton" answers "GlobalDialog/Frame/RightButton").
bool pathMatches(const std::string& path, const std::string& query);
// Presses and releases the centre of the one shown element that answers `path` (through the input queue);
// an error text when none or several do.
std::optional<std::string> tapElement(const std::string& path);
// Deletes `count` characters before the caret of the focused text field, as the keyboard would.
std::optional<std::string> backspace(int count);
// Types into the focused text field (through the input queue); an error text when none has the focus.
std::optional<std::string> typeText(const std::string& text);

}  // namespace engine::ui
