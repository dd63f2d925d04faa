#pragma once
// Rich text markup: <size=N> (reference units, or N% of the current size), <color=#RRGGBB[AA]> or a
// colour name, their closing tags, <sprite="name" index=N> and <sprite name="name"> inline pictures,
// <br> and line breaks, and <noparse>...</noparse> around text whose tags are shown as written. Anything
// else that looks like a tag is shown as written.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

struct RichItem {
  enum class Kind { Char, Sprite, Break };
  Kind kind = Kind::Char;
  char32_t cp = 0;
  std::string sprite;  // the picture set's name
  int spriteIndex = 0;
  float size = 0;
  Color color;
  int source = 0;  // index of the item among the visible items (code points of plain text)
  friend bool operator==(const RichItem&, const RichItem&) = default;
};

// Items of the text; with `rich` false every character stands for itself (line breaks still break).
std::vector<RichItem> parseRichText(std::string_view text, float size, const Color& color, bool rich = true);

// Text that rich text shows exactly as given (a player's name, say): wrapped in <noparse>, with any
// "</noparse>" inside it split so that it stays text.
std::string escapeRichText(std::string_view plain);

// What a reader sees of rich text: the characters with the tags resolved; an inline picture as
// "[name]", a line break as '\n'.
std::string plainRichText(std::string_view text);

// A colour from "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a name (black, white, red, green, blue,
// yellow, cyan, magenta, orange, purple, grey).
bool parseColor(std::string_view text, Color& out);

}  // namespace engine::ui
