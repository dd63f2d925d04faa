/*
 * Gathers a frame's interface quads and draws them with one vertex upload and one draw call per
 * batch. Between beginFrame() and endFrame(), the lookups turn pictures, pixel buffers and glyphs
 * into cached textures, and addQuad() appends vertices to the current batch or opens another.
 * Picture rasters and atlas pages are dropped in beginFrame(), before quads of the new frame refer
 * to them. Colours are premultiplied by alpha all the way to the blend function. Without a linked
 * shader program, endFrame() draws nothing.
 */
#include "engine/ui/UiRenderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

namespace {

constexpr int kPageSize = 1024;
// A page holds one byte per texel, so six pages take 6 MiB of texture data.
constexpr std::size_t kMaxPages = 6;
// A 1024 x 1024 raster takes 4 MiB, so 32 of them fill the budget. It is enforced in beginFrame(),
// so one frame may go beyond it.
constexpr std::size_t kPictureBudget = 128u << 20;  // bytes of cached picture rasters

// Positions are in pixels with the origin at the lower left; on a screen 800 wide, x = 200 becomes
// -0.5 in clip space.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

// Each branch must yield premultiplied colour, since vColor already is. Mode 2 reads glyph
// coverage from the red channel, mode 1 multiplies a straight-alpha texel by its alpha first, and
// mode 0 takes it as it is. The numbers must agree with the choice in endFrame().
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uMode;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTex, vUv);
  if (uMode == 2) fragColor = vColor * t.r;
  else if (uMode == 1) fragColor = vColor * vec4(t.rgb * t.a, t.a);
  else fragColor = vColor * t;
}
)";

// Returns 0 after logging the failure, with the shader object already deleted.
unsigned compile(GLenum kind, const char* src) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::error(std::string("interface shader does not compile: ") + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

unsigned makeTexture(GLint internal, int w, int h, GLenum format, const void* data) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  // Rows are tightly packed. With GL's default alignment of 4, a one-byte-per-texel image whose
  // width is not a multiple of 4 would be read askew.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, GL_UNSIGNED_BYTE, data);
  // There are no mipmaps, and GL's default minifying filter needs them, so without this line the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Clamping keeps filtering at one edge from picking up texels of the opposite edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

void deleteTexture(unsigned t) {
  if (t) {
    GLuint id = t;
    glDeleteTextures(1, &id);
  }
}

}  // namespace

UiRenderer::UiRenderer() : context_(SDL_GL_GetCurrentContext()) {
  if (!context_) return;
  unsigned vs = compile(GL_VERTEX_SHADER, kVertex), fs = compile(GL_FRAGMENT_SHADER, kFragment);
  if (!vs || !fs) return;
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // GL keeps an attached shader until its program goes, so the program still owns both after these
  // calls.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    Log::error("interface shader does not link");
    glDeleteProgram(p);
    return;
  }
  // Set only after a successful link, because endFrame() takes a non-zero program as the sign that
  // it can draw.
  program_ = p;
  screenLoc_ = glGetUniformLocation(p, "uScreen");
  modeLoc_ = glGetUniformLocation(p, "uMode");
  texLoc_ = glGetUniformLocation(p, "uTex");
  GLuint vao = 0, vbo = 0;
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  vao_ = vao;
  vbo_ = vbo;
  // The vertex array records the attribute layout together with the buffer bound at each pointer
  // call, so both must be bound first. The indices 0, 1 and 2 match the locations in the vertex
  // shader.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
  glBindVertexArray(0);
  // A white texel leaves the vertex colour unchanged, so plain rectangles use the same shader and
  // batches as pictures.
  const std::uint8_t px[4] = {255, 255, 255, 255};
  white_ = makeTexture(GL_RGBA8, 1, 1, GL_RGBA, px);
}

