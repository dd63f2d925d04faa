/*
 * Keeps the GPU copies of CPU-side meshes, textures and render textures, plus the programs,
 * streaming buffers and frame targets used in drawing. Each lookup finds an entry by the
 * resource's serial, compares versions where contents can change, and creates or uploads only on a
 * mismatch, so the calls are cheap to repeat each frame. Resources that die elsewhere reach the
 * current device through gpu::forget, which only queues them; collectGarbage later does the GL
 * deletes. Everything here needs the GL context to be current, the constructor and destructor
 * included.
 */
#include "engine/render/gl/GlDevice.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/Window.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/ImpostorAtlas.h"

namespace engine {
namespace gpu {

// Serials start at 1 and are not reused, so a new resource can't pick up the GPU entry of a dead
// one whose deletion is still queued. The counter is a plain static, so serials must be taken from
// one thread.
std::uint64_t nextSerial() {
  static std::uint64_t next = 1;
  return next++;
}

// With no current device there is nothing to queue: a device frees all its remaining entries in
// its own destructor.
void forget(Kind kind, std::uint64_t serial) {
  if (auto* d = gl::Device::current()) d->forget(kind, serial);
}

}  // namespace gpu

namespace gl {

namespace {
// Not owned. The destructor clears it if it still points at the dying device.
Device* currentDevice = nullptr;

// Leaves the new texture bound, which frameTarget and the constructor undo afterwards. Empty pixel
// data allocates storage with undefined contents, as frameTarget wants for a colour attachment.
GLuint makeTexture(int w, int h, const std::vector<std::uint8_t>& rgba, bool linear) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.empty() ? nullptr : rgba.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // GL's default minifying filter expects mipmaps, and none are made here; without this line the
  // texture would be incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

// Particle pictures drawn by formula: white, the shape in the alpha.
std::vector<std::uint8_t> particlePicture(int size, bool star) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4, 255);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Samples at pixel centres over a -1..1 square: for size 64 the first column gives -0.984
      // and the last 0.984, so the picture is symmetric.
      float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      float r = std::sqrt(u * u + v * v);
      float a;
      if (star) {
        float core = std::exp(-r * r * 18.0f);
        float rays = std::exp(-v * v * 260.0f - std::fabs(u) * 3.0f) + std::exp(-u * u * 260.0f - std::fabs(v) * 3.0f);
        float glow = std::exp(-r * r * 4.0f) * 0.25f;
        // The last factor falls to zero at r = 1, so the long rays fade out before the edge of the
        // square instead of being cut off by it.
        a = std::clamp(core + rays * 0.9f + glow, 0.0f, 1.0f) * std::clamp(1.0f - r, 0.0f, 1.0f);
      } else {
        // Solid up to r = 0.25, then a smoothstep down to nothing at r = 1. At r = 0.625, t is 0.5
        // and so is the alpha.
        float t = std::clamp((r - 0.25f) / 0.75f, 0.0f, 1.0f);
        a = 1.0f - t * t * (3.0f - 2.0f * t);
      }
      px[(static_cast<std::size_t>(y) * size + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
    }
  }
  return px;
}
}  // namespace

Device* Device::current() { return currentDevice; }
void Device::setCurrent(Device* d) { currentDevice = d; }

