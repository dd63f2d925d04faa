/*
 * Finds fonts through fontconfig, opens them with FreeType, and measures and rasterises their
 * glyphs. Font::find hands out one shared Font per pattern; Font::glyph picks the face and index
 * for a character, and that FontFace then supplies advances and bitmaps. The FontLibrary singleton
 * owns the faces, while fonts and glyphs hold plain pointers to them, which end with the library.
 * Lookups are cached at each level, failures included.
 */
#include "engine/ui/Font.h"

#include <fontconfig/fontconfig.h>
#include <freetype/freetype.h>

#include <algorithm>
#include <map>

#include "engine/core/Log.h"

namespace engine::ui {

// The process's FreeType library, its faces and the fonts asked for. Main thread only.
class FontLibrary {
 public:
  static FontLibrary& instance() {
    static FontLibrary lib;
    return lib;
  }
  ~FontLibrary() {
    fonts_.clear();
    // Faces must be closed before FT_Done_FreeType, which frees the ones still open; left to the
    // member destructors, they would be closed a second time afterwards.
    faces_.clear();
    if (ft_) FT_Done_FreeType(ft_);
    // fontconfig stays up: the SVG renderer's text shares it within the process, and finalising it under
    // that renderer aborts the program at exit. Its caches stay reachable from its own globals.
  }

  std::shared_ptr<Font> find(const std::string& pattern) {
    if (auto it = fonts_.find(pattern); it != fonts_.end()) return it->second;
    auto font = std::make_shared<Font>();
    font->pattern_ = pattern;
    // Zero means no particular character is required, so the best match is taken as it is.
    font->primary_ = match(pattern, 0);
    if (!font->primary_) Log::error("font not found: \"" + pattern + "\" (is fonts-noto-cjk installed?)");
    // An empty font is stored as well, so a missing pattern logs its error just once.
    fonts_[pattern] = font;
    return font;
  }

  // A face that has the character, for characters the font itself lacks.
  FontFace* fallbackFor(char32_t cp) {
    if (auto it = fallbacks_.find(cp); it != fallbacks_.end()) return it->second;
    FontFace* found = nullptr;
    if (FcPattern* p = FcPatternCreate()) {
      FcCharSet* cs = FcCharSetCreate();
      FcCharSetAddChar(cs, cp);
      FcPatternAddCharSet(p, FC_CHARSET, cs);
      found = matchPattern(p, cp);
      FcCharSetDestroy(cs);
      FcPatternDestroy(p);
    }
    // A null result is remembered too, so a character that no font has costs one search.
    fallbacks_[cp] = found;
    return found;
  }

  // A font that has Japanese, Chinese and Latin letters first; any sans-serif font after it.
  std::string defaultPattern = "Noto Sans CJK JP,sans-serif";

 private:
  FontLibrary() {
    if (FT_Init_FreeType(&ft_) != 0) {
      ft_ = nullptr;
      Log::error("FreeType could not start: no text will be drawn");
    }
    if (!FcInit()) Log::error("fontconfig could not start: no fonts will be found");
  }

  FontFace* match(const std::string& pattern, char32_t needs) {
    FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!p) return nullptr;
    FontFace* f = matchPattern(p, needs);
    FcPatternDestroy(p);
    return f;
  }

  // Both substitutions have to precede FcFontMatch, which needs a completed pattern. It returns
  // the closest font rather than an exact one, so a required character is checked again in the
  // opened face.
  FontFace* matchPattern(FcPattern* p, char32_t needs) {
    if (!ft_) return nullptr;
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult result = FcResultNoMatch;
    FcPattern* m = FcFontMatch(nullptr, p, &result);
    if (!m) return nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    FontFace* face = nullptr;
    if (FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(m, FC_INDEX, 0, &index);
      face = open(reinterpret_cast<const char*>(file), index);
      if (face && needs && face->glyphIndex(needs) == 0) face = nullptr;
    }
    // file points into m, so m may go only after open has used the path.
    FcPatternDestroy(m);
    return face;
  }

