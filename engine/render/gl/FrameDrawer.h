#pragma once
// One frame of drawing on the GL device: cameras, batching, passes, post effect, frame capture.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlDevice.h"

namespace engine {
class World;
class RenderWorld;
class Camera;
class Material;
class Mesh;
class MeshRenderer;
class SpriteRenderer;
class ParticleBurst;
class SkyGradient;
}  // namespace engine

namespace engine::gl {

class FrameDrawer {
 public:
  explicit FrameDrawer(Device& device) : dev_(device) {}
  void setImpostors(bool on) { impostorsOn_ = on; }
  void drawWorld(World& world, RenderWorld& rw, int msaaSamples);
  void captureFrame();
  const FrameStats& stats() const { return stats_; }

 private:
  struct View {
    Mat4 view, proj, viewProj;
    Vec3 position, right, up, forward;
    Vec4 planes[6];
    Vec3 lightDir{0, 1, 0}, lightColor{0, 0, 0};
    Vec3 ambientSky, ambientGround, fogColor, fog, shadowColor;
    float time = 0;
    float pixelScale = 1;  // pixels per world unit at distance 1
    std::uint32_t cullingMask = 0xffffffffu;
  };
  // One sub-mesh of one renderer to draw, with what decides its batch.
  struct MeshItem {
    int variant;  // lighting * 16 + vertexLit * 8 + mainTex * 4 + blendTex * 2 + snow
    const Material* material;
    Texture* mainTex;
    Texture* blendTex;
    const Mesh* mesh;
    int subMesh;
    const MeshRenderer* solo;  // set when the renderer's overrides keep it out of batches
    std::size_t instance;      // index into instances_
  };
  enum class ItemKind { Mesh, Sprite, Particles };
  struct BlendItem {
    ItemKind kind;
    int order;
    float depth;
    std::size_t seq;
    std::size_t mesh = 0;  // index into blendMeshes_
    const SpriteRenderer* sprite = nullptr;
    const ParticleBurst* particles = nullptr;
  };

  void drawCamera(Camera& cam, RenderWorld& rw, int targetWidth, int targetHeight);
  void drawSky(const View& v, const SkyGradient& sky);
  void collect(const View& v, RenderWorld& rw);
  void drawOpaque(const View& v);
  void drawShadows(const View& v, RenderWorld& rw);
  void drawBlended(const View& v);
  void drawMeshRun(const View& v, const MeshItem& first, std::size_t firstInstance, std::size_t count,
                   GLuint buffer = 0);
  bool asImpostor(const View& v, const MeshRenderer& r, const Mesh& mesh, const Mat4& M, const Vec3& centre);
  std::uint64_t lookHash(const View& v, const std::optional<Vec4>& colorOverride) const;
  Vec3 cellLight(const View& v) const;
  Vec4 coverageOf(const Mesh& mesh, float yaw, float pitch) const;
  void drawCells(const View& v);
  void drawImpostors(const View& v);
  void applyMaterial(Program& p, const MeshItem& item);
  void applyView(Program& p, const View& v);
  void setBlendFor(int kind);
  bool visible(const View& v, const Vec3& centre, float radius) const;
  void leaveStateForOverlay(int width, int height);
  void resetState();  // the documented state, target and viewport untouched
  void postEffect(GLuint sceneTexture, int width, int height, float strength);

  struct PendingCell {
    const MeshRenderer* renderer;
    const Mesh* mesh;
    int cell;
    float yaw, pitch;  // degrees
  };

  Device& dev_;
  FrameStats stats_;
  bool impostorsOn_ = true;
  std::int64_t frame_ = 0;
  GLint targetFbo_ = 0;
  std::array<int, 4> viewport_{};
  struct Impostor {
    float distance;
    std::array<float, 12> data;  // centre and half size, atlas rectangle, covered part
  };
  std::vector<Impostor> impostors_;
  std::vector<float> impostorData_;
  std::vector<PendingCell> cells_;
  std::vector<float> cellInstances_;
  std::vector<float> instances_;        // kInstanceFloats per instance, in draw order
  std::vector<float> instanceScratch_;  // as collected
  std::vector<MeshItem> opaque_;
  std::vector<MeshItem> blendMeshes_;
  std::vector<BlendItem> blended_;
  std::vector<std::size_t> order_;
  std::vector<float> quads_;
  std::vector<float> shadowData_;
  std::vector<const Program*> viewSet_;
  const Program* boundProgram_ = nullptr;
  const Material* boundMaterial_ = nullptr;
  const Texture* boundMain_ = nullptr;
  const Texture* boundBlend_ = nullptr;
};

}  // namespace engine::gl
