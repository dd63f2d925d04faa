#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "home/HomeCameraBehavior.h"
#include "home/HomeViewFraming.h"

using HomeScene::HomeCameraBehavior;
using HomeScene::HomeViewFraming;

namespace {

// The edge of the snow (radius 19) seen from the home view in windows of several shapes: every point is on
// the screen with room to spare at the sides, a narrow window is not shrunk further than it must be, and a
// wide window keeps the usual lens.
TEST(HomeViewFraming, TheWholeFieldFitsTheWindowsWidthWithAMargin) {
  struct Case {
    int width, height;
    bool widened;
  };
  const double pi = std::numbers::pi;
  const double pitch = HomeCameraBehavior::ViewPitch * pi / 180;
  const auto eye = HomeCameraBehavior::HomeViewPosition;
  for (const Case c : {Case{540, 960, true}, Case{1080, 1920, true}, Case{400, 1000, true}, Case{1280, 720, false},
                       Case{960, 960, false}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const double aspect = static_cast<double>(c.width) / c.height;
    const double fov = HomeViewFraming::FieldOfViewFor(static_cast<float>(aspect));
    EXPECT_EQ(fov > HomeViewFraming::BaseFieldOfView, c.widened) << fov;
    const double tanHalf = std::tan(fov / 2 * pi / 180);
    double left = 1, right = 0, low = 1, high = 0;
    for (int i = 0; i < 360; ++i) {
      const double a = 2 * pi * i / 360;
      const double dx = 19 * std::cos(a) - eye.x, dy = -eye.y, dz = 19 * std::sin(a) - eye.z;
      const double depth = -dy * std::sin(pitch) + dz * std::cos(pitch);
      const double up = dy * std::cos(pitch) + dz * std::sin(pitch);
      const double x = 0.5 + dx / depth / (tanHalf * aspect) / 2, y = 0.5 + up / depth / tanHalf / 2;
      left = std::min(left, x);
      right = std::max(right, x);
      low = std::min(low, y);
      high = std::max(high, y);
    }
    EXPECT_GT(left, 0.02);
    EXPECT_LT(right, 0.98);
    EXPECT_GT(low, 0.0);
    EXPECT_LT(high, 1.0);
    if (c.widened) {
      EXPECT_LT(left, 0.08);
    }
  }
}

}  // namespace
