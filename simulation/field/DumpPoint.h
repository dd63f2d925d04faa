#pragma once
// How the state dump writes a place on the field: the world point, and where the player sees it.
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace HomeScene::DumpPoint {

inline nlohmann::ordered_json World(const engine::Vec3& v) { return nlohmann::ordered_json::array({v.x, v.y, v.z}); }

// The point in window pixels from the lower left (what a scripted tap takes), or null when it is off the
// screen or nothing shows the field.
inline nlohmann::ordered_json Screen(const engine::Vec3& v) {
  if (auto s = engine::Camera::mainScreenPoint(v)) return nlohmann::ordered_json::array({s->x, s->y});
  return nullptr;
}

}  // namespace HomeScene::DumpPoint
