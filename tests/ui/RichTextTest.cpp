/*
 * Follows tagged text from parsing to placed glyphs. The parser tests check the items, sizes and
 * colours that tags produce and need no font. The layout tests check line breaks, line heights and
 * alignment, and are skipped when the Noto CJK fonts are not installed. Expected sizes and widths
 * there come from the font's own metrics or from the rectangle, so they do not depend on exact
 * glyph shapes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A compact picture of the items: characters as themselves, pictures as [name:index], breaks as |,
// each size change as {size}.
std::string describe(const std::vector<RichItem>& items) {
  std::string out;
  // No item has this size, so the first one always writes its size.
  float size = -1;
  for (auto& it : items) {
    if (it.size != size) {
      size = it.size;
      out.append("{").append(std::to_string(static_cast<int>(size))).append("}");
    }
    switch (it.kind) {
      case RichItem::Kind::Char: appendUtf8(out, it.cp); break;
      case RichItem::Kind::Sprite: out.append("[").append(it.sprite).append(":").append(std::to_string(it.spriteIndex)).append("]"); break;
      case RichItem::Kind::Break: out += "|"; break;
    }
  }
  return out;
}

TEST(RichText, TagsPicturesSizesAndBreaks) {
  struct Case {
    const char* text;
    const char* items;
  };
  // The base size is 36. A percentage is taken from the size around it: inside size 20, 50% gives
  // 10, and each closing tag goes back one step, to 20 and then to 36. A known tag with a bad
  // value, such as size=big, is shown as written, just like an unknown tag. In "<<color=red>x" the
  // first bracket is plain text and the second one opens the tag.
  const Case cases[] = {
      // The money label: two inline coins.
      {"<sprite=\"coin01ui\" index=0>:180  <sprite=\"coin02ui\" index=0>:0", "{36}[coin01ui:0]:180  [coin02ui:0]:0"},
      {"<sprite name=\"coin02ui\">x<sprite=\"coin01ui\" index=2>", "{36}[coin02ui:0]x[coin01ui:2]"},
      {"a<size=20>b<size=50%>c</size>d</size>e", "{36}a{20}b{10}c{20}d{36}e"},
      {"<size=48px>大</size>きい", "{48}大{36}きい"},
      {"one\ntwo<br>three", "{36}one|two|three"},
      // Not tags we know: shown as written.
      {"<b>bold</b>", "{36}<b>bold</b>"},
      {"a<size=big>b", "{36}a<size=big>b"},
      {"<sprite=\"\" index=0>", "{36}<sprite=\"\" index=0>"},
      {"1 < 2 > 0", "{36}1 < 2 > 0"},
      {"<<color=red>x", "{36}<x"},
      {"</size></color>z", "{36}z"},  // closing more than was opened changes nothing
  };
  for (auto& c : cases) EXPECT_EQ(describe(parseRichText(c.text, 36, {0, 0, 0, 1})), c.items) << c.text;

  // Without rich text every character stands for itself.
  EXPECT_EQ(describe(parseRichText("<size=9>a", 36, {0, 0, 0, 1}, false)), "{36}<size=9>a");
}

TEST(RichText, ColoursNestAndUnwind) {
  // Tags make no items, so five letters give five. Hex 80 is 128, hence the alpha of 128/255.
  // Closing cyan returns to the half-transparent red around it, and only the second closing tag
  // brings back the base colour.
  auto items = parseRichText("a<color=#FF000080>b<color=cyan>c</color>d</color>e", 10, {0, 0, 0, 1});
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0].color, (Color{0, 0, 0, 1}));
  EXPECT_NEAR(items[1].color.r, 1, 1e-6f);
  EXPECT_NEAR(items[1].color.a, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(items[2].color, (Color{0, 1, 1, 1}));
  EXPECT_NEAR(items[3].color.a, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(items[4].color, (Color{0, 0, 0, 1}));
  Color c;
  EXPECT_TRUE(parseColor("#fff", c));
  EXPECT_EQ(c, (Color{1, 1, 1, 1}));
  // Refused are a wrong number of digits, digits that are not hexadecimal and an unknown colour
  // name.
  EXPECT_FALSE(parseColor("#ff", c));
  EXPECT_FALSE(parseColor("#gggggg", c));
  EXPECT_FALSE(parseColor("puce", c));
}

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font = Font::find("Noto Sans CJK JP");
    // Skipping in SetUp also keeps the test body from running.
    if (!font->valid()) GTEST_SKIP() << "the Japanese font (fonts-noto-cjk) is not installed";
    // The style is given the bare pointer, so the font member holds the shared ownership for as
    // long as the test runs.
    style.font = font.get();
    style.size = 40;
  }
  // Rebuilds the text of each line from its glyph range, where endGlyph is one past the last.
  // Spaces at the end are dropped, so the expected strings need not say on which side of a break
  // the space went.
  std::vector<std::string> lines(const TextLayout& l) {
    std::vector<std::string> out;
    for (auto& line : l.lines) {
      std::string s;
      for (int g = line.firstGlyph; g < line.endGlyph; ++g) {
        const auto& gl = l.glyphs[g];
        if (gl.picture) {
          s += "[" + gl.pictureName + "]";
        } else {
          appendUtf8(s, gl.cp);
        }
      }
      while (!s.empty() && s.back() == ' ') s.pop_back();
      out.push_back(s);
    }
    return out;
  }
  std::shared_ptr<Font> font;
  TextStyle style;
};

TEST_F(TextLayoutTest, InlinePicturesTakeTheSizeAndProportionsOfTheirText) {
  // Stands in for the real picture sizes. A picture becomes as high as its text and keeps its
  // proportions: "wide" is 128 by 64, so at size 80 it is 80 high and 160 wide.
  style.pictureSize = [](const std::string& name, int) { return name == "wide" ? Vec2(128, 64) : Vec2(64, 64); };
  auto l = layoutText("<sprite=\"coin01ui\" index=0>:1<size=80><sprite=\"wide\" index=0></size>", style, {0, 0, 1000, 200});
  ASSERT_EQ(l.glyphs.size(), 4u);
  EXPECT_TRUE(l.glyphs[0].picture);
  EXPECT_FLOAT_EQ(l.glyphs[0].height, 40);
  EXPECT_FLOAT_EQ(l.glyphs[0].width, 40);
  EXPECT_TRUE(l.glyphs[3].picture);
  EXPECT_FLOAT_EQ(l.glyphs[3].height, 80);
  EXPECT_FLOAT_EQ(l.glyphs[3].width, 160);
  // Pen positions grow by each advance, and the bigger picture makes the line taller.
  EXPECT_GT(l.glyphs[1].x, l.glyphs[0].x + 40);
  EXPECT_NEAR(l.lines[0].ascent, font->ascender() * 80, 1e-3f);
}

TEST_F(TextLayoutTest, SizeTagsSetLineHeights) {
  auto small = layoutText("a\nb", style, {0, 0, 500, 500});
  auto big = layoutText("a\n<size=80>b</size>", style, {0, 0, 500, 500});
  ASSERT_EQ(small.lines.size(), 2u);
  ASSERT_EQ(big.lines.size(), 2u);
  float gapSmall = small.lines[0].baseline - small.lines[1].baseline;
  float gapBig = big.lines[0].baseline - big.lines[1].baseline;
  // Baselines lie apart by the upper line's descent plus the lower line's ascent; the descender is
  // negative, hence the minus. Doubling only the lower line to 80 adds one more ascent at size 40
  // to the gap, and the total height becomes that of 40 + 80 = 120.
  EXPECT_NEAR(gapSmall, (font->ascender() - font->descender()) * 40, 1e-3f);
  EXPECT_NEAR(gapBig - gapSmall, font->ascender() * 40, 1e-3f);
  EXPECT_NEAR(big.preferredHeight, (font->ascender() - font->descender()) * 120, 1e-2f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBetweenJapaneseCharactersButNotBeforeClosingMarks) {
  // English breaks between words only.
  float em = font->glyph(U'n').advance * 40;
  // The width has room for about ten letters: "name your" fits, and "penguin" moves down whole.
  auto en = layoutText("name your penguin", style, {0, 0, em * 10.5f, 500});
  EXPECT_EQ(lines(en), (std::vector<std::string>{"name your", "penguin"}));
  EXPECT_FALSE(en.overflowsWidth);

  // Japanese breaks anywhere except before 。 and small kana.
  float jw = font->glyph(U'あ').advance * 40;
  // Thirteen of the fourteen characters would fit, but then 。 would start the second line, so ね
  // goes down with it and twelve remain.
  auto ja = layoutText("ペンギンのなまえをきめてね。", style, {0, 0, jw * 13.5f, 500});
  EXPECT_EQ(lines(ja), (std::vector<std::string>{"ペンギンのなまえをきめて", "ね。"}));
  // Seven would fit, but the small っ may not start a line, so き moves down with it and six remain.
  auto small = layoutText("あいうえおかきっと", style, {0, 0, jw * 7.5f, 500});
  EXPECT_EQ(lines(small), (std::vector<std::string>{"あいうえおか", "きっと"}));

  // A word longer than the line is cut where it must be.
  auto longWord = layoutText("abcdefghij", style, {0, 0, em * 4, 500});
  EXPECT_GE(longWord.lines.size(), 3u);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheRectangle) {
  // The rectangle spans 100 to 500 across and 100 to 400 upwards, so upper alignment touches yMax
  // and lower alignment touches y.
  Rect r{100, 100, 400, 300};
  style.alignment = TextAnchor::MiddleCenter;
  auto c = layoutText("ok", style, r);
  EXPECT_NEAR(c.bounds.center().x, r.center().x, 0.01f);
  EXPECT_NEAR(c.bounds.center().y, r.center().y, 0.01f);
  style.alignment = TextAnchor::LowerRight;
  auto lr = layoutText("ok", style, r);
  EXPECT_NEAR(lr.bounds.xMax(), r.xMax(), 0.01f);
  EXPECT_NEAR(lr.bounds.y, r.y, 0.01f);
  style.alignment = TextAnchor::UpperLeft;
  auto ul = layoutText("ok", style, r);
  EXPECT_NEAR(ul.bounds.x, r.x, 0.01f);
  EXPECT_NEAR(ul.bounds.yMax(), r.yMax(), 0.01f);
}

TEST(Fonts, ChineseAndJapaneseFontsAreFoundAndCoverTheirScripts) {
  auto jp = Font::find("Noto Sans CJK JP");
  auto ch = Font::find("Noto Sans CJK SC");
  if (!jp->valid() || !ch->valid()) GTEST_SKIP() << "fonts-noto-cjk is not installed";
  EXPECT_NE(jp->family().find("JP"), std::string::npos) << jp->family();
  EXPECT_NE(ch->family().find("SC"), std::string::npos) << ch->family();
  for (char32_t cp : {U'A', U'ぺ', U'漢', U'这', U'！'}) {
    // Glyph index 0 is the font's "missing glyph", so any other index means the character is
    // covered.
    EXPECT_NE(jp->glyph(cp).index, 0u) << static_cast<unsigned>(cp);
    EXPECT_NE(ch->glyph(cp).index, 0u) << static_cast<unsigned>(cp);
  }
  EXPECT_EQ(Font::find("Noto Sans CJK JP").get(), jp.get());  // cached
}

}  // namespace
