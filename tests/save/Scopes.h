/*
 * Guards that change a process-wide setting in the constructor and put it right in the destructor,
 * so a test that returns early still cleans up. The time zone and asset scopes keep the earlier
 * values and can nest, as long as they end in reverse order. The clock scope keeps nothing and
 * goes back to real time, so an outer clock scope would no longer hold after an inner one ends.
 */
#pragma once
// Process-wide settings that a test changes and puts back: the time zone, the device clock, the asset folder.
#include <stdlib.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/Assets.h"
#include "engine/platform/DeviceClock.h"

namespace waddle::test {

class TimeZoneScope {
 public:
  explicit TimeZoneScope(const char* tz) {
    // Copied, since setenv may invalidate the pointer from getenv. An unset TZ leaves old_ empty,
    // and the destructor then unsets it again.
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  ~TimeZoneScope() {
    if (old_)
      ::setenv("TZ", old_->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }
  TimeZoneScope(const TimeZoneScope&) = delete;
  TimeZoneScope& operator=(const TimeZoneScope&) = delete;

 private:
  std::optional<std::string> old_;
};

// The device clock stands still at a moment the test sets.
class FixedClockScope {
 public:
  explicit FixedClockScope(engine::SystemTime at) {
    auto& clock = engine::DeviceClock::instance();
    // Game time stays at 0.0, so a clock that follows it does not move on from `at`.
    clock.setGameTimeSource([] { return 0.0; });
    clock.setFollowingGameTime(at);
  }
  ~FixedClockScope() {
    auto& clock = engine::DeviceClock::instance();
    clock.useRealTime();
    clock.setGameTimeSource(nullptr);
  }
  void set(engine::SystemTime at) { engine::DeviceClock::instance().set(at); }
  FixedClockScope(const FixedClockScope&) = delete;
  FixedClockScope& operator=(const FixedClockScope&) = delete;
};

class AssetRootScope {
 public:
  explicit AssetRootScope(std::filesystem::path root)
      : oldRoot_(engine::Assets::root()), oldGenerated_(engine::Assets::generatedRoot()) {
    engine::Assets::setRoot(root);
    engine::Assets::setGeneratedRoot(std::move(root));
  }
  ~AssetRootScope() {
    engine::Assets::setRoot(oldRoot_);
    engine::Assets::setGeneratedRoot(oldGenerated_);
  }
  AssetRootScope(const AssetRootScope&) = delete;
  AssetRootScope& operator=(const AssetRootScope&) = delete;

 private:
  std::filesystem::path oldRoot_, oldGenerated_;
};

}  // namespace waddle::test
