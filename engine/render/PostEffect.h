#pragma once
// The full-screen effect of the camera it sits on: a soft night look (cooler, slightly desaturated,
// gently blurred highlights and a vignette). Switched with the component's enabled flag or its
// object's shown flag. Drawn once over everything the screen cameras drew, before the interface.
#include "engine/core/Component.h"
#include "engine/render/RenderWorld.h"

namespace engine {

class PostEffect : public Component {
 public:
  float strength() const { return strength_; }
  void setStrength(float s) { strength_ = s < 0 ? 0 : (s > 1 ? 1 : s); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  float strength_ = 1.0f;
  RenderListEntry<PostEffect> entry_;
};

}  // namespace engine
