#pragma once
// A fresh headless world for each test: frames of exactly 1/60 s, an empty log, no scenes.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"

namespace waddle::test {

class WorldFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::World& world() { return engine::World::current(); }
  // Runs n frames of 1/60 s.
  void frames(int n);
  // Runs frames until at least `s` seconds of game time have passed.
  void seconds(double s);
  std::int64_t frame() const { return engine::World::current().time().frameCount; }
};

// Path of a file in the source tree (WADDLE_SOURCE_DIR is set by ctest).
std::string sourcePath(const std::string& relative);

}  // namespace waddle::test
