#pragma once
#include <vector>

#include "home/furniture/Furniture.h"

namespace Equipment {

// Furniture whose shape is several boxes (a sofa with its arms, a gate with its posts and beam).
class ComplexFurniture : public Furniture {
 public:
  std::vector<engine::Ref<engine::BoxCollider>> boxColliders;

  void Init(int id) override;
  bool CheckCollision() override;
  const std::vector<engine::Vec3>& HalfExtents() const { return halfExtents; }

 protected:
  void colliderIsTrigger(bool isTriger) override;

 private:
  std::vector<engine::Vec3> halfExtents;
};

}  // namespace Equipment
