/*
 * Runs the headless world for tests: it is reset before and after each test, and its time moves on
 * in fixed steps when a test asks for frames.
 */
#include "tests/support/WorldFixture.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace waddle::test {

void WorldFixture::SetUp() {
  engine::World::reset();
  engine::Log::setConsole(false);
  engine::Log::clear();
}

void WorldFixture::TearDown() { engine::World::reset(); }

void WorldFixture::frames(int n) {
  for (int i = 0; i < n; ++i) world().runFrame(engine::Time::kFixedDelta);
}

void WorldFixture::seconds(double s) {
  // The 1e-9 absorbs rounding in the summed frame times, which could otherwise cost an extra
  // frame.
  double end = world().time().time + s - 1e-9;
  while (world().time().time < end) world().runFrame(engine::Time::kFixedDelta);
}

std::string sourcePath(const std::string& relative) {
  const char* root = std::getenv("WADDLE_SOURCE_DIR");
  return std::string(root ? root : ".") + "/" + relative;
}

}  // namespace waddle::test
