/*
 * Works out where a sprite's four corners lie in the world, so that it can be drawn as a quad, and
 * keeps the component in its world's sprite list while it is enabled.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

void SpriteRenderer::corners(const Vec3& cameraRight, const Vec3& cameraUp, Vec3 out[4]) const {
  const Transform& t = transform();
  Vec2 size = sprite_ ? sprite_->size() : Vec2(1, 1);
  Vec2 pivot = sprite_ ? sprite_->pivot : Vec2(0.5f, 0.5f);
  Vec3 scale = t.lossyScale();
  Vec3 right, up;
  if (billboard_) {
    right = cameraRight * scale.x;
    up = cameraUp * scale.y;
  } else {
    right = t.rotation() * Vec3(scale.x, 0, 0);
    up = t.rotation() * Vec3(0, scale.y, 0);
  }
  Vec3 origin = t.position();
  // Offsets from the pivot, before scale: width 2 with pivot.x 0.25 gives x0 = -0.5 and x1 = 1.5,
  // and flipX then makes them 0.5 and -1.5.
  float x0 = -pivot.x * size.x, x1 = (1.0f - pivot.x) * size.x;
  float y0 = -pivot.y * size.y, y1 = (1.0f - pivot.y) * size.y;
  // Mirroring turns the picture about its pivot, as a sprite that changes heading should.
  if (flipX_) {
    x0 = -x0;
    x1 = -x1;
  }
  if (flipY_) {
    y0 = -y0;
    y1 = -y1;
  }
  out[0] = origin + right * x0 + up * y0;
  out[1] = origin + right * x0 + up * y1;
  out[2] = origin + right * x1 + up * y0;
  out[3] = origin + right * x1 + up * y1;
}

void SpriteRenderer::OnEnable() { entry_.join(RenderWorld::of(object().world()).sprites, this); }
void SpriteRenderer::OnDisable() { entry_.leave(); }

}  // namespace engine