// Texture and buffer names are plain numbers within a context; deleting them under another one
// could hit unrelated objects.
UiRenderer::~UiRenderer() {
  // GL objects belong to the context they were made in; if it is gone, so are they.
  if (!context_ || SDL_GL_GetCurrentContext() != context_) return;
  for (auto& [k, e] : pictures_) deleteTexture(e.texture);
  for (auto& [k, e] : pixelTextures_) deleteTexture(e.texture);
  for (auto& p : pages_) deleteTexture(p.texture);
  deleteTexture(white_);
  if (vbo_) {
    GLuint b = vbo_;
    glDeleteBuffers(1, &b);
  }
  if (vao_) {
    GLuint a = vao_;
    glDeleteVertexArrays(1, &a);
  }
  if (program_) glDeleteProgram(program_);
}

TextureHandle UiRenderer::picture(const SvgDocument& doc, Vec2 pixelSize) {
  // Sizes are rounded before they enter the key, so widths of 99.6 and 100.3 share one raster of
  // 100. The clamp also turns a zero or negative size into one pixel.
  int w = std::clamp(static_cast<int>(std::lround(pixelSize.x)), 1, 4096);
  int h = std::clamp(static_cast<int>(std::lround(pixelSize.y)), 1, 4096);
  // The path stands for the document, so another SvgDocument with the same path and size reuses
  // the raster.
  auto key = std::make_tuple(doc.path(), w, h);
  auto it = pictures_.find(key);
  if (it == pictures_.end()) {
    auto data = doc.rasterize(w, h);
    PictureEntry e;
    e.texture = makeTexture(GL_RGBA8, w, h, GL_RGBA, data.data());
    e.bytes = data.size();
    pictureBytes_ += e.bytes;
    ++stats_.pictureRasters;
    it = pictures_.emplace(key, e).first;
  }
  // Hits refresh the stamp as well; eviction in beginFrame() goes by it.
  it->second.lastUsed = frame_;
  return {it->second.texture, TextureMode::Premultiplied};
}

TextureHandle UiRenderer::pixels(const std::shared_ptr<const Pixels>& source) {
  if (!source) return white();
  const Pixels& px = *source;
  // A new entry has no texture yet, which sends it through the upload below.
  auto& e = pixelTextures_[&px];
  // The same address may be a new picture once the old one is freed.
  bool same = !e.source.owner_before(source) && !source.owner_before(e.source) && !e.source.expired();
  // Two owners of which neither orders before the other share one control block, which the address
  // alone cannot prove. The entry holds its source weakly, so the cache does not keep the pixels
  // alive. Whoever changes pixels in place must change the version, or the old texture stays in
  // use.
  if (!e.texture || e.version != px.version || !same) {
    e.source = source;
    deleteTexture(e.texture);
    e.texture = 0;
    // A buffer too short for its dimensions gets no texture and is drawn as white. The cast comes
    // first so that the product is computed in std::size_t rather than int.
    if (px.width > 0 && px.height > 0 && px.rgba.size() >= static_cast<std::size_t>(px.width) * px.height * 4) {
      // Premultiplied on upload so that filtering does not bleed dark fringes.
      std::vector<std::uint8_t> pre(px.rgba.begin(), px.rgba.begin() + static_cast<std::ptrdiff_t>(px.width) * px.height * 4);
      for (std::size_t i = 0; i < pre.size(); i += 4) {
        unsigned a = pre[i + 3];
        // Adding 127 rounds to nearest: 200 at alpha 128 becomes 25727 / 255 = 100. Full alpha
        // leaves a value unchanged.
        for (int k = 0; k < 3; ++k) pre[i + k] = static_cast<std::uint8_t>((pre[i + k] * a + 127) / 255);
      }
      e.texture = makeTexture(GL_RGBA8, px.width, px.height, GL_RGBA, pre.data());
    }
    e.version = px.version;
  }
  e.lastUsed = frame_;
  return e.texture ? TextureHandle{e.texture, TextureMode::Premultiplied} : white();
}

// Pages and glyph entries must go together, because the entries name page textures. It also ends
// the life of pointers returned by glyph(), so no pending quad may still use them.
void UiRenderer::resetAtlas() {
  for (auto& p : pages_) deleteTexture(p.texture);
  pages_.clear();
  glyphs_.clear();
  atlasFull_ = false;
}

