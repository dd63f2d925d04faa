#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/pool/PoolManager.h"
#include "framework/scene/SingletonComponent.h"
#include "simulation/field/Unchi.h"

namespace engine {
class ParticleBurst;
}

namespace HomeScene {

// Makes, counts and washes the droppings on the field.
class UnchiManager : public CommonMorvel::SingletonComponent<UnchiManager> {
 public:
  static constexpr float CoeAddForce = 2.0f;
  static constexpr float ScatterRange = 14.0f;
  static constexpr float ScatterHeight = 0.1f;

  // Set in the scene.
  engine::Ref<CommonMorvel::PoolManager> poolMan;
  engine::Ref<engine::ParticleBurst> psWash;
  float fixedYElement = 0.066f;

  bool IsExistUnchi() const { return !unchiList.empty(); }
  std::size_t UnchiCount() const { return unchiList.size(); }

  void Init(std::function<void()> cbAddUnchi);
  void CreateUnchi(Unchi::UnchiType unchiType, const engine::Transform& hipTran, const engine::Vec3& direction);
  // The droppings of the time away: per penguin 1 after 15 minutes, 2 after an hour, 3 after a day.
  void RandomPut(int penCount);
  void Wash();

 private:
  Unchi* createUnchi(bool isFadeAppear);

  std::vector<engine::Ref<Unchi>> unchiList;
  std::function<void()> cbAddUnchi;
};

}  // namespace HomeScene
