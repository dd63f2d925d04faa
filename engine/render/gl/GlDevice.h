#pragma once
// Everything the renderer keeps on the GPU for one GL context: mesh buffers, textures, render targets
// and programs, by the serial of their CPU-side resource; the streaming buffers of a frame; the
// frame's own targets. Resources whose owners are gone are freed at the start of the next frame.
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/GpuResources.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {
class Window;
class Mesh;
class Texture;
class RenderTexture;
enum class ParticleShape;
}  // namespace engine

namespace engine::gl {

class ImpostorAtlas;

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  std::uint64_t version = 0;
  std::vector<std::pair<std::size_t, GLsizei>> ranges;  // per sub-mesh: byte offset and index count
};

struct GpuTexture {
  GLuint name = 0;
  std::uint64_t version = 0;
};

struct GpuTarget {
  GLuint fbo = 0, depth = 0;
};

// A frame-sized target: colour as a texture (or a multisampled renderbuffer) with optional depth.
struct FrameTarget {
  GLuint fbo = 0, colorTex = 0, colorRb = 0, depthRb = 0;
  int width = 0, height = 0, samples = 0;
  bool depth = false;
};

enum class MeshVariant : unsigned { Lighting0 = 0, Lighting1 = 1, Lighting2 = 2 };

class Device {
 public:
  static constexpr int kInstanceFloats = 33;  // model (16), normal matrix (9), colour (4), params (4)
  static constexpr int kQuadFloats = 9;       // position (3), uv (2), colour (4)

  explicit Device(Window& window);
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;
  ~Device();

  static Device* current();
  static void setCurrent(Device* d);

  Window& window() const { return *window_; }
  int drawableWidth() const;
  int drawableHeight() const;

  void forget(gpu::Kind kind, std::uint64_t serial);
  void collectGarbage();

  GpuMesh& mesh(const Mesh& m);
  GLuint texture(Texture& t);
  GpuTarget& target(RenderTexture& rt);

  // Mesh programs by lighting model (0 unlit, 1 standard, 2 toon) and options.
  Program& meshProgram(int lighting, bool mainTex, bool blendTex, bool snow, bool vertexLit);
  Program& skyProgram();
  Program& shadowProgram();
  Program& quadProgram();
  Program& postProgram();
  Program& impostorProgram();
  ImpostorAtlas& impostors();  // made on first use
  GLuint cellInstanceBuffer() const { return cellInstanceVbo_; }
  GLuint impostorVao() const { return impostorVao_; }
  GLuint impostorInstanceBuffer() const { return impostorInstanceVbo_; }

  GLuint instanceBuffer() const { return instanceVbo_; }
  GLuint emptyVao() const { return emptyVao_; }
  GLuint shadowVao() const { return shadowVao_; }
  GLuint shadowInstanceBuffer() const { return shadowInstanceVbo_; }
  GLuint quadVao() const { return quadVao_; }
  GLuint quadBuffer() const { return quadVbo_; }
  GLuint whiteTexture() const { return white_; }
  GLuint particleTexture(ParticleShape shape) const;

  // Streams data into a buffer: a fresh store each time, so the GL never waits for the last frame.
  static void stream(GLenum target, GLuint buffer, const void* data, std::size_t bytes);

  FrameTarget& frameTarget(int index, int width, int height, int samples, bool depth);
  enum FrameTargetIndex { kWorld = 0, kResolve = 1, kCapture = 2 };
  bool captureValid = false;

  // Errors seen while building programs, reported once each.
  void reportOnce(const std::string& text);

 private:
  Program& program(const std::string& key, const std::string& defines, const char* common, const char* vs,
                   const char* fs);
  void freeTarget(FrameTarget& t);

  Window* window_;
  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
  std::unordered_map<std::uint64_t, GpuTexture> textures_;
  std::unordered_map<std::uint64_t, GpuTarget> targets_;
  std::vector<std::pair<gpu::Kind, std::uint64_t>> forgotten_;
  std::unordered_map<std::string, std::unique_ptr<Program>> programs_;
  std::vector<std::string> reported_;
  GLuint instanceVbo_ = 0, emptyVao_ = 0, shadowVao_ = 0, shadowQuadVbo_ = 0, shadowInstanceVbo_ = 0;
  GLuint quadVao_ = 0, quadVbo_ = 0;
  GLuint white_ = 0, dot_ = 0, star_ = 0;
  std::array<FrameTarget, 3> frameTargets_{};
  std::unique_ptr<ImpostorAtlas> impostors_;
  GLuint cellInstanceVbo_ = 0, impostorVao_ = 0, impostorInstanceVbo_ = 0;
};

}  // namespace engine::gl