// Packs boxes into shelves: side by side until the row is full, then a new shelf above the tallest
// box of the last one. With the cursor at 1000, a box 30 wide would end at 1030, past 1024, so it
// starts the next shelf. Pages are tried in order, and a new one is made when none has room.
bool UiRenderer::place(int w, int h, int& page, int& x, int& y) {
  if (w > kPageSize || h > kPageSize) return false;
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    Page& p = pages_[i];
    if (p.cursorX + w > kPageSize) {
      p.shelfY += p.shelfHeight;
      p.shelfHeight = 0;
      p.cursorX = 0;
    }
    if (p.shelfY + h > kPageSize) continue;
    page = static_cast<int>(i);
    x = p.cursorX;
    y = p.shelfY;
    p.cursorX += w;
    p.shelfHeight = std::max(p.shelfHeight, h);
    return true;
  }
  if (pages_.size() >= kMaxPages) {
    // Only a flag is set, since quads already queued may use the pages; beginFrame() does the
    // reset.
    atlasFull_ = true;
    return false;
  }
  // GL leaves a texture's contents undefined without data, and filtering can reach the gaps
  // between glyphs, so the page starts with zero coverage.
  std::vector<std::uint8_t> zero(static_cast<std::size_t>(kPageSize) * kPageSize, 0);
  Page p;
  p.texture = makeTexture(GL_R8, kPageSize, kPageSize, GL_RED, zero.data());
  pages_.push_back(p);
  ++stats_.atlasPages;
  // The size test at the top ensures that the box fits an empty page, so this call does not
  // recurse again.
  return place(w, h, page, x, y);
}

// Returns null when the atlas has no room. Nothing is cached then, so a later call tries again. A
// glyph without ink is cached with zero size and no texture, and callers must test for that before
// drawing.
const AtlasGlyph* UiRenderer::glyph(FontFace& face, unsigned index, int pixelSize) {
  auto key = std::make_tuple(&face, index, pixelSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  auto bm = face.render(index, pixelSize);
  ++stats_.glyphRasters;
  AtlasGlyph g;
  g.width = bm.width;
  g.height = bm.height;
  g.left = bm.left;
  g.top = bm.top;
  if (bm.width > 0 && bm.height > 0) {
    int page = 0, x = 0, y = 0;
    // One pixel of space keeps neighbours from bleeding into each other under filtering.
    if (!place(bm.width + 1, bm.height + 1, page, x, y)) return nullptr;
    glBindTexture(GL_TEXTURE_2D, pages_[page].texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, bm.width, bm.height, GL_RED, GL_UNSIGNED_BYTE, bm.coverage.data());
    g.texture = {pages_[page].texture, TextureMode::Coverage};
    // The texture coordinates leave out the spare pixel: a bitmap 8 wide at x = 10 spans 10/1024
    // to 18/1024, and its neighbour starts at 19.
    g.u0 = static_cast<float>(x) / kPageSize;
    g.v0 = static_cast<float>(y) / kPageSize;
    g.u1 = static_cast<float>(x + bm.width) / kPageSize;
    g.v1 = static_cast<float>(y + bm.height) / kPageSize;
  }
  return &glyphs_.emplace(key, g).first->second;
}

void UiRenderer::beginFrame(Vec2 screen) {
  ++frame_;
  // At least one pixel each way, as the vertex shader divides by the screen size.
  screen_ = {std::max(1.0f, screen.x), std::max(1.0f, screen.y)};
  vertices_.clear();
  batches_.clear();
  stats_.quads = stats_.batches = 0;
  // A full atlas starts over between frames; glyphs handed out during a frame stay valid in it.
  if (atlasFull_) resetAtlas();
  // Pictures not drawn for a while go first when the budget is exceeded.
  while (pictureBytes_ > kPictureBudget && !pictures_.empty()) {
    auto oldest = std::min_element(pictures_.begin(), pictures_.end(),
                                   [](auto& a, auto& b) { return a.second.lastUsed < b.second.lastUsed; });
    // The size must be subtracted before the erase, which invalidates the iterator.
    pictureBytes_ -= oldest->second.bytes;
    deleteTexture(oldest->second.texture);
    pictures_.erase(oldest);
  }
  for (auto it = pixelTextures_.begin(); it != pixelTextures_.end();) {
    // Pixel textures have no byte budget; they go after more than 120 frames without use, about
    // two seconds at 60 frames per second. This also clears entries whose source has been freed.
    if (frame_ - it->second.lastUsed > 120) {
      deleteTexture(it->second.texture);
      it = pixelTextures_.erase(it);
    } else {
      ++it;
    }
  }
}

void UiRenderer::addQuad(TextureHandle texture, const Vec2 c[4], Vec4 uv, const Color& color,
                         const std::optional<Rect>& clip) {
  if (color.a <= 0) return;
  if (clip && clip->empty()) return;
  float a = std::clamp(color.a, 0.0f, 1.0f);
  // Premultiplied here once per quad: (1, 0.5, 0) at alpha 0.5 becomes (0.5, 0.25, 0, 0.5).
  float r = color.r * a, g = color.g * a, b = color.b * a;
  // The corners go round the quad, with uv.xy at the first and uv.zw at the one opposite.
  Vertex v[4] = {{c[0].x, c[0].y, uv.x, uv.y, r, g, b, a},
                 {c[1].x, c[1].y, uv.z, uv.y, r, g, b, a},
                 {c[2].x, c[2].y, uv.z, uv.w, r, g, b, a},
                 {c[3].x, c[3].y, uv.x, uv.w, r, g, b, a}};
  // Only the last batch is considered. Joining an earlier one with the same texture would draw
  // this quad beneath quads added in between.
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().clip != clip)
    batches_.push_back({texture, clip, vertices_.size(), 0});
  // Two triangles share the diagonal from corner 0 to corner 2, so a quad takes six vertices.
  for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(v[i]);
  batches_.back().count += 6;
  ++stats_.quads;
}

