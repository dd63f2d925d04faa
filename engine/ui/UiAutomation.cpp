/*
 * Lets a script operate the interface and reports what is shown. The commands check their target
 * first, then put pointer, key or text events into the input queue instead of calling the
 * elements, so the effect comes in a later frame and each command waits for it. A returned string
 * is an error that the command passes to fail(); an empty optional means the events were queued.
 * The dump and the tap both read UiSystem::collect() and build paths with pathOf(), so a path from
 * a dump can be used in a tap.
 */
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

namespace {
// Empty parts are dropped: "/A//B/" gives A and B, and an empty path gives no parts, which
// pathMatches() answers with false.
std::vector<std::string> splitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (from <= path.size()) {
    const std::size_t slash = path.find('/', from);
    const std::size_t end = slash == std::string::npos ? path.size() : slash;
    if (end > from) parts.push_back(path.substr(from, end - from));
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  return parts;
}
}  // namespace

bool pathMatches(const std::string& path, const std::string& query) {
  const auto names = splitPath(path), wanted = splitPath(query);
  // The last names are compared first and stay out of the walk below, so a query of one name
  // matches any element so called, at whatever depth.
  if (wanted.empty() || names.empty() || names.back() != wanted.back()) return false;
  // The names before the last one appear among the element's parents, in that order.
  std::size_t at = 0;
  for (std::size_t w = 0; w + 1 < wanted.size(); ++w) {
    while (at + 1 < names.size() && names[at] != wanted[w]) ++at;
    // Only parents may match here, so reaching the element's own name means a wanted parent is
    // absent. Taking the earliest match each time is enough, as it leaves the most names for the
    // rest: for A/B/C/D and the query A/C/D, A matches at 0, B is skipped and C matches at 2.
    if (at + 1 >= names.size()) return false;
    ++at;
  }
  return true;
}

nlohmann::ordered_json dumpShownElements() {
  auto out = nlohmann::ordered_json::array();
  auto& ui = UiSystem::current();
  for (const auto& layer : ui.collect()) {
    for (const auto& n : layer.nodes) {
      nlohmann::ordered_json e;
      e["path"] = pathOf(*n.object);
      bool interactable = false;
      // One usable Selectable is enough, but the element's group must allow interaction as well.
      for (auto* s : n.object->getComponents<Selectable>())
        if (s->isInteractable() && n.groupInteractable) interactable = true;
      e["interactable"] = interactable;
      // An input field's own text takes precedence over a Text on the same object. With neither,
      // or with a disabled Text, the entry has no "text" member.
      if (auto* f = n.object->getComponent<InputField>()) {
        e["text"] = f->text();
      } else if (auto* t = n.object->getComponent<Text>(); t && t->enabled()) {
        e["text"] = t->text();
      }
      const Rect box = n.placement.screenBounds();
      e["rect"] = nlohmann::ordered_json::array({box.x, box.y, box.width, box.height});
      out.push_back(std::move(e));
    }
  }
  return out;
}

std::optional<std::string> tapElement(const std::string& path) {
  auto& ui = UiSystem::current();
  // `found` points into the collected layers: they must outlive the search.
  const auto layers = ui.collect();
  const UiSystem::Node* found = nullptr;
  std::string foundPath;
  for (const auto& layer : layers) {
    for (const auto& n : layer.nodes) {
      const std::string full = pathOf(*n.object);
      if (!pathMatches(full, path)) continue;
      // The search goes on after the first match so that an ambiguous path fails instead of
      // tapping whichever element came first.
      if (found) return "tap-ui: \"" + path + "\" matches both \"" + foundPath + "\" and \"" + full + "\"";
      found = &n;
      foundPath = full;
    }
  }
  if (!found) return "tap-ui: no shown interface element \"" + path + "\"";
  // The centre is taken in element space and then transformed, so it is also right for a rotated
  // or scaled element.
  const Vec2 centre = found->placement.toScreenPoint(found->placement.rect.center());
  // A hit on a child, such as a button's label, or on a parent counts as the element itself.
  // Anything else on top only causes a warning: the events below are still queued at that point
  // and go to whatever receives them there.
  auto hit = ui.raycast(centre);
  if (hit.object && hit.object != found->object && !hit.object->transform().isChildOf(found->object->transform()) &&
      !found->object->transform().isChildOf(hit.object->transform()))
    Log::warning("tap-ui: \"" + foundPath + "\" is covered by \"" + pathOf(*hit.object) + "\"");
  auto& in = Input::current();
  in.injectPointer(Input::PointerAction::Press, centre);
  in.injectPointer(Input::PointerAction::Release, centre);
  return std::nullopt;
}

std::optional<std::string> backspace(int count) {
  auto& ui = UiSystem::current();
  // The cast gives null both when nothing is selected and when the selection is not a text field.
  // A selected field must also be focused before keys are queued for it.
  auto* field = dynamic_cast<InputField*>(ui.events().selected());
  if (!field || !field->isFocused()) return "backspace: no text field has the focus";
  // Each deletion is a separate key press, and a count of zero queues nothing and still succeeds.
  for (int i = 0; i < count; ++i) Input::current().injectKey(InputKey::Backspace);
  return std::nullopt;
}

std::optional<std::string> typeText(const std::string& text) {
  auto& ui = UiSystem::current();
  auto* field = dynamic_cast<InputField*>(ui.events().selected());
  if (!field || !field->isFocused()) return "type: no text field has the focus";
  Input::current().injectText(text);
  return std::nullopt;
}

void registerAutomation() {
  // Used as the upper limit on arguments, for commands that take the rest of the line as one path
  // or text.
  constexpr std::size_t any = SIZE_MAX;
  ScriptCommands::add("tap-ui", {1, any, nullptr, [](const ScriptLine& l, ScriptContext& c) {
                                   if (auto err = tapElement(l.rest)) {
                                     c.fail(*err);
                                     return;
                                   }
                                   // The press lands in the next frame and the release in the one after.
                                   c.waitFrames(2);
                                 }});
  ScriptCommands::add("backspace", {1, 1,
                                    [](const ScriptLine& l) -> std::optional<std::string> {
                                      const std::string& n = l.args[0];
                                      // One to four digits and nothing else: "12" passes, while
                                      // "-1", "1e3" and "10000" do not. The std::stoi in the
                                      // action relies on this, as it throws on text without a
                                      // number or out of range.
                                      if (!n.empty() && n.size() <= 4 && n.find_first_not_of("0123456789") == std::string::npos)
                                        return std::nullopt;
                                      return "\"backspace\" needs a count of characters (0 to 9999), not \"" + n + "\"";
                                    },
                                    [](const ScriptLine& l, ScriptContext& c) {
                                      if (auto err = backspace(std::stoi(l.args[0]))) {
                                        c.fail(*err);
                                        return;
                                      }
                                      c.waitFrames(1);
                                    }});
  // A key pressed as the keyboard presses it; the game sees it in the next frame.
  ScriptCommands::add("key", {1, 1,
                              [](const ScriptLine& l) -> std::optional<std::string> {
                                if (inputKeyNamed(l.args[0])) return std::nullopt;
                                return "\"key\" does not know the key \"" + l.args[0] + "\"";
                              },
                              [](const ScriptLine& l, ScriptContext& c) {
                                // The dereference relies on the check above having accepted the
                                // same name.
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
  // The elements are collected when a dump asks for them, not at registration.
  StateDump::add("ui", [] { return dumpShownElements(); });
}

}  // namespace engine::ui
