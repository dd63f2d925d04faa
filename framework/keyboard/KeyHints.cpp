/*
 * Shows a key badge on the hovered button and hides the one shown before. Each update matches the
 * button under the mouse against the shortcuts given; badges that are no longer wanted stay hidden
 * under their buttons, where badgeFor finds them again by name.
 */
#include "framework/keyboard/KeyHints.h"

#include <variant>

#include "engine/app/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace CommonMorvel {

engine::ui::Button* hoveredButton() {
  const auto& input = engine::Input::current();
  if (!input.pointerKnown() || input.pointerIsTouch()) return nullptr;
  auto hit = engine::ui::UiSystem::current().raycast(input.pointerPosition());
  // The ray may hit a part inside the button, so the search goes up through the parents.
  return hit.object ? hit.object->getComponentInParent<engine::ui::Button>() : nullptr;
}

engine::SceneObject* KeyHints::badgeFor(engine::ui::Button& button, const std::string& label) {
  engine::SceneObject* badge = engine::ui::findByName(button.object(), TemplateName);
  if (!badge) {
    // Loaded once and kept, a failure included: after one, each call that finds no badge logs the
    // error again and returns null.
    static const auto layout = engine::ui::LayoutFile::load(TemplateName);
    if (auto* err = std::get_if<std::string>(&layout)) {
      engine::Log::error(*err);
      return nullptr;
    }
    badge = &std::get<engine::ui::LayoutFile>(layout).build(&button.transform());
  }
  if (auto* labelObj = engine::ui::findByName(*badge, "Label"))
    if (auto* text = labelObj->getComponent<engine::ui::Text>()) text->setText(label);
  // The width follows the byte count of the label: "Esc" gives 40 + 3 * 18 = 94, "Enter" 130.
  if (auto* rt = badge->getComponent<engine::ui::RectTransform>())
    rt->sizeDelta.x = label.size() > 1 ? 40.0f + 18.0f * static_cast<float>(label.size()) : 64.0f;
  return badge;
}

void KeyHints::update(const std::vector<Shortcut>& shortcuts) {
  engine::ui::Button* hovered = hoveredButton();
  const Shortcut* target = nullptr;
  // The test for null keeps an empty shortcut from matching when nothing is hovered.
  for (const auto& s : shortcuts)
    if (s.button && s.button == hovered) target = &s;
  if (target && target->button == shown_.get() && badge_) return;
  if (auto* old = badge_.get()) old->setActive(false);
  badge_.reset();
  shown_.reset();
  if (!target) return;
  if (auto* badge = badgeFor(*target->button, target->label)) {
    badge->setActive(true);
    badge_ = badge;
    shown_ = target->button;
  }
}

}  // namespace CommonMorvel