void UiRenderer::endFrame() {
  if (!program_ || vertices_.empty()) return;
  // The scene's own drawing shares this context, so the state read here is put back at the end.
  GLboolean blend = glIsEnabled(GL_BLEND), depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE),
            scissor = glIsEnabled(GL_SCISSOR_TEST);
  GLint srcRgb = 0, dstRgb = 0, srcA = 0, dstA = 0, program = 0, vao = 0;
  glGetIntegerv(GL_BLEND_SRC_RGB, &srcRgb);
  glGetIntegerv(GL_BLEND_DST_RGB, &dstRgb);
  glGetIntegerv(GL_BLEND_SRC_ALPHA, &srcA);
  glGetIntegerv(GL_BLEND_DST_ALPHA, &dstA);
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);

  glViewport(0, 0, static_cast<GLsizei>(screen_.x), static_cast<GLsizei>(screen_.y));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // With premultiplied colour the source is added as it is and the background is scaled by one
  // minus alpha.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform2f(screenLoc_, screen_.x, screen_.y);
  glUniform1i(texLoc_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  for (const Batch& b : batches_) {
    if (b.clip) {
      glEnable(GL_SCISSOR_TEST);
      // The clip is widened to whole pixels so that partly covered ones stay: 10.4 to 15.6 becomes
      // 10 to 16. Negative sizes are a GL error, hence the limit at zero. Scissor coordinates
      // start at the lower left, as the quads do.
      int x0 = static_cast<int>(std::floor(b.clip->x)), y0 = static_cast<int>(std::floor(b.clip->y));
      int x1 = static_cast<int>(std::ceil(b.clip->xMax())), y1 = static_cast<int>(std::ceil(b.clip->yMax()));
      glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glUniform1i(modeLoc_, b.texture.mode == TextureMode::Coverage ? 2 : b.texture.mode == TextureMode::Straight ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, b.texture.id);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
  }
  stats_.batches = batches_.size();

  glBindVertexArray(static_cast<GLuint>(vao));
  glUseProgram(static_cast<GLuint>(program));
  // Colour and alpha factors were read separately, so they need the separate call to be restored.
  glBlendFuncSeparate(static_cast<GLenum>(srcRgb), static_cast<GLenum>(dstRgb), static_cast<GLenum>(srcA), static_cast<GLenum>(dstA));
  if (!blend) glDisable(GL_BLEND);
  if (depth) glEnable(GL_DEPTH_TEST);
  if (cull) glEnable(GL_CULL_FACE);
  if (scissor) {
    glEnable(GL_SCISSOR_TEST);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
}

}  // namespace engine::ui
