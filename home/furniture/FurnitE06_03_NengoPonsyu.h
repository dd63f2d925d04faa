#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

namespace Equipment {

class Furniture;

// Dresses the era-name item's label with the material of the era-name capture, when there is one.
class FurnitE06_03_NengoPonsyu : public engine::Component {
 public:
  // The label's mesh, and the furniture of the same item.
  engine::Ref<engine::MeshRenderer> meshRenderer;
  engine::Ref<Furniture> furniture;

  void Start() override;
};

}  // namespace Equipment
