// Furniture, carpets and hats as the placement drives them: the overlap tests of each collider shape, the
// allowed and refused materials, moving on the ground, and the hats' fitting, facing and flapping.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "home/HomePhysicsParts.h"
#include "home/HomeSetting.h"
#include "home/furniture/Carpet.h"
#include "home/furniture/ComplexFurniture.h"
#include "home/hat/Hat.h"
#include "home/hat/HatPosFixer.h"
#include "home/hat/HatWingAnimator.h"
#include "home/put/ItemPutManager.h"
#include "engine/render/Texture.h"
#include "scenes/nengo/MaterialHolder.h"
#include "tests/support/WorldFixture.h"

using Equipment::ComplexFurniture;
using Equipment::Furniture;
using engine::SceneObject;
using engine::Vec3;

namespace {

// Assembles furniture and hats from bare scene objects, puts a solid body near them and checks
// what overlaps, which material shows and how things turn. Furniture goes through a fixed order:
// its colliders and renderer are assigned, then come Init and PickUp, then moving and overlap
// checks, and Fix ends the placement. Where the answer to an overlap matters, a frame runs after
// the last move so that physics has the new positions.
class PlacedThingsTest : public waddle::test::WorldFixture {
 protected:
  // A penguin-like solid at (x, z) on the Penguin layer.
  void penguinAt(float x, float z) {
    auto& o = SceneObject::create("Pen");
    o.setLayer(HomeScene::HomeSetting::ObjectLayer::Penguin);
    o.transform().setPosition({x, 0, z});
    HomeScene::HomePhysicsParts::PenguinBody(o, 0.7f, 2.0f);
  }
  Furniture& furniture(const char* shape) {
    auto& o = SceneObject::create("Item");
    o.setLayer(HomeScene::HomeSetting::ObjectLayer::Furniture);
    auto& f = o.addComponent<Furniture>();
    f.colTran = &o;
    // Copied into a string because comparing the char pointers with == would compare addresses and
    // not text.
    const std::string s = shape;
    if (s == "box" || s == "box+sphere") f.boxCollider = &o.addComponent<engine::BoxCollider>(Vec3(2, 2, 2), Vec3(0, 1, 0));
    if (s == "capsule") f.capsuleCollider = &o.addComponent<engine::CapsuleCollider>(1.0f, 3.0f, Vec3(0, 1.5f, 0));
    // Together with the box the sphere gets radius 4 and not 1, so it reaches far beyond the box
    // and the two give different answers for the same neighbour.
    if (s == "sphere" || s == "box+sphere")
      f.sphereCollider = &o.addComponent<engine::SphereCollider>(s == "sphere" ? 1.0f : 4.0f, Vec3(0, 1, 0));
    auto mat = engine::Material::create(engine::ShaderKind::Toon, {1, 1, 1, 1}, "Own");
    f.mRenderer = &o.addComponent<engine::MeshRenderer>(nullptr, std::vector<engine::MaterialPtr>{mat});
    // Init follows the assignments above so that it finds the colliders and the renderer in place.
    f.Init(1);
    f.PickUp();
    return f;
  }
};

TEST_F(PlacedThingsTest, EachShapeSeesPenguinsAndOtherFurnitureButNeverItself) {
  for (const char* shape : {"box", "capsule", "sphere"}) {
    SCOPED_TRACE(shape);
    // The world is emptied for every shape; otherwise the penguin and the fixed furniture of the
    // round before would still be there to collide with.
    engine::World::reset();
    Furniture& f = furniture(shape);
    frames(1);
    EXPECT_FALSE(f.CheckCollision());  // its own trigger collider does not count
    penguinAt(1.4f, 0);
    frames(1);
    EXPECT_TRUE(f.CheckCollision());
    // The penguin stays at 1.4, so the furniture is now 3.6 away from it and clear.
    f.SetGroundPosition({5, 0});
    frames(1);
    EXPECT_FALSE(f.CheckCollision());
    // Fixed furniture is solid for the next one placed beside it.
    f.Fix();
    Furniture& g = furniture("box");
    // The new box lies 1.5 from the fixed piece, and each reaches 1 towards the other, so they
    // overlap by 0.5. The penguin is too far off to be the cause.
    g.SetGroundPosition({5, 1.5});
    frames(1);
    EXPECT_TRUE(g.CheckCollision());
  }
}

TEST_F(PlacedThingsTest, ABoxAndASphereAreTestedAsTheBoxAlone) {
  // The penguin is 3 away, the box ends at 1 and the sphere at 4. A false answer therefore shows
  // that the sphere is not asked when a box is set too.
  Furniture& f = furniture("box+sphere");
  penguinAt(3.0f, 0);  // inside the large sphere, clear of the box
  frames(1);
  EXPECT_FALSE(f.CheckCollision());
}

TEST_F(PlacedThingsTest, AComplexFurnitureTouchesWithItsThirdBox) {
  auto& o = SceneObject::create("Gate");
  o.setLayer(HomeScene::HomeSetting::ObjectLayer::Furniture);
  auto& f = o.addComponent<ComplexFurniture>();
  f.colTran = &o;
  // Each box is 1 wide, so the third spans 2.5 to 3.5 and is the only one near the penguin at 4.2.
  // Moved by -1.5 it spans 1 to 2 and no longer touches.
  for (float x : {-3.0f, 0.0f, 3.0f}) f.boxColliders.emplace_back(&o.addComponent<engine::BoxCollider>(Vec3(1, 2, 1), Vec3(x, 1, 0)));
  f.Init(4);
  f.PickUp();
  penguinAt(4.2f, 0);
  frames(1);
  EXPECT_TRUE(f.CheckCollision());
  f.SetGroundPosition({-1.5, 0});  // the third box now lies between the penguin and the second one
  frames(1);
  EXPECT_FALSE(f.CheckCollision());
  EXPECT_EQ(f.HalfExtents().size(), 3u);
}

TEST_F(PlacedThingsTest, MovingKeepsTheHeightAndFixShowsTheChosenMaterial) {
  Furniture& f = furniture("box");
  f.transform().setPosition({0, 0.5f, 0});
  // The argument is a point on the ground: its second value becomes z, and y keeps its 0.5.
  f.Move({2.5, -1.0});
  EXPECT_EQ(f.transform().position(), Vec3(2.5f, 0.5f, -1.0f));
  auto ng = engine::Material::create(engine::ShaderKind::Toon, {1, 0, 0, 1}, "Ng");
  auto option = engine::Material::create(engine::ShaderKind::Toon, {1, 1, 0, 1}, "Option");
  f.SetMaterial(ng);
  EXPECT_EQ(f.mRenderer->sharedMaterial(), ng);
  // SetMaterial changes only what is shown for the moment, while SetDefaultMat chooses what Fix
  // brings back. The piece therefore ends up with the option material and neither the red one nor
  // its own.
  f.SetDefaultMat(option);
  f.Fix();
  EXPECT_EQ(f.mRenderer->sharedMaterial(), option);
  EXPECT_FALSE(f.boxCollider->isTrigger());
  EXPECT_EQ(f.CurState(), Furniture::State::Fixed);
  // Once fixed, the piece is no longer picked up, so the check only has its message to show and
  // the result is not used.
  f.CheckCollision();
  EXPECT_TRUE(engine::Log::contains("ピックアップされてなかよ"));
}

TEST_F(PlacedThingsTest, TurnsAreKeptAsDegreesFromZeroTo360) {
  engine::Quat q(1, 0, 0, 0);
  const engine::Quat right = engine::math::fromEuler({0, -15, 0});
  // Four turns of -15 degrees make -60, which is reported as 300. Twenty more complete the circle
  // and must give 0, not 360. The comparisons are exact, so the rounding errors of repeated
  // multiplication must not show in the result.
  for (int i = 0; i < 4; ++i) q = right * q;
  EXPECT_EQ(HomeScene::ItemPutManager::YawDegrees(q), 300.0f);
  for (int i = 0; i < 20; ++i) q = right * q;
  EXPECT_EQ(HomeScene::ItemPutManager::YawDegrees(q), 0.0f);
  EXPECT_EQ(HomeScene::ItemPutManager::YawDegrees(engine::math::fromEuler({0, 15, 0})), 15.0f);
}

TEST_F(PlacedThingsTest, AWingSwingsBackAndForthEvery30Frames) {
  auto& hat = SceneObject::create("Hat");
  auto& wing = SceneObject::create("Wing", &hat.transform());
  auto& anim = hat.addComponent<HomeScene::HatWingAnimator>();
  anim.mTran = &wing;
  anim.deg = 20;
  std::vector<float> yaws;
  for (int i = 0; i < 4; ++i) {
    // Sampling every 30 frames catches the wing once per swing, so samples one and three match, as
    // do two and four. Rounding to whole degrees removes small float differences.
    frames(30);
    yaws.push_back(std::round(HomeScene::ItemPutManager::YawDegrees(wing.transform().localRotation())));
  }
  // Two orientations, taking turns.
  EXPECT_EQ(yaws[0], yaws[2]);
  EXPECT_EQ(yaws[1], yaws[3]);
  EXPECT_NE(yaws[0], yaws[1]);
}

TEST_F(PlacedThingsTest, AFlatHatFacesTheCameraEveryOtherFrame) {
  auto& holder = SceneObject::create("Head");
  auto& o = SceneObject::create("Hat", &holder.transform());
  auto& hat = o.addComponent<HomeScene::Hat>();
  hat.type = HomeScene::Hat::Type::plane;
  hat.Init(3);
  // The hat turns on every other frame, so two frames are sure to include a turn.
  frames(2);
  const engine::Quat facing = o.transform().rotation();
  // Turning the head carries the hat along by 70 degrees, and the next two frames must bring it
  // back to its former direction in the world.
  holder.transform().setRotation(engine::math::fromEuler({0, 70, 0}));
  frames(2);
  const engine::Quat again = o.transform().rotation();
  // A quaternion and its negative are the same rotation, so the absolute value of the dot product
  // is compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(facing, again)), 1.0f, 1e-4f);
  EXPECT_EQ(hat.Id(), 3);
}

TEST_F(PlacedThingsTest, TheEraNameHolderKeepsItsFirstMaterialAndPictureForTheWholeRun) {
  auto& holder = NengoCapture::MaterialHolder::Instance();
  auto source = engine::Material::create(engine::ShaderKind::Unlit, {1, 1, 1, 1}, "Label");
  // Init keeps a copy of the material it is given. A later Init with another material leaves that
  // first copy in place.
  holder.Init(source);
  const auto copied = holder.PonshuMat();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->name(), "copiedMat");
  EXPECT_NE(copied, source);
  {
    // The local pointer ends with this block, so the texture lives on only if something else
    // shares it. The width of 8 read below shows that it did, and that the later 4-wide picture
    // did not replace it.
    auto first = std::make_shared<engine::Texture>(8, 8, 3);
    holder.SetTexture(first);
    holder.SetTexture(std::make_shared<engine::Texture>(4, 4, 3));  // a later start's picture is ignored
  }
  holder.Init(engine::Material::create(engine::ShaderKind::Unlit, {1, 0, 0, 1}, "Other"));
  EXPECT_EQ(holder.PonshuMat(), copied);
  // The material holds the picture itself: the capture that made it is gone.
  ASSERT_NE(copied->getTexture(engine::prop::blendTex()), nullptr);
  EXPECT_EQ(copied->getTexture(engine::prop::blendTex())->width(), 8);
  EXPECT_TRUE(holder.IsLoadedTexture());
}

}  // namespace
