#pragma once
// A fresh world, a data dir of its own and the headless service stand-ins for each test.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/DataDir.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/PlatformServices.h"
#include "tests/support/WorldFixture.h"

namespace waddle::test {

class ServicesFixture : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    engine::PlatformServices::reset();
    dir_ = std::filesystem::temp_directory_path() / ("waddle-services-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::DataDir::setPath(dir_);
    // 2027-03-01 09:00:00 UTC (the tests run with TZ=UTC), following game time.
    start_ = engine::SystemTime(std::chrono::seconds(1803891600));
    engine::DeviceClock::instance().setFollowingGameTime(start_);
  }
  void TearDown() override {
    WorldFixture::TearDown();
    engine::PlatformServices::reset();
    engine::DataDir::setPath({});
    std::filesystem::remove_all(dir_);
  }
  const std::filesystem::path& dir() const { return dir_; }
  engine::SystemTime start() const { return start_; }

 private:
  std::filesystem::path dir_;
  engine::SystemTime start_{};
};

}  // namespace waddle::test
