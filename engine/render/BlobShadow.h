#pragma once
// A soft round shadow on the ground under its object: an ellipse at the ground height, lighter and
// smaller the higher the object is above it, gone when the object is below the ground.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderWorld.h"

namespace engine {

class BlobShadow : public Component {
 public:
  // Radii along the object's right and forward, scaled with the object.
  Vec2 size() const { return size_; }
  void setSize(const Vec2& radii) { size_ = radii; }
  float opacity() const { return opacity_; }
  void setOpacity(float a) { opacity_ = a; }
  float groundHeight() const { return groundY_; }
  void setGroundHeight(float y) { groundY_ = y; }
  // Height above the ground at which the shadow has faded out.
  float fadeHeight() const { return fadeHeight_; }
  void setFadeHeight(float h) { fadeHeight_ = h > 1e-3f ? h : 1e-3f; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec2 size_{0.8f, 0.8f};
  float opacity_ = 0.4f;
  float groundY_ = 0.0f;
  float fadeHeight_ = 8.0f;
  RenderListEntry<BlobShadow> entry_;
};

}  // namespace engine
