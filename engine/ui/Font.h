#pragma once
// Fonts found through fontconfig and read with FreeType. Text is laid out with the font's unhinted
// metrics (in ems, independent of the drawn size) and rasterised at the pixel size it is drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::ui {

// One face of one font file.
class FontFace {
 public:
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& family() const { return family_; }
  const std::string& file() const { return file_; }
  unsigned glyphIndex(char32_t cp) const;
  float advance(unsigned glyph);  // ems
  float ascender() const { return ascender_; }    // ems above the baseline
  float descender() const { return descender_; }  // ems below the baseline (negative)

  // A glyph's coverage at a pixel size: rows from the top; left and top place the bitmap relative to
  // the pen position on the baseline (y up).
  struct Bitmap {
    int width = 0, height = 0, left = 0, top = 0;
    std::vector<std::uint8_t> coverage;
  };
  Bitmap render(unsigned glyph, int pixelSize);

 private:
  friend class FontLibrary;
  FontFace() = default;
  void* face_ = nullptr;  // FT_Face
  std::string family_, file_;
  float unitsPerEm_ = 1000;
  float ascender_ = 0.8f, descender_ = -0.2f;
  std::unordered_map<unsigned, float> advances_;
};

// A font asked for by a fontconfig pattern ("Noto Sans CJK JP", "sans-serif:lang=zh-cn"), with
// fallback to other installed fonts for characters it lacks.
class Font {
 public:
  // Cached by pattern. A font that cannot be found at all logs one error and yields an empty font that
  // lays out nothing.
  static std::shared_ptr<Font> find(const std::string& pattern);
  static std::shared_ptr<Font> defaultFont();
  static void setDefaultPattern(const std::string& pattern);

  const std::string& pattern() const { return pattern_; }
  bool valid() const { return primary_ != nullptr; }
  std::string family() const;  // the family fontconfig found

  struct Glyph {
    FontFace* face = nullptr;
    unsigned index = 0;
    float advance = 0;  // ems
  };
  Glyph glyph(char32_t cp);
  float ascender() const;
  float descender() const;
  float lineHeight() const { return ascender() - descender(); }

 private:
  friend class FontLibrary;
  std::string pattern_;
  FontFace* primary_ = nullptr;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace engine::ui
