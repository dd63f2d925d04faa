#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine::ui {

// The interface's part of automation: the script commands `tap-ui PATH` and `type TEXT`, and the dump
// member "ui". Called once from the game's registration.
void registerAutomation();

// Each shown interface element: path, interactable, text if any.
nlohmann::ordered_json dumpShownElements();
// Presses and releases the centre of the shown element at `path` (through the input queue); an error
// text when no such element is shown.
std::optional<std::string> tapElement(const std::string& path);
// Types into the focused text field (through the input queue); an error text when none has the focus.
std::optional<std::string> typeText(const std::string& text);

}  // namespace engine::ui
