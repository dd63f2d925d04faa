#include "engine/ui/UiAutomation.h"

#include "engine/app/Input.h"
#include "engine/app/Script.h"
#include "engine/app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

nlohmann::ordered_json dumpShownElements() {
  auto out = nlohmann::ordered_json::array();
  auto& ui = UiSystem::current();
  for (const auto& layer : ui.collect()) {
    for (const auto& n : layer.nodes) {
      nlohmann::ordered_json e;
      e["path"] = pathOf(*n.object);
      bool interactable = false;
      for (auto* s : n.object->getComponents<Selectable>())
        if (s->isInteractable() && n.groupInteractable) interactable = true;
      e["interactable"] = interactable;
      if (auto* f = n.object->getComponent<InputField>()) {
        e["text"] = f->text();
      } else if (auto* t = n.object->getComponent<Text>(); t && t->enabled()) {
        e["text"] = t->text();
      }
      out.push_back(std::move(e));
    }
  }
  return out;
}

std::optional<std::string> tapElement(const std::string& path) {
  auto& ui = UiSystem::current();
  for (const auto& layer : ui.collect()) {
    for (const auto& n : layer.nodes) {
      if (pathOf(*n.object) != path) continue;
      Vec2 centre = n.placement.toScreenPoint(n.placement.rect.center());
      auto hit = ui.raycast(centre);
      if (hit.object && hit.object != n.object && !hit.object->transform().isChildOf(n.object->transform()) &&
          !n.object->transform().isChildOf(hit.object->transform()))
        Log::warning("tap-ui: \"" + path + "\" is covered by \"" + pathOf(*hit.object) + "\"");
      auto& in = Input::current();
      in.injectPointer(Input::PointerAction::Press, centre);
      in.injectPointer(Input::PointerAction::Release, centre);
      return std::nullopt;
    }
  }
  return "tap-ui: no shown interface element \"" + path + "\"";
}

std::optional<std::string> typeText(const std::string& text) {
  auto& ui = UiSystem::current();
  auto* field = dynamic_cast<InputField*>(ui.events().selected());
  if (!field || !field->isFocused()) return "type: no text field has the focus";
  Input::current().injectText(text);
  return std::nullopt;
}

void registerAutomation() {
  constexpr std::size_t any = SIZE_MAX;
  ScriptCommands::add("tap-ui", {1, any, nullptr, [](const ScriptLine& l, ScriptContext& c) {
                                   if (auto err = tapElement(l.rest)) {
                                     c.fail(*err);
                                     return;
                                   }
                                   // The press lands in the next frame and the release in the one after.
                                   c.waitFrames(2);
                                 }});
  // A key pressed as the keyboard presses it; the game sees it in the next frame.
  ScriptCommands::add("key", {1, 1,
                              [](const ScriptLine& l) -> std::optional<std::string> {
                                if (inputKeyNamed(l.args[0])) return std::nullopt;
                                return "\"key\" does not know the key \"" + l.args[0] + "\"";
                              },
                              [](const ScriptLine& l, ScriptContext& c) {
                                Input::current().injectKey(*inputKeyNamed(l.args[0]));
                                c.waitFrames(1);
                              }});
  ScriptCommands::add("type", {1, any, nullptr, [](const ScriptLine& l, ScriptContext& c) {
                                 if (auto err = typeText(l.rest)) {
                                   c.fail(*err);
                                   return;
                                 }
                                 c.waitFrames(1);
                               }});
  StateDump::add("ui", [] { return dumpShownElements(); });
}

}  // namespace engine::ui
