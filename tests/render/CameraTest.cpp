// Screen/world conversion, rays and the screen conventions. Pure maths: no GL needed.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class CameraTest : public waddle::test::WorldFixture {
 protected:
  Camera& makeCamera(const Vec3& pos, const Vec3& lookAt, float fov = 48, std::string tag = "MainCamera") {
    auto& o = SceneObject::create("Camera");
    o.setTag(std::move(tag));
    o.transform().setLocalPosition(pos);
    o.transform().lookAt(lookAt);
    auto& c = o.addComponent<Camera>();
    c.setFieldOfView(fov);
    return c;
  }
};

float distanceToRay(const Ray& r, const Vec3& p) {
  Vec3 d = p - r.origin;
  return glm::length(d - r.direction * glm::dot(d, r.direction));
}

TEST_F(CameraTest, WorldToScreenToRayRoundTrip) {
  struct Case {
    Vec3 pos, target;
    float fov;
    Rect viewport;
    int targetSize;  // 0: the screen, else a square render texture
  };
  const Case cases[] = {
      {{0, 24, -50}, {0, 0, 8}, 48, {}, 0},                       // the home view
      {{10, 5, 3}, {-4, 1, 20}, 60, {}, 0},                        // turned and tilted
      {{0, 3, -8}, {0, 1, 0}, 30, {0.25f, 0.1f, 0.5f, 0.6f}, 0},  // part of the screen
      {{-6, 12, -6}, {0, 0, 0}, 75, {}, 256},                      // into a render texture
  };
  const Vec3 points[] = {{0, 0, 0}, {5, 1.5f, -3}, {-12, 0, 12}, {3, 7, 19}};
  for (const Case& c : cases) {
    Camera& cam = makeCamera(c.pos, c.target, c.fov);
    cam.setViewportRect(c.viewport);
    if (c.targetSize) cam.setTargetTexture(RenderTexture::create(c.targetSize, c.targetSize));
    int checked = 0;
    for (const Vec3& p : points) {
      Vec3 s = cam.worldToScreenPoint(p);
      if (s.z <= cam.nearClip()) continue;  // behind this camera
      ++checked;
      Vec3 back = cam.screenToWorldPoint(s);
      EXPECT_NEAR(glm::length(back - p), 0, 1e-3f);
      Ray ray = cam.screenPointToRay({s.x, s.y});
      EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
      EXPECT_LT(distanceToRay(ray, p), 1e-3f);
      EXPECT_GT(glm::dot(p - ray.origin, ray.direction), 0) << "the ray runs towards the point";
      // The ray starts on the near plane.
      EXPECT_NEAR(glm::dot(ray.origin - cam.transform().position(), cam.transform().forward()), cam.nearClip(), 1e-4f);
    }
    EXPECT_GE(checked, 3);
  }
}

TEST_F(CameraTest, ScreenFollowsWorldFromTheHomeCamera) {
  // Behind the field on the negative-z side, looking towards +z and down.
  Camera& cam = makeCamera({0, 24, -50}, {0, 0, 8});
  const float w = static_cast<float>(cam.pixelWidth()), h = static_cast<float>(cam.pixelHeight());
  Vec3 centre = cam.worldToScreenPoint({0, 0, 8});
  EXPECT_NEAR(centre.x, w / 2, 0.01f);
  EXPECT_NEAR(centre.y, h / 2, 0.01f);
  // Screen x follows world x; screen y (up) follows world z (farther away is higher up).
  EXPECT_GT(cam.worldToScreenPoint({5, 0, 8}).x, centre.x);
  EXPECT_LT(cam.worldToScreenPoint({-5, 0, 8}).x, centre.x);
  EXPECT_GT(cam.worldToScreenPoint({0, 0, 15}).y, centre.y);
  EXPECT_LT(cam.worldToScreenPoint({0, 0, 0}).y, centre.y);
  // Pixels count from the lower left corner: the lower left of the screen looks at the near left.
  Ray lowerLeft = cam.screenPointToRay({0, 0});
  EXPECT_LT(lowerLeft.direction.x, 0);
  EXPECT_LT(lowerLeft.direction.y, 0);
  // A ray through the screen centre hits the ground where the camera looks.
  Ray mid = cam.screenPointToRay({w / 2, h / 2});
  float t = -mid.origin.y / mid.direction.y;
  EXPECT_NEAR(mid.point(t).x, 0, 1e-3f);
  EXPECT_NEAR(mid.point(t).z, 8, 1e-3f);
}

TEST_F(CameraTest, HeadingTurnsClockwiseSeenFromAbove) {
  Camera& cam = makeCamera({0, 40, -1}, {0, 0, 0});
  auto& o = SceneObject::create("Walker");
  o.transform().setLocalEulerAngles({0, 90, 0});
  // Heading 90 faces +x, which is to the right of +z (up the screen) when seen from above.
  Vec3 ahead = o.transform().forward();
  EXPECT_NEAR(ahead.x, 1, 1e-5f);
  Vec3 s0 = cam.worldToScreenPoint({0, 0, 0});
  Vec3 s1 = cam.worldToScreenPoint(ahead);
  EXPECT_GT(s1.x, s0.x);
}

TEST_F(CameraTest, MainCameraPrefersTheTaggedShownCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& other = makeCamera({0, 0, -5}, {0, 0, 0}, 60, "Untagged");
  EXPECT_EQ(Camera::main(), &other) << "without a tagged camera, the first screen camera";
  Camera& main = makeCamera({0, 1, -5}, {0, 0, 0}, 60, "MainCamera");
  EXPECT_EQ(Camera::main(), &main);
  main.object().setActive(false);
  EXPECT_EQ(Camera::main(), &other) << "a hidden camera is not the main camera";
  other.setTargetTexture(RenderTexture::create(8, 8));
  EXPECT_EQ(Camera::main(), nullptr) << "a camera that draws into a texture is not the main camera";
}

TEST_F(CameraTest, ViewportPointsSpanTheCamerasRectangle) {
  Camera& cam = makeCamera({0, 0, -10}, {0, 0, 0}, 40);
  cam.setViewportRect({0.5f, 0.0f, 0.5f, 1.0f});
  Vec3 v = cam.worldToViewportPoint({0, 0, 0});
  EXPECT_NEAR(v.x, 0.5f, 1e-4f);
  EXPECT_NEAR(v.y, 0.5f, 1e-4f);
  EXPECT_NEAR(v.z, 10, 1e-4f);
  // The same point in screen pixels sits in the middle of the right half.
  Vec3 s = cam.worldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(s.x, static_cast<float>(cam.targetWidth()) * 0.75f, 0.51f);
}

}  // namespace