  FontFace* open(const std::string& file, int index) {
    // One file can hold several faces, so the index is part of the key: face 2 of "a.ttc" is
    // stored as "a.ttc#2".
    std::string key = file + "#" + std::to_string(index);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();
    FT_Face ftFace = nullptr;
    if (FT_New_Face(ft_, file.c_str(), index, &ftFace) != 0) {
      Log::error("font file unreadable: " + file);
      // Remembers the failure, so the file is neither tried nor reported again.
      faces_[key] = nullptr;
      return nullptr;
    }
    std::unique_ptr<FontFace> face(new FontFace());
    face->face_ = ftFace;
    face->file_ = file;
    face->family_ = ftFace->family_name ? ftFace->family_name : "";
    // Without a positive em size the face keeps its default metrics. Otherwise font units become
    // ems: an ascender of 880 at 1000 units per em gives 0.88.
    if (ftFace->units_per_EM > 0) {
      face->unitsPerEm_ = ftFace->units_per_EM;
      face->ascender_ = static_cast<float>(ftFace->ascender) / face->unitsPerEm_;
      face->descender_ = static_cast<float>(ftFace->descender) / face->unitsPerEm_;
    }
    FontFace* raw = face.get();
    faces_[key] = std::move(face);
    return raw;
  }

  friend class FontFace;
  FT_Library ft_ = nullptr;
  std::map<std::string, std::unique_ptr<FontFace>> faces_;
  std::map<std::string, std::shared_ptr<Font>> fonts_;
  std::unordered_map<char32_t, FontFace*> fallbacks_;
};

FontFace::~FontFace() {
  if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
}

// Gives 0 when the face lacks the character, which the fallback search depends on.
unsigned FontFace::glyphIndex(char32_t cp) const { return FT_Get_Char_Index(static_cast<FT_Face>(face_), cp); }

float FontFace::advance(unsigned glyph) {
  if (auto it = advances_.find(glyph); it != advances_.end()) return it->second;
  auto* f = static_cast<FT_Face>(face_);
  float a = 0;
  // Unscaled loading yields font units, so the advance does not depend on the pixel size render
  // last set on the face. A glyph that fails to load counts as 0 wide.
  if (FT_Load_Glyph(f, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
    a = static_cast<float>(f->glyph->advance.x) / unitsPerEm_;
  advances_[glyph] = a;
  return a;
}

// Returns an empty bitmap on failure. Sizes are limited to 1 to 512, so a request for 600 comes
// back drawn at 512 and its width, height and offsets are those of the smaller size.
FontFace::Bitmap FontFace::render(unsigned glyph, int pixelSize) {
  Bitmap b;
  auto* f = static_cast<FT_Face>(face_);
  pixelSize = std::clamp(pixelSize, 1, 512);
  // A width of 0 tells FreeType to use the height for both.
  if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize)) != 0) return b;
  if (FT_Load_Glyph(f, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return b;
  const FT_Bitmap& bm = f->glyph->bitmap;
  if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return b;
  b.width = static_cast<int>(bm.width);
  b.height = static_cast<int>(bm.rows);
  b.left = f->glyph->bitmap_left;
  b.top = f->glyph->bitmap_top;
  // The bitmap belongs to the face's glyph slot, which the next load overwrites, so the pixels are
  // copied out.
  b.coverage.resize(static_cast<std::size_t>(b.width) * b.height);
  for (int y = 0; y < b.height; ++y) {
    // Rows in FreeType's buffer may be padded, so each starts at a multiple of pitch, while the
    // copy is packed at width bytes per row.
    const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
    std::copy(row, row + b.width, b.coverage.begin() + static_cast<std::ptrdiff_t>(y) * b.width);
  }
  return b;
}

std::shared_ptr<Font> Font::find(const std::string& pattern) { return FontLibrary::instance().find(pattern); }

std::shared_ptr<Font> Font::defaultFont() { return find(FontLibrary::instance().defaultPattern); }

// Affects later defaultFont calls only; fonts already handed out keep their faces.
void Font::setDefaultPattern(const std::string& pattern) { FontLibrary::instance().defaultPattern = pattern; }

std::string Font::family() const { return primary_ ? primary_->family() : std::string(); }

Font::Glyph Font::glyph(char32_t cp) {
  if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second;
  Glyph g;
  if (primary_) {
    g.face = primary_;
    g.index = primary_->glyphIndex(cp);
    // Control characters never start a fallback search. If no other font has the character either,
    // the primary face's glyph 0 stays, with its advance.
    if (g.index == 0 && cp >= 0x20) {
      if (FontFace* other = FontLibrary::instance().fallbackFor(cp)) {
        g.face = other;
        g.index = other->glyphIndex(cp);
      }
    }
    g.advance = g.face->advance(g.index);
  }
  glyphs_[cp] = g;
  return g;
}

// Without a face the values match FontFace's defaults and make a line exactly 1 em high.
float Font::ascender() const { return primary_ ? primary_->ascender() : 0.8f; }
float Font::descender() const { return primary_ ? primary_->descender() : -0.2f; }

}  // namespace engine::ui
