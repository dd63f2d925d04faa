#pragma once
// Lays out (rich) text in a rectangle: lines broken at spaces and between East Asian characters
// (never before closing punctuation or small kana, never after opening brackets), aligned, with inline
// pictures sized to the text around them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Font.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class VerticalOverflow { Overflow, Truncate };

struct TextStyle {
  Font* font = nullptr;
  float size = 36;
  Color color{0, 0, 0, 1};
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool rich = true;
  float lineSpacing = 1;
  VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
  // The own size of an inline picture (for its proportions); (0, 0) when there is none.
  std::function<Vec2(const std::string& name, int index)> pictureSize;
};

struct LaidGlyph {
  bool picture = false;
  FontFace* face = nullptr;
  unsigned index = 0;
  char32_t cp = 0;
  std::string pictureName;
  int pictureIndex = 0;
  float x = 0, baseline = 0;  // pen position, element space
  float advance = 0;
  float size = 0;
  float width = 0, height = 0;  // a picture's box; its bottom lies below the baseline by `drop`
  float drop = 0;
  Color color;
  int source = 0;
  int line = 0;
};

struct LaidLine {
  float baseline = 0, ascent = 0, descent = 0;  // descent negative
  float left = 0, width = 0;
  int firstGlyph = 0, endGlyph = 0;
};

struct TextLayout {
  std::vector<LaidGlyph> glyphs;
  std::vector<LaidLine> lines;
  Rect bounds;              // the lines' boxes, element space
  float preferredWidth = 0;  // the widest line without wrapping
  float preferredHeight = 0;
  bool overflowsWidth = false;
  bool overflowsHeight = false;
  int itemCount = 0;  // visible items (characters and pictures)
  // The pen x before the item with that source index (or after the last one).
  float caretX(int source) const;
  int lineOf(int source) const;
};

TextLayout layoutText(std::string_view text, const TextStyle& style, const Rect& rect);

// Whether a line may break before `next` when `prev` precedes it.
bool canBreakBetween(char32_t prev, char32_t next);

}  // namespace engine::ui
