// The framework's billboard components turn their objects towards the main camera.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "framework/utility/BillBoardPlane.h"
#include "framework/utility/BillBoardQuad.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class BillBoardTest : public waddle::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    auto& c = SceneObject::create("Camera");
    c.setTag("MainCamera");
    c.transform().setLocalPosition({0, 20, -30});
    c.addComponent<Camera>();
    cam = &c.transform();
  }
  // Cosine of the angle between a direction and the way to the camera from `at`.
  float towardsCamera(const Vec3& dir, const Vec3& at, bool ignoreX = false) const {
    Vec3 to = cam->position() - at;
    if (ignoreX) to.x = 0;
    return glm::dot(glm::normalize(dir), glm::normalize(to));
  }
  Transform* cam = nullptr;
};

TEST_F(BillBoardTest, QuadTurnsItsPictureToTheCameraOnItsInterval) {
  auto& o = SceneObject::create("Quad");
  o.transform().setLocalPosition({5, 1, 4});
  auto& q = o.addComponent<CommonMorvel::BillBoardQuad>();
  EXPECT_EQ(q.intervalFramCount, 60);
  frames(1);  // Start
  EXPECT_NEAR(towardsCamera(-o.transform().forward(), o.transform().position()), 1, 1e-4f)
      << "the quad's picture side (-z) faces the camera";
  EXPECT_NEAR(o.transform().up().y, std::sqrt(1 - std::pow(towardsCamera({0, 1, 0}, o.transform().position()), 2.0f)),
              1e-3f)
      << "and stays upright";
  // Until the frame count is a multiple of the interval, a moved camera is not followed.
  cam->setPosition({-20, 20, -30});
  while (frame() % 60 != 59) frames(1);
  EXPECT_LT(towardsCamera(-o.transform().forward(), o.transform().position()), 0.99f);
  frames(1);
  EXPECT_NEAR(towardsCamera(-o.transform().forward(), o.transform().position()), 1, 1e-4f);
}

TEST_F(BillBoardTest, QuadRestrictedInYLooksStraightAhead) {
  auto& o = SceneObject::create("Quad");
  o.transform().setLocalPosition({8, 0, 0});
  auto& q = o.addComponent<CommonMorvel::BillBoardQuad>();
  q.isRestrictYRot = true;
  q.intervalFramCount = 0;  // below one: every frame rather than a division by zero
  frames(2);
  Vec3 face = -o.transform().forward();
  EXPECT_NEAR(face.x, 0, 1e-4f) << "no turn about y: the camera's x is taken as the quad's own";
  EXPECT_NEAR(towardsCamera(face, o.transform().position(), true), 1, 1e-4f);
}

TEST_F(BillBoardTest, PlaneWarnsAndFacesTheCameraEveryTwoSecondsWhileShown) {
  auto& o = SceneObject::create("Plane");
  o.transform().setLocalPosition({-3, 0, 2});
  o.addComponent<CommonMorvel::BillBoardPlane>();
  frames(1);
  EXPECT_TRUE(Log::contains("非推奨。なるべくQuadオブジェクトを使う。"));
  EXPECT_NEAR(towardsCamera(o.transform().up(), o.transform().position()), 1, 1e-4f)
      << "the plane's face (+y) is turned to the camera";
  cam->setPosition({10, 5, -30});
  seconds(1.5);
  EXPECT_LT(towardsCamera(o.transform().up(), o.transform().position()), 0.99f) << "not before two seconds";
  seconds(0.6);
  EXPECT_NEAR(towardsCamera(o.transform().up(), o.transform().position()), 1, 1e-4f);
  // Hidden, it stops; shown again, it turns at once.
  o.setActive(false);
  cam->setPosition({-10, 30, -20});
  seconds(3);
  o.setActive(true);
  EXPECT_NEAR(towardsCamera(o.transform().up(), o.transform().position()), 1, 1e-4f);
}

}  // namespace
