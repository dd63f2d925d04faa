#pragma once
// The directional light: shines along its transform's forward. Intensity 1 is full daylight; the
// ambient light of RenderSettings is added on top and does not follow it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderWorld.h"

namespace engine {

class Light : public Component {
 public:
  // The first shown light of the current world; null when there is none (only ambient light then).
  static Light* main();

  float intensity() const { return intensity_; }
  void setIntensity(float v) { intensity_ = v < 0 ? 0 : v; }
  Color color() const { return color_; }
  void setColor(const Color& c) { color_ = c; }
  Vec3 direction() const;  // where the light travels

  void OnEnable() override;
  void OnDisable() override;

 private:
  float intensity_ = 1.0f;
  Color color_{1.0f, 0.96f, 0.90f, 1};
  RenderListEntry<Light> entry_;
};

}  // namespace engine
