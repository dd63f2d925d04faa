#pragma once
// A perspective camera. It looks along its transform's forward (+z) with its up (+y); screen x follows
// the camera's right (+x), so a camera that looks along world +z shows world +x on the right.
// Screen points are pixels with the origin at the lower left corner and y up; their z is the distance in
// front of the camera along its forward axis.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"

namespace engine {

enum class ClearMode {
  Sky,         // the sky gradient (or the background colour when no sky is shown)
  SolidColor,  // the background colour
  DepthOnly,   // keep the colour, clear depth: draw over an earlier camera
  Nothing,
};

struct Rect {
  float x = 0, y = 0, width = 1, height = 1;
};

class Camera : public Component {
 public:
  // The shown camera tagged "MainCamera"; else the first shown camera that draws to the screen; else null.
  static Camera* main();
  // Every shown camera of the current world, in draw order (render textures first, then by depth).
  static std::vector<Camera*> allCameras();
  static std::vector<Camera*> drawOrder(const RenderWorld& rw);

  float fieldOfView() const { return fov_; }  // vertical, degrees
  void setFieldOfView(float degrees) { fov_ = degrees; }
  float nearClip() const { return near_; }
  float farClip() const { return far_; }
  void setClipPlanes(float nearClip, float farClip);
  float depth() const { return depth_; }
  void setDepth(float depth) { depth_ = depth; }
  ClearMode clearMode() const { return clear_; }
  void setClearMode(ClearMode mode) { clear_ = mode; }
  Color backgroundColor() const { return background_; }
  void setBackgroundColor(const Color& c) { background_ = c; }
  std::uint32_t cullingMask() const { return cullingMask_; }
  void setCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
  // Part of the target drawn into, in fractions of its size (x, y from the lower left).
  const Rect& viewportRect() const { return rect_; }
  void setViewportRect(const Rect& r) { rect_ = r; }
  const RenderTexturePtr& targetTexture() const { return target_; }
  void setTargetTexture(RenderTexturePtr target) { target_ = std::move(target); }

  // Size of the whole target (screen or render texture) and of this camera's part of it, in pixels.
  int targetWidth() const;
  int targetHeight() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;
  Mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

  Vec3 worldToScreenPoint(const Vec3& world) const;
  // Where the main camera shows a world point on the screen (pixels from the lower left), or nothing when
  // there is no main camera or the point is behind it or outside its part of the screen.
  static std::optional<Vec2> mainScreenPoint(const Vec3& world);
  Vec3 screenToWorldPoint(const Vec3& screen) const;
  // From the near plane through the screen point, away from the camera.
  Ray screenPointToRay(const Vec2& screen) const;
  // Viewport points: (0, 0) lower left to (1, 1) upper right of this camera's part of the target.
  Vec3 worldToViewportPoint(const Vec3& world) const;

  // Called after this camera has drawn, with its target bound, its viewport set and the GL state that
  // RenderSystem.h documents for the interface: drawing of other modules (an interface canvas shown
  // through this camera, into a render texture for instance) goes here.
  using PostRender = std::function<void(Camera&)>;
  int addPostRender(PostRender fn);
  void removePostRender(int id);
  void runPostRender();

  void OnEnable() override;
  void OnDisable() override;

 private:
  float fov_ = 60.0f, near_ = 0.3f, far_ = 1000.0f, depth_ = 0.0f;
  ClearMode clear_ = ClearMode::Sky;
  Color background_{0.19f, 0.30f, 0.47f, 1};
  std::uint32_t cullingMask_ = 0xffffffffu;
  Rect rect_;
  RenderTexturePtr target_;
  std::vector<std::pair<int, PostRender>> postRender_;
  int nextPostRender_ = 1;
  RenderListEntry<Camera> entry_;
};

}  // namespace engine
