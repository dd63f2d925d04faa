#pragma once
// World-wide look settings: ambient light, fog, blob shadow colour. One set per world.
#include "engine/core/Math.h"

namespace engine {

struct RenderSettings {
  // Hemisphere ambient: the colour from above and from below; the directional light adds to it.
  Color ambientSky{0.60f, 0.66f, 0.80f, 1};
  Color ambientGround{0.44f, 0.42f, 0.50f, 1};
  // Distance fog, so that far water melts into the sky. With fogFromSky the colour is the sky
  // gradient's bottom colour whenever a sky is shown.
  bool fog = true;
  bool fogFromSky = true;
  Color fogColor{0.80f, 0.86f, 0.95f, 1};
  float fogStart = 70.0f;
  float fogEnd = 260.0f;
  // Blob shadows are tinted rather than black: they read softer on snow.
  Color shadowColor{0.22f, 0.27f, 0.45f, 1};

  static RenderSettings& current();  // of the current world
};

}  // namespace engine
