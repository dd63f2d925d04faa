/*
 * Keeps one line of text as UTF-8 but edits it as code points: typing and deleting decode text_,
 * change it at caret_, encode it again and call changed(), which tells the listeners and then
 * refreshes. refresh() rebuilds the child text from text_, the composition and the caret, and
 * LateUpdate repeats it so that blinking and scrolling stay current. activate() and deactivate()
 * work through the event system's selection, while onSelect() and onDeselect() switch focused_ and
 * the platform's text input.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {

namespace {
// One line: line breaks and other control characters never enter the field.
std::u32string cleanLine(std::u32string s) {
  std::erase_if(s, [](char32_t c) { return c < 0x20 || c == 0x7F; });
  return s;
}
}  // namespace

std::u32string InputField::chars() const { return decodeUtf8(text_); }

void InputField::setText(const std::string& text) {
  auto cps = cleanLine(decodeUtf8(text));
  // Cut as code points, before encoding, so no character is split: a limit of 2 keeps both letters
  // of "éa", which take three bytes.
  if (characterLimit_ > 0 && static_cast<int>(cps.size()) > characterLimit_) cps.resize(characterLimit_);
  std::string next = encodeUtf8(cps);
  caret_ = std::min(caret_, static_cast<int>(cps.size()));
  // Text that comes out the same raises no signal, so a listener that sets the same text again
  // does not loop.
  if (next == text_) return;
  text_ = std::move(next);
  if (!focused_) caret_ = static_cast<int>(cps.size());
  changed();
}

void InputField::setCharacterLimit(int limit) {
  characterLimit_ = std::max(0, limit);
  // Passing the present text through again makes a lowered limit cut it at once.
  setText(text_);
}

void InputField::changed() {
  onValueChanged.invoke(text_);
  refresh();
}

void InputField::activate() {
  if (focused_ || !isInteractable()) return;
  UiSystem::of(object().world()).events().setSelected(this);
}

void InputField::deactivate() {
  if (!focused_) return;
  auto& events = UiSystem::of(object().world()).events();
  if (events.selected() == this) {
    events.setSelected(nullptr);
  } else {
    // When another element is selected, clearing the selection would take the keyboard from it, so
    // only this field's editing is ended.
    onDeselect();
  }
}

void InputField::onPointerDown(const PointerEvent& e) {
  Selectable::onPointerDown(e);
  if (!isInteractable()) return;
  if (!focused_) {
    activate();
    return;
  }
  // Already editing: the caret goes where the field was pressed.
  if (Text* t = textComponent.get()) {
    Placement p;
    Vec2 local;
    if (UiSystem::of(object().world()).placementOf(t->object(), p) && p.screenToLocal(e.position, local)) {
      const auto& l = t->layout();
      // Caret positions in the layout take no account of the sideways scroll: a press at 10 with a
      // scroll of 50 is compared as 60.
      float x = local.x + t->decoration.scrollX;
      int best = 0;
      float bestD = 1e30f;
      // One more position than there are characters, as the caret may stand after the last one; on
      // a tie the earlier position wins.
      for (int i = 0; i <= static_cast<int>(chars().size()); ++i) {
        float d = std::abs(l.caretX(i) - x);
        if (d < bestD) {
          bestD = d;
          best = i;
        }
      }
      caret_ = best;
      blinkStart_ = object().world().time().time;
    }
  }
}

void InputField::onSelect() {
  focused_ = true;
  caret_ = static_cast<int>(chars().size());
  blinkStart_ = object().world().time().time;
  Placement p;
  auto& in = Input::current();
  if (UiSystem::of(object().world()).placementOf(object(), p)) {
    Rect r = p.screenBounds();
    in.startTextInput(r.x, r.y, r.width, r.height);
  } else {
    in.startTextInput(0, 0, 1, 1);
  }
  refresh();
}

void InputField::onDeselect() {
  if (!focused_) return;
  // Cleared before the signal goes out, so a listener of onEndEdit that calls deactivate() returns
  // at once.
  focused_ = false;
  composition_.clear();
  Input::current().stopTextInput();
  refresh();
  onEndEdit.invoke(text_);
}

void InputField::onText(const std::string& typed) {
  if (!focused_ || readOnly) return;
  composition_.clear();
  auto add = cleanLine(decodeUtf8(typed));
  auto cps = chars();
  if (characterLimit_ > 0) {
    // With a limit of 5 and 4 characters present, typing "abc" adds just "a".
    int room = characterLimit_ - static_cast<int>(cps.size());
    if (room <= 0) {
      refresh();
      return;
    }
    if (static_cast<int>(add.size()) > room) add.resize(room);
  }
  if (add.empty()) return;
  caret_ = std::clamp(caret_, 0, static_cast<int>(cps.size()));
  cps.insert(static_cast<std::size_t>(caret_), add);
  caret_ += static_cast<int>(add.size());
  text_ = encodeUtf8(cps);
  blinkStart_ = object().world().time().time;
  changed();
}

void InputField::onComposition(const TextComposition& c) {
  if (!focused_ || readOnly) return;
  if (composition_ == c.text && compositionCursor_ == c.cursor) return;
  composition_ = c.text;
  compositionCursor_ = c.cursor;
  refresh();
}

void InputField::onKey(InputKey key) {
  if (!focused_) return;
  auto cps = chars();
  int n = static_cast<int>(cps.size());
  caret_ = std::clamp(caret_, 0, n);
  blinkStart_ = object().world().time().time;
  switch (key) {
    case InputKey::Backspace:
      if (readOnly || !composition_.empty() || caret_ == 0) return;
      cps.erase(static_cast<std::size_t>(caret_ - 1), 1);
      --caret_;
      text_ = encodeUtf8(cps);
      changed();
      return;
    case InputKey::Delete:
      if (readOnly || !composition_.empty() || caret_ >= n) return;
      cps.erase(static_cast<std::size_t>(caret_), 1);
      text_ = encodeUtf8(cps);
      changed();
      return;
    case InputKey::Left: caret_ = std::max(0, caret_ - 1); break;
    case InputKey::Right: caret_ = std::min(n, caret_ + 1); break;
    case InputKey::Home: caret_ = 0; break;
    case InputKey::End: caret_ = n; break;
    case InputKey::Enter:
    case InputKey::Escape:
      // While composing, these belong to the IME.
      if (composition_.empty()) deactivate();
      return;
    case InputKey::M:
    case InputKey::W:
    case InputKey::S:
    case InputKey::B:
    case InputKey::C:
    case InputKey::Z:
    case InputKey::F11:
      return;  // a letter reaches the field as text, not as a key; shortcuts are not the field's
  }
  refresh();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (focused_) deactivate();
}

void InputField::refresh() {
  Text* t = textComponent.get();
  bool empty = text_.empty() && composition_.empty();
  if (Graphic* ph = placeholder.get()) ph->setEnabled(empty);
  if (!t) return;
  t->richText = false;
  t->wrap = false;
  t->clipToRect = true;
  auto cps = chars();
  int caret = std::clamp(caret_, 0, static_cast<int>(cps.size()));
  auto comp = decodeUtf8(composition_);
  std::u32string shown = cps;
  shown.insert(static_cast<std::size_t>(caret), comp);
  t->setText(encodeUtf8(shown));
  auto& d = t->decoration;
  // The composition is shown but is not part of text_: with "abcd", the caret at 2 and "xy" being
  // composed, the line reads "abxycd", underlined from 2 to 4; a composition cursor of 1 puts the
  // visible caret at 3.
  d.underlineBegin = caret;
  d.underlineEnd = caret + static_cast<int>(comp.size());
  int caretShown = caret + std::clamp(compositionCursor_, 0, static_cast<int>(comp.size()));
  if (!focused_) {
    d.caret.reset();
    d.scrollX = 0;
    return;
  }
  // Keep the caret in view: the line scrolls sideways under it.
  const auto& l = t->layout();
  Placement tp;
  Rect r = UiSystem::of(object().world()).placementOf(t->object(), tp) ? tp.rect : Rect{};
  float x = l.caretX(caretShown) - r.x;
  // Scrolls no further than needed: at width 100 a caret at 130 gives a scroll of 32, which leaves
  // 2 units for the caret at the right edge.
  if (x - d.scrollX > r.width - 2) d.scrollX = x - r.width + 2;
  if (x - d.scrollX < 0) d.scrollX = x;
  if (d.scrollX < 0) d.scrollX = 0;
  // Visible for the first half of each second. Typing and keys restart the phase, so the caret
  // shows right after them.
  double phase = std::fmod(object().world().time().time - blinkStart_, 1.0);
  if (phase < 0.5) {
    d.caret = caretShown;
  } else {
    d.caret.reset();
  }
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  refresh();
}

}  // namespace engine::ui
