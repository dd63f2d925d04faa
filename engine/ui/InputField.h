#pragma once
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine::ui {

class Text;
class Graphic;

// A one-line text field. A press selects it and starts text input (with the IME's composition shown
// underlined at the caret); Enter or a press elsewhere ends the editing. The character limit counts
// characters (code points), not bytes; text that would pass it is cut at the limit. A read-only field
// can be selected but not changed.
class InputField : public Selectable, public PointerClickHandler, public SelectHandler {
 public:
  enum class ContentType { Standard };
  enum class LineType { SingleLine };

  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  bool readOnly = false;
  ContentType contentType = ContentType::Standard;
  LineType lineType = LineType::SingleLine;

  Signal<const std::string&> onValueChanged;
  Signal<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  int characterLimit() const { return characterLimit_; }
  void setCharacterLimit(int limit);  // 0: no limit

  bool isFocused() const { return focused_; }
  int caret() const { return caret_; }  // code point index
  const std::string& composition() const { return composition_; }
  void activate();
  void deactivate();

  void onPointerDown(const PointerEvent& e) override;
  void onPointerClick(const PointerEvent&) override {}
  void onSelect() override;
  void onDeselect() override;
  void onText(const std::string& text) override;
  void onComposition(const TextComposition& composition) override;
  void onKey(InputKey key) override;

  void OnDisable() override;
  void LateUpdate() override;

 private:
  void changed();
  void refresh();
  std::u32string chars() const;

  std::string text_;
  int characterLimit_ = 0;
  bool focused_ = false;
  int caret_ = 0;
  std::string composition_;
  int compositionCursor_ = 0;
  double blinkStart_ = 0;
};

}  // namespace engine::ui
