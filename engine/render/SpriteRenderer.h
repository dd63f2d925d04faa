#pragma once
// A flat picture in the world, blended. As a billboard (the default) it always faces the camera and
// stays upright on screen; otherwise it lies in its object's x-y plane. flipX mirrors it left to right.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Component {
 public:
  const SpritePtr& sprite() const { return sprite_; }
  void setSprite(SpritePtr s) { sprite_ = std::move(s); }
  Color color() const { return color_; }
  void setColor(const Color& c) { color_ = c; }
  bool flipX() const { return flipX_; }
  void setFlipX(bool f) { flipX_ = f; }
  bool flipY() const { return flipY_; }
  void setFlipY(bool f) { flipY_ = f; }
  bool billboard() const { return billboard_; }
  void setBillboard(bool b) { billboard_ = b; }
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }

  // The world positions of the picture's lower left, upper left, lower right and upper right corners
  // for a camera with the given right and up directions (mirroring included).
  void corners(const Vec3& cameraRight, const Vec3& cameraUp, Vec3 out[4]) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  SpritePtr sprite_;
  Color color_{1, 1, 1, 1};
  bool flipX_ = false, flipY_ = false, billboard_ = true;
  int sortingOrder_ = 0;
  RenderListEntry<SpriteRenderer> entry_;
};

}  // namespace engine
