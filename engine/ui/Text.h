#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

// A text label. Sizes are reference units (the canvas scales them); inline pictures of rich text are
// looked up as `pictureFolder`/name (index 0) or `pictureFolder`/name_index.
class Text : public Graphic {
 public:
  Text();

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }

  std::shared_ptr<Font> font;
  float fontSize = 36;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool richText = true;
  float lineSpacing = 1;
  VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
  std::string pictureFolder = "Sprites/Inline";
  bool clipToRect = false;  // cut off what lies outside the element (a text field's one line)

  // The layout for the element's current rectangle.
  const TextLayout& layout();
  Vec2 preferredSize();
  Sprite picture(const std::string& name, int index) const;

  // A text field's caret and composition underline, in source indices of the shown text.
  struct Decoration {
    std::optional<int> caret;
    int underlineBegin = 0, underlineEnd = 0;
    float scrollX = 0;  // how far the content is shifted left
    Color caretColor{0.1f, 0.1f, 0.1f, 1};
  };
  Decoration decoration;

  void populate(const DrawContext& ctx) override;

 private:
  struct Key {
    std::string text;
    Font* font;
    float size;
    Color color;
    TextAnchor alignment;
    bool wrap, rich;
    float lineSpacing;
    VerticalOverflow overflow;
    Rect rect;
    std::string pictureFolder;
    friend bool operator==(const Key&, const Key&) = default;
  };
  const TextLayout& layoutFor(const Rect& rect);

  std::string text_;
  std::optional<Key> key_;
  TextLayout layout_;
};

}  // namespace engine::ui
