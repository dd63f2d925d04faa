/*
 * Turns a string into positioned glyphs and lines inside a rectangle whose y grows upwards. Parsed
 * items are measured, split into one index range per line, given line metrics, and finally placed
 * from the top line down. Ranges and lines correspond by index until the end, so cutting one list
 * means cutting the other. The caret lookups work later on the finished glyphs, through the source
 * index each one carries.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/RichText.h"

namespace engine::ui {

namespace {

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// These are the Unicode blocks for CJK radicals, kana, ideographs, Hangul syllables, compatibility
// and full-width forms, and the supplementary ideographs. One such character on either side is
// enough for canBreakBetween() to consider a break.
bool isEastAsian(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Characters that may not begin a line.
bool noLineStart(char32_t c) {
  static constexpr std::u32string_view set =
      U"、。，．・：；？！）］｝〉》」』】〕〙〗ー～…‥ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ々〻,.:;?!)]}%";
  return set.find(c) != std::u32string_view::npos;
}

// Characters that may not end a line.
bool noLineEnd(char32_t c) {
  static constexpr std::u32string_view set = U"（［｛〈《「『【〔〘〖([{";
  return set.find(c) != std::u32string_view::npos;
}

// A picture breaks like an ideograph.
constexpr char32_t kPicture = 0x4E00;

}  // namespace

// The order of the tests matters. A following space refuses first, so a run of spaces stays on the
// line it ends: in "a  b" the one break lies before b. Two Latin letters give no break, which
// leaves an overlong word to the width fallback in layoutText().
bool canBreakBetween(char32_t prev, char32_t next) {
  if (isSpace(next)) return false;
  if (isSpace(prev)) return true;
  if (noLineStart(next) || noLineEnd(prev)) return false;
  return isEastAsian(prev) || isEastAsian(next);
}

// The first glyph at or after the index decides, so an index that has no glyph of its own resolves
// to the next one laid out. With no glyphs at all, the first line's aligned left edge gives an
// empty field its caret position.
float TextLayout::caretX(int source) const {
  for (auto& g : glyphs)
    if (g.source >= source) return g.x;
  if (!glyphs.empty()) return glyphs.back().x + glyphs.back().advance;
  return lines.empty() ? 0 : lines.front().left;
}

// This is the same search as in caretX(), so the x and the line of a caret come from the same
// glyph.
int TextLayout::lineOf(int source) const {
  for (auto& g : glyphs)
    if (g.source >= source) return g.line;
  return glyphs.empty() ? 0 : glyphs.back().line;
}

TextLayout layoutText(std::string_view text, const TextStyle& style, const Rect& rect) {
  TextLayout out;
  auto items = parseRichText(text, style.size, style.color, style.rich);
  Font* font = style.font;
  // Both metrics are fractions of the font size. Without a font, a line of size 36 still gets 28.8
  // above the baseline and 7.2 below it, although its characters have no advance.
  const float asc = font ? font->ascender() : 0.8f;
  const float desc = font ? font->descender() : -0.2f;

  // Measure every item.
  struct Measured {
    LaidGlyph g;
    bool lineBreak = false;
    char32_t breakClass = 0;  // the character used for line-breaking rules
  };
  std::vector<Measured> m;
  m.reserve(items.size());
  for (auto& it : items) {
    Measured x;
    x.g.size = it.size;
    x.g.color = it.color;
    x.g.source = it.source;
    if (it.kind == RichItem::Kind::Break) {
      x.lineBreak = true;
    } else if (it.kind == RichItem::Kind::Sprite) {
      Vec2 own = style.pictureSize ? style.pictureSize(it.sprite, it.spriteIndex) : Vec2(0);
      float h = it.size;
      // A picture is as tall as the text around it and keeps its proportions: 200 x 100 in text of
      // size 36 becomes 72 x 36, with an advance of 74.16. Without a known size it takes a square.
      float w = own.y > 0 ? h * own.x / own.y : h;
      x.g.picture = true;
      x.g.pictureName = it.sprite;
      x.g.pictureIndex = it.spriteIndex;
      x.g.width = w;
      x.g.height = h;
      x.g.drop = h * 0.14f;
      x.g.advance = w + h * 0.06f;
      x.breakClass = kPicture;
    } else {
      x.g.cp = it.cp;
      x.breakClass = it.cp;
      if (font && font->valid()) {
        // A tab advances by four spaces and borrows the space's glyph.
        if (it.cp == U'\t') {
          auto sp = font->glyph(U' ');
          x.g.face = sp.face;
          x.g.index = sp.index;
          x.g.advance = sp.advance * it.size * 4;
        } else {
          auto gl = font->glyph(it.cp);
          x.g.face = gl.face;
          x.g.index = gl.index;
          x.g.advance = gl.advance * it.size;
        }
      }
    }
    m.push_back(std::move(x));
  }
  // Counted before any truncation, so it can exceed the number of glyphs placed.
  out.itemCount = static_cast<int>(std::count_if(m.begin(), m.end(), [](const Measured& x) { return !x.lineBreak; }));

  // Break into lines: [begin, end) ranges of m.
  struct Range {
    std::size_t begin, end;
  };
  std::vector<Range> ranges;
  const float maxWidth = rect.width;
  constexpr float eps = 1e-3f;
  std::size_t start = 0;
  float widest = 0, lineWidth = 0;
  {
    std::size_t i = start;
    float x = 0;
    std::size_t lastBreak = 0;
    bool haveBreak = false;
    while (i < m.size()) {
      // A hard break ends the range without being part of it, so it gets no glyph. When it is the
      // last item, the push after the loop adds an empty line behind it.
      if (m[i].lineBreak) {
        ranges.push_back({start, i});
        widest = std::max(widest, lineWidth);
        start = i + 1;
        i = start;
        x = lineWidth = 0;
        haveBreak = false;
        continue;
      }
      // Requiring i > start here and in the width test keeps every wrapped range non-empty. An
      // item wider than the rectangle is placed anyway, and the loop moves on.
      if (i > start && canBreakBetween(m[i - 1].breakClass, m[i].breakClass)) {
        lastBreak = i;
        haveBreak = true;
      }
      bool space = isSpace(m[i].breakClass);
      // Spaces may run past the edge without wrapping. With items 30 wide and a limit of 100, "ab
      // cd" reaches 120 at c; the break before c was just recorded, so the next line starts there.
      // Without a recorded break the line is cut before the item itself.
      if (style.wrap && i > start && !space && x + m[i].g.advance > maxWidth + eps) {
        std::size_t end = haveBreak ? lastBreak : i;
        ranges.push_back({start, end});
        start = end;
        // Going back to the break measures the items carried over again, now from x = 0.
        i = start;
        x = lineWidth = 0;
        haveBreak = false;
        continue;
      }
      x += m[i].g.advance;
      if (!space) lineWidth = x;
      ++i;
    }
    // This push also runs for an empty text, so there is at least one line to take a height and a
    // caret.
    ranges.push_back({start, m.size()});
    widest = std::max(widest, lineWidth);
  }
  // Unwrapped width, for preferred sizes.
  {
    float x = 0, w = 0, best = 0;
    for (auto& e : m) {
      if (e.lineBreak) {
        best = std::max(best, w);
        x = w = 0;
        continue;
      }
      x += e.g.advance;
      if (!isSpace(e.breakClass)) w = x;
    }
    out.preferredWidth = std::max(best, w);
  }

  // Vertical metrics per line.
  for (std::size_t li = 0; li < ranges.size(); ++li) {
    LaidLine line;
    float maxSize = 0;
    // The largest item sets the line's height; a picture counts with its text size.
    for (std::size_t k = ranges[li].begin; k < ranges[li].end; ++k) maxSize = std::max(maxSize, m[k].g.size);
    if (maxSize == 0) {
      // An empty line takes the size of what was written where it stands.
      maxSize = ranges[li].begin < m.size() ? m[ranges[li].begin].g.size
                                            : (m.empty() ? style.size : m.back().g.size);
      if (maxSize == 0) maxSize = style.size;
    }
    line.ascent = asc * maxSize;
    line.descent = desc * maxSize;
    float w = 0, x = 0;
    for (std::size_t k = ranges[li].begin; k < ranges[li].end; ++k) {
      x += m[k].g.advance;
      if (!isSpace(m[k].breakClass)) w = x;
    }
    line.width = w;
    out.lines.push_back(line);
  }
  float blockHeight = 0;
  for (std::size_t li = 0; li < out.lines.size(); ++li) {
    const auto& l = out.lines[li];
    float h = l.ascent - l.descent;
    blockHeight += li + 1 < out.lines.size() ? h * style.lineSpacing : h;
  }
  out.preferredHeight = blockHeight;

  // Both values rely on the declaration order of TextAnchor, three horizontal choices for each
  // vertical one: MiddleRight is 5, so h is 2 and v is 1.
  int h = static_cast<int>(style.alignment) % 3;  // 0 left, 1 centre, 2 right
  int v = static_cast<int>(style.alignment) / 3;  // 0 upper, 1 middle, 2 lower
  // For a rectangle from 0 to 100 and a block 40 high, the top lies at 100, 70 or 40. A middle
  // block taller than the rectangle sticks out equally above and below.
  float top = v == 0 ? rect.yMax() : v == 1 ? rect.y + (rect.height + blockHeight) / 2 : rect.y + blockHeight;

  float baseline = top;
  float bottom = top;
  for (std::size_t li = 0; li < out.lines.size(); ++li) {
    auto& l = out.lines[li];
    if (li == 0) {
      baseline = top - l.ascent;
    } else {
      const auto& prev = out.lines[li - 1];
      baseline -= (-prev.descent + l.ascent) * style.lineSpacing;
    }
    l.baseline = baseline;
    // The first line stays even when it does not fit. The resize destroys the line that l refers
    // to, so nothing may touch l before the break.
    if (style.verticalOverflow == VerticalOverflow::Truncate && li > 0 && baseline + l.descent < rect.y - eps) {
      out.lines.resize(li);
      ranges.resize(li);
      out.overflowsHeight = true;
      break;
    }
    bottom = baseline + l.descent;
    // The width leaves out trailing spaces, so they do not shift centred or right-aligned text.
    l.left = h == 0 ? rect.x : h == 1 ? rect.x + (rect.width - l.width) / 2 : rect.xMax() - l.width;
    l.firstGlyph = static_cast<int>(out.glyphs.size());
    float x = l.left;
    for (std::size_t k = ranges[li].begin; k < ranges[li].end; ++k) {
      LaidGlyph g = m[k].g;
      g.x = x;
      g.baseline = baseline;
      g.line = static_cast<int>(li);
      x += g.advance;
      out.glyphs.push_back(std::move(g));
    }
    l.endGlyph = static_cast<int>(out.glyphs.size());
  }
  // The edges start out swapped so that the first line sets both.
  float left = rect.xMax(), right = rect.x;
  for (auto& l : out.lines) {
    left = std::min(left, l.left);
    right = std::max(right, l.left + l.width);
  }
  if (out.lines.empty() || widest == 0) left = right = rect.x;
  out.bounds = {left, bottom, std::max(0.0f, right - left), top - bottom};
  out.overflowsWidth = out.overflowsWidth || widest > rect.width + eps;
  // The block height was summed before truncation, so it reports the overflow even when the
  // surplus lines are gone.
  out.overflowsHeight = out.overflowsHeight || blockHeight > rect.height + eps;
  return out;
}

}  // namespace engine::ui
