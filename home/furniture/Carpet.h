#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class MeshRenderer;
}

namespace Equipment {

// A flat item on the snow. Penguins walk over it, so it is never tested for overlap.
class Carpet : public engine::Component {
 public:
  enum class State { None = 0, Fixed = 1, PickUp = 2 };

  engine::Ref<engine::MeshRenderer> mRenderer;

  void Init(int id);
  void PickUp() { curState = State::PickUp; }
  void Fix();
  void Move(glm::dvec2 addVector);
  // Stands at (x, height, z) for a ground position (x, z) given whole, as a placement computes it from the
  // finger's total movement.
  void SetGroundPosition(glm::dvec2 xz);
  void SetMaterial(const engine::MaterialPtr& mat);

  engine::Transform& MTran() const { return transform(); }
  State CurState() const { return curState; }
  int Id() const { return id; }

 private:
  engine::MaterialPtr matDefault;
  State curState = State::None;
  int id = -1;
  glm::dvec2 planar{0, 0};
};

}  // namespace Equipment
