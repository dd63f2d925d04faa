#pragma once
// Draws the interface with its own GL 3.3 core code: textured quads with premultiplied alpha, batched
// by texture and clip. Pictures are rasterised at the size they are drawn and cached; glyphs are
// rasterised on demand into atlas pages. Everything here needs the window's GL context.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/ui/DrawContext.h"

namespace engine::ui {

class FontFace;
class SvgDocument;
struct Pixels;

struct AtlasGlyph {
  TextureHandle texture;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 is the bitmap's top row
  int width = 0, height = 0, left = 0, top = 0;
};

class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool ready() const { return program_ != 0; }

  TextureHandle white() const { return {white_, TextureMode::Premultiplied}; }
  TextureHandle picture(const SvgDocument& doc, Vec2 pixelSize);
  TextureHandle pixels(const std::shared_ptr<const Pixels>& pixels);
  const AtlasGlyph* glyph(FontFace& face, unsigned index, int pixelSize);

  void beginFrame(Vec2 screen);
  void addQuad(TextureHandle texture, const Vec2 corners[4], Vec4 uv, const Color& color, const std::optional<Rect>& clip);
  // Draws the quads added since beginFrame into the current framebuffer.
  void endFrame();

  struct Stats {
    std::size_t quads = 0, batches = 0, pictureRasters = 0, glyphRasters = 0, atlasPages = 0;
  };
  const Stats& stats() const { return stats_; }

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };
  struct Batch {
    TextureHandle texture;
    std::optional<Rect> clip;
    std::size_t first, count;
  };
  struct PictureEntry {
    unsigned texture = 0;
    std::size_t bytes = 0;
    std::int64_t lastUsed = 0;
  };
  struct PixelsEntry {
    std::weak_ptr<const Pixels> source;
    unsigned texture = 0;
    std::uint64_t version = 0;
    std::int64_t lastUsed = 0;
  };
  struct Page {
    unsigned texture = 0;
    int shelfY = 0, shelfHeight = 0, cursorX = 0;
  };
  void resetAtlas();
  bool place(int w, int h, int& page, int& x, int& y);

  unsigned program_ = 0, vao_ = 0, vbo_ = 0, white_ = 0;
  int screenLoc_ = -1, modeLoc_ = -1, texLoc_ = -1;
  Vec2 screen_{1, 1};
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::map<std::tuple<std::string, int, int>, PictureEntry> pictures_;  // by resource path and size
  std::size_t pictureBytes_ = 0;
  std::unordered_map<const Pixels*, PixelsEntry> pixelTextures_;
  std::vector<Page> pages_;
  std::map<std::tuple<const FontFace*, unsigned, int>, AtlasGlyph> glyphs_;
  bool atlasFull_ = false;
  std::int64_t frame_ = 0;
  Stats stats_;
  void* context_ = nullptr;
};

}  // namespace engine::ui