// Each VAO records the buffer bound to GL_ARRAY_BUFFER at the moment of glVertexAttribPointer, so
// every buffer must be bound before its pointers are set. The VAOs remember buffer names, not
// stores, so stream can replace the contents later without setting the layout again.
Device::Device(Window& window) : window_(&window) {
  glGenBuffers(1, &instanceVbo_);
  glGenBuffers(1, &cellInstanceVbo_);
  glGenVertexArrays(1, &emptyVao_);

  // Blob shadows: a unit quad with per-instance centre and axes.
  const float corners[8] = {-1, -1, -1, 1, 1, -1, 1, 1};
  glGenVertexArrays(1, &shadowVao_);
  glBindVertexArray(shadowVao_);
  glGenBuffers(1, &shadowQuadVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, shadowQuadVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &shadowInstanceVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, shadowInstanceVbo_);
  // Eight floats per instance make a stride of 32 bytes, with attribute 1 at byte 0 and attribute
  // 2 at byte 16. The divisor of 1 advances them once per quad rather than once per corner. The
  // layout must match shadowVertex.
  for (GLuint i = 0; i < 2; ++i) {
    glEnableVertexAttribArray(1 + i);
    glVertexAttribPointer(1 + i, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(i * 4 * sizeof(float)));
    glVertexAttribDivisor(1 + i, 1);
  }

  // Impostors: the same unit quad with per-instance centre, atlas rectangle and covered part.
  glGenVertexArrays(1, &impostorVao_);
  glBindVertexArray(impostorVao_);
  glBindBuffer(GL_ARRAY_BUFFER, shadowQuadVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &impostorInstanceVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, impostorInstanceVbo_);
  for (GLuint i = 0; i < 3; ++i) {
    glEnableVertexAttribArray(1 + i);
    glVertexAttribPointer(1 + i, 4, GL_FLOAT, GL_FALSE, 12 * sizeof(float), reinterpret_cast<void*>(i * 4 * sizeof(float)));
    glVertexAttribDivisor(1 + i, 1);
  }

  // Sprites and particles: streamed triangles.
  glGenVertexArrays(1, &quadVao_);
  glBindVertexArray(quadVao_);
  glGenBuffers(1, &quadVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  // Nine floats are 36 bytes: position at 0, uv at byte 12, colour at byte 20. This must agree
  // with quadVertex and with whatever fills quadBuffer.
  const GLsizei stride = kQuadFloats * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);

  white_ = makeTexture(1, 1, {255, 255, 255, 255}, false);
  dot_ = makeTexture(64, 64, particlePicture(64, false), true);
  star_ = makeTexture(64, 64, particlePicture(64, true), true);
  glBindTexture(GL_TEXTURE_2D, 0);
}

// The colour texture of a render texture lives in textures_, so the loop over targets_ deletes
// only the framebuffer and its depth buffer.
Device::~Device() {
  for (auto& [s, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [s, t] : textures_) glDeleteTextures(1, &t.name);
  for (auto& [s, t] : targets_) {
    glDeleteFramebuffers(1, &t.fbo);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  }
  for (auto& t : frameTargets_) freeTarget(t);
  // Released explicitly so that their GL objects go together with the rest, before the device
  // stops being current below.
  impostors_.reset();
  programs_.clear();
  GLuint buffers[] = {instanceVbo_, cellInstanceVbo_, impostorInstanceVbo_, shadowQuadVbo_, shadowInstanceVbo_, quadVbo_};
  glDeleteBuffers(6, buffers);
  GLuint vaos[] = {emptyVao_, shadowVao_, impostorVao_, quadVao_};
  glDeleteVertexArrays(4, vaos);
  GLuint texs[] = {white_, dot_, star_};
  glDeleteTextures(3, texs);
  if (currentDevice == this) currentDevice = nullptr;
}

// Clamped to 1 because a window can report a zero size, and GL can't make a complete framebuffer
// of that size.
int Device::drawableWidth() const { return std::max(1, window_->width()); }
int Device::drawableHeight() const { return std::max(1, window_->height()); }

// Makes no GL call, so a resource may be destroyed at any point of a frame without deleting
// something that is still bound or about to be drawn.
void Device::forget(gpu::Kind kind, std::uint64_t serial) { forgotten_.emplace_back(kind, serial); }

// Serials that were never uploaded are in no map and are skipped. References handed out by mesh or
// target for a forgotten serial are dead after this call.
void Device::collectGarbage() {
  auto list = std::move(forgotten_);
  forgotten_.clear();
  for (auto [kind, serial] : list) {
    if (kind == gpu::Kind::Mesh) {
      auto it = meshes_.find(serial);
      if (it == meshes_.end()) continue;
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      meshes_.erase(it);
    } else if (kind == gpu::Kind::Texture) {
      auto it = textures_.find(serial);
      if (it == textures_.end()) continue;
      glDeleteTextures(1, &it->second.name);
      textures_.erase(it);
    } else {
      auto it = targets_.find(serial);
      if (it == targets_.end()) continue;
      glDeleteFramebuffers(1, &it->second.fbo);
      if (it->second.depth) glDeleteRenderbuffers(1, &it->second.depth);
      targets_.erase(it);
    }
  }
}

// Returns the uploaded buffers, refreshing them if the mesh's version has moved on. A new entry
// has version 0, which stands for "not uploaded", so this relies on mesh versions being above 0.
// The reference survives later insertions into the map, but not the erasure of this mesh in
// collectGarbage.
GpuMesh& Device::mesh(const Mesh& m) {
  GpuMesh& g = meshes_[m.serial()];
  if (g.version == m.version()) return g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    // Locations 4 to 12 hold the per-instance data: four model columns, three normal columns,
    // colour and params, 16 + 9 + 4 + 4 = 33 floats. They are only enabled here; their pointers
    // have to be set before drawing, since the instance buffer and offset depend on the batch.
    for (GLuint a = 4; a <= 12; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    // The element buffer binding is part of the VAO, so the branch below gets it back just by
    // binding the VAO. The array buffer binding is not, and has to be bound again for the upload.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  } else {
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices().size() * sizeof(Vertex)), m.vertices().data(),
               GL_STATIC_DRAW);
  std::vector<std::uint32_t> indices;
  // All sub-meshes share one index buffer, and each range starts where the previous indices ended.
  // Sub-meshes of 6 and 9 indices give (0, 6) and (24, 9), the offset being in bytes.
  g.ranges.clear();
  for (int s = 0; s < m.subMeshCount(); ++s) {
    const auto& tri = m.triangles(s);
    g.ranges.emplace_back(indices.size() * sizeof(std::uint32_t), static_cast<GLsizei>(tri.size()));
    indices.insert(indices.end(), tri.begin(), tri.end());
  }
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  // The VAO is unbound first, so that a later element buffer binding elsewhere can't replace the
  // one stored in it.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  g.version = m.version();
  return g;
}

