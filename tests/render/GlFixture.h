#pragma once
// A GL window shared by the GL tests (SDL's offscreen driver or xvfb-run), a fresh world per test and
// helpers that read the drawn frame back. Tests skip, saying why, when no GL context can be made.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "tests/support/WorldFixture.h"

namespace engine {
class Window;
}

namespace waddle::test {

// The shared test window, or null when no GL context could be made.
engine::Window* glWindow();

class GlFixture : public WorldFixture {
 public:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 120;

 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs one frame and returns the whole screen.
  engine::Image drawFrame();
  static engine::Color at(const engine::Image& img, int x, int y) { return img.pixel(x, y); }
};

// Colours within a tolerance per channel (0..1).
::testing::AssertionResult near(const engine::Color& got, const engine::Color& want, float tolerance = 0.08f);

}  // namespace waddle::test
