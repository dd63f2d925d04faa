/*
 * Checks which of the colony's 100 starting points stay free when furniture stands on the field,
 * and where saved penguins go when none is left. The boxes are placed before build(), so they are
 * already there when the colony picks its positions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "home/HomeSetting.h"
#include "tests/simulation/ColonyFixture.h"

using namespace HomeScene;

namespace {

class FreeSpotTest : public waddle::test::ColonyFixture {
 protected:
  // A piece of furniture: a box standing on the field.
  static void furniture(const engine::Vec3& at, const engine::Vec3& size) {
    auto& o = engine::SceneObject::create("Furniture");
    o.setLayer(HomeSetting::ObjectLayer::Furniture);
    o.transform().setPosition(at);
    // Raised by half its height, so the box stands on the object's position instead of being
    // centred on it.
    o.addComponent<engine::BoxCollider>(size, engine::Vec3(0, size.y * 0.5f, 0));
  }
};

TEST_F(FreeSpotTest, FurnitureTakesTheSpotsUnderIt) {
  makeColony();
  // The box reaches only 1 unit from the middle, yet points 1.4 away are lost, so a spot needs
  // some room around it.
  furniture({0, 0, 0}, {2, 1, 2});  // near the four middle points (+-1.4, +-1.4)
  furniture({-12.6f, 0, 12.6f}, {0.5f, 3, 0.5f});
  // Covers a point too, but isn't on the furniture layer, so that point stays free.
  auto& other = engine::SceneObject::create("NotFurniture");
  other.addComponent<engine::BoxCollider>(engine::Vec3(2, 2, 2));
  other.transform().setPosition({12.6f, 0, 12.6f});
  saveColony({record(0, 60)});
  build();
  const auto& free = population->InitPosList();
  EXPECT_EQ(free.size(), 100u - 4 - 1 - 1);  // four under the table, one under the pole, one taken by penguin 0
  auto has = [&](float x, float z) {
    for (auto& p : free)
      if (std::fabs(p.x - x) < 1e-3f && std::fabs(p.z - z) < 1e-3f) return true;
    return false;
  };
  EXPECT_FALSE(has(1.4f, 1.4f));
  EXPECT_FALSE(has(-1.4f, -1.4f));
  EXPECT_FALSE(has(-12.6f, 12.6f));
  EXPECT_TRUE(has(12.6f, 12.6f));
  EXPECT_TRUE(has(4.2f, 1.4f));
}

TEST_F(FreeSpotTest, WithFurnitureEverywhereSavedPenguinsDropFromAbove) {
  makeColony();
  // Reaches 15 units each way, past the outermost points at 12.6.
  furniture({0, 0, 0}, {30, 2, 30});
  saveColony({record(0, 60), record(1, 60 * 24 * 3)});
  build();
  EXPECT_TRUE(population->InitPosList().empty());
  for (int id : {0, 1}) {
    auto at = population->SelectPen(id)->transform().position();
    // With no free point left, penguins start 8 units up, within 10 units of the middle along both
    // axes.
    EXPECT_EQ(at.y, 8.0f);
    EXPECT_LE(std::fabs(at.x), 10.0f);
    EXPECT_LE(std::fabs(at.z), 10.0f);
  }
  frames(120);  // and land on what is below
  EXPECT_LT(population->SelectPen(0)->transform().position().y, 8.0f);
}

}  // namespace
