#pragma once
// A headless world whose advertising stand-in answers quickly and surely: every load after exactly half
// a second, play events at once, a 3 s video whose card closes itself half a second after its end.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/AdHouseCard.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/AdUnits.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/WorldFixture.h"

namespace waddle::test {

class AdsFixture : public WorldFixture {
 protected:
  static constexpr double kLoadSeconds = 0.5;
  static constexpr double kVideoSeconds = 3;

  void SetUp() override {
    WorldFixture::SetUp();
    engine::AdHouseCard::setPresenter(nullptr);
    engine::AdViewUnit::setPresenter(nullptr);
    engine::ui::UiSystem::current().setScreenSize(engine::Vec2{540, 960});
    auto& s = network().settings();
    s = engine::AdSettings::defaults();
    for (auto* u : {&s.rewarded, &s.banner, &s.native}) {
      u->loadDelayMin = u->loadDelayMax = kLoadSeconds;
      u->eventDelay = 0;
    }
    s.rewarded.noFillCode = 5;
    s.rewarded.videoSeconds = kVideoSeconds;
    s.rewarded.closeEarlySeconds = 1;
    s.native.videoSeconds = 20;
    s.autoCloseSeconds = 0.5;
  }
  engine::AdNetwork& network() { return world().extension<engine::AdNetwork>(); }
  double now() { return world().time().time; }
  // Runs frames until `done` holds or `limit` seconds have passed; the time it took.
  template <class Pred>
  double runUntil(Pred done, double limit = 60) {
    const double start = now();
    while (!done() && now() - start < limit) frames(1);
    return now() - start;
  }
};

}  // namespace waddle::test
