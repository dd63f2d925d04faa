/*
 * Stores the hat's id and keeps a flat hat turned towards the home camera, correcting it only on
 * frames whose count is even.
 */
#include "home/hat/Hat.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace HomeScene {

void Hat::Init(int id_) { id = id_; }

void Hat::InitPos() {
  transform().setLocalPosition({0, 0, 0});
  transform().setLocalRotation(engine::Quat(1, 0, 0, 0));
}

void Hat::Update() {
  if (type != Type::plane) return;
  if (object().world().time().frameCount % billboardInterval != 0) return;
  const engine::Vec3 e = transform().eulerAngles();
  // Brings an angle into 0 to 360, so that -180 and 180 compare equal. The comparison is exact,
  // and a near miss merely repeats the turn.
  auto wrapped = [](float a) {
    float w = std::fmod(a, 360.0f);
    return w < 0 ? w + 360.0f : w;
  };
  if (wrapped(e.x) == 90.0f && wrapped(e.y) == 180.0f) return;
  // Look along the world's -z (towards the home camera), then lay the flat picture upright.
  const engine::Vec3 p = transform().position();
  transform().lookAt(p + engine::Vec3(0, 0, -1));
  transform().setLocalRotation(transform().localRotation() * engine::math::fromEuler({90, 0, 0}));
}

}  // namespace HomeScene
