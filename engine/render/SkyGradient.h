#pragma once
// The two-colour sky behind the world, drawn by cameras that clear to the sky. Showing or hiding its
// object shows or hides the sky.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderWorld.h"

namespace engine {

class SkyGradient : public Component {
 public:
  enum class Mode {
    Elevation,  // by the height of the view direction: bottom at the horizon, top overhead
    Screen,     // straight up the screen: bottom at the lower edge, top at the upper edge
  };
  // The first shown sky of the current world, or null.
  static SkyGradient* active();

  Color topColor() const { return top_; }
  Color bottomColor() const { return bottom_; }
  void setTopColor(const Color& c) { top_ = c; }
  void setBottomColor(const Color& c) { bottom_ = c; }
  void setColors(const Color& top, const Color& bottom) {
    top_ = top;
    bottom_ = bottom;
  }
  Mode mode() const { return mode_; }
  void setMode(Mode m) { mode_ = m; }
  // Elevation mode: the sine of the view elevation where the blend starts and how far it runs.
  float horizon() const { return horizon_; }
  float spread() const { return spread_; }
  void setBlend(float horizon, float spread) {
    horizon_ = horizon;
    spread_ = spread > 1e-3f ? spread : 1e-3f;
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  Color top_{0.42f, 0.60f, 0.88f, 1};
  Color bottom_{0.93f, 0.88f, 0.92f, 1};
  Mode mode_ = Mode::Elevation;
  float horizon_ = -0.05f;
  float spread_ = 0.2f;
  RenderListEntry<SkyGradient> entry_;
};

}  // namespace engine