// Returns the GL name without promising a binding: a hit binds nothing, while an upload leaves the
// texture bound on the active unit. Callers have to bind the result themselves and expect that
// unit's binding to change.
GLuint Device::texture(Texture& t) {
  GpuTexture& g = textures_[t.serial()];
  if (g.version == t.version() && g.name) return g.name;
  if (!g.name) glGenTextures(1, &g.name);
  glBindTexture(GL_TEXTURE_2D, g.name);
  const Image& img = t.image();
  if (t.gpuOnly()) {
    // Pixels live on the GPU: allocate once; later versions only change the sampling.
    if (g.version == 0)
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  } else {
    // Rows of an RGB image are tightly packed. At width 5 a row has 15 bytes, but the default
    // alignment of 4 would make GL step 16 and shear the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool rgb = img.channels() == 3;
    glTexImage2D(GL_TEXTURE_2D, 0, rgb ? GL_RGB8 : GL_RGBA8, std::max(1, img.width()), std::max(1, img.height()), 0,
                 rgb ? GL_RGB : GL_RGBA, GL_UNSIGNED_BYTE, img.empty() ? nullptr : img.bytes().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  }
  const GLint filter = t.filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  const GLint wrap = t.wrap() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  g.version = t.version();
  return g.name;
}

// Builds the framebuffer once per render texture. Creating it leaves framebuffer 0 bound, so the
// caller must bind the target after this call, not before.
GpuTarget& Device::target(RenderTexture& rt) {
  GpuTarget& g = targets_[rt.serial()];
  if (g.fbo) return g;
  // The colour attachment is the same GL texture that materials sample, so what is drawn into the
  // target needs no copy to be used as a texture.
  GLuint color = texture(*rt.texture());
  glGenFramebuffers(1, &g.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  if (rt.hasDepth()) {
    glGenRenderbuffers(1, &g.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, rt.width(), rt.height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    reportOnce("render texture " + std::to_string(rt.width()) + "x" + std::to_string(rt.height()) +
               " cannot be drawn into on this GL");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return g;
}

GLuint Device::particleTexture(ParticleShape shape) const { return shape == ParticleShape::Star ? star_ : dot_; }

// Leaves the buffer bound to the target. Zero bytes gives an empty store, and the data pointer is
// then not read.
void Device::stream(GLenum target, GLuint buffer, const void* data, std::size_t bytes) {
  glBindBuffer(target, buffer);
  glBufferData(target, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
  if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Matches on the whole text, so the same failure at another size counts as a new message. Without
// this a fault met on each frame would flood the log.
void Device::reportOnce(const std::string& text) {
  if (std::find(reported_.begin(), reported_.end(), text) != reported_.end()) return;
  reported_.push_back(text);
  Log::error("renderer: " + text);
}

// The key must determine the defines and sources completely, because on a hit they are not looked
// at. Programs sit behind unique_ptr, so their addresses hold while the map grows.
Program& Device::program(const std::string& key, const std::string& defines, const char* common, const char* vs,
                         const char* fs) {
  auto it = programs_.find(key);
  if (it != programs_.end()) return *it->second;
  auto built = Program::build(defines, common, vs, fs);
  auto p = std::make_unique<Program>();
  if (auto* err = std::get_if<std::string>(&built)) {
    // A failed build is still stored, as an empty Program with id 0. The error is thus met once
    // and the slow compile is not repeated on each draw.
    reportOnce("program " + key + " does not build: " + *err);
  } else {
    *p = std::move(std::get<Program>(built));
  }
  return *programs_.emplace(key, std::move(p)).first->second;
}

// Each combination of options is its own program, built on first use. The defines serve as the
// key: standard lighting with a main texture gives "mesh" followed by the LIGHTING 1 and MAIN_TEX
// lines.
Program& Device::meshProgram(int lighting, bool mainTex, bool blendTex, bool snow, bool vertexLit) {
  std::string defines = "#define LIGHTING " + std::to_string(lighting) + "\n";
  if (mainTex) defines += "#define MAIN_TEX\n";
  if (blendTex) defines += "#define BLEND_TEX\n";
  if (snow) defines += "#define SNOW\n";
  if (vertexLit) defines += "#define VERTEX_LIT\n";
  return program("mesh" + defines, defines, shaders::meshCommon, shaders::meshVertex, shaders::meshFragment);
}

Program& Device::skyProgram() { return program("sky", "", nullptr, shaders::skyVertex, shaders::skyFragment); }
Program& Device::shadowProgram() { return program("shadow", "", nullptr, shaders::shadowVertex, shaders::shadowFragment); }
Program& Device::quadProgram() { return program("quad", "", nullptr, shaders::quadVertex, shaders::quadFragment); }
Program& Device::postProgram() { return program("post", "", nullptr, shaders::skyVertex, shaders::postFragment); }
Program& Device::impostorProgram() {
  return program("impostor", "", nullptr, shaders::impostorVertex, shaders::impostorFragment);
}

ImpostorAtlas& Device::impostors() {
  if (!impostors_) impostors_ = std::make_unique<ImpostorAtlas>();
  return *impostors_;
}

// Works on a target that was never built, and resetting the fields to zero makes a second call
// harmless.
void Device::freeTarget(FrameTarget& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.colorTex) glDeleteTextures(1, &t.colorTex);
  if (t.colorRb) glDeleteRenderbuffers(1, &t.colorRb);
  if (t.depthRb) glDeleteRenderbuffers(1, &t.depthRb);
  t = FrameTarget{};
}

// Each index has one slot. A call with any other size, sample count or depth setting frees the old
// target and builds a new one, so GL names taken from an earlier result must not be kept across
// calls. A rebuild leaves framebuffer 0 bound.
FrameTarget& Device::frameTarget(int index, int width, int height, int samples, bool depth) {
  FrameTarget& t = frameTargets_[static_cast<std::size_t>(index)];
  if (t.fbo && t.width == width && t.height == height && t.samples == samples && t.depth == depth) return t;
  freeTarget(t);
  t.width = width;
  t.height = height;
  t.samples = samples;
  t.depth = depth;
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  // A multisampled target has no colorTex and can't be sampled directly; it has to be resolved
  // into a single-sample target first.
  if (samples > 1) {
    glGenRenderbuffers(1, &t.colorRb);
    glBindRenderbuffer(GL_RENDERBUFFER, t.colorRb);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.colorRb);
  } else {
    t.colorTex = makeTexture(width, height, {}, true);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.colorTex, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  if (depth) {
    glGenRenderbuffers(1, &t.depthRb);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depthRb);
    if (samples > 1) {
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    } else {
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depthRb);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    reportOnce("the frame target " + std::to_string(width) + "x" + std::to_string(height) + " is incomplete");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // New storage has undefined contents, so an earlier capture no longer counts.
  if (index == kCapture) captureValid = false;
  return t;
}

}  // namespace gl
}  // namespace engine
