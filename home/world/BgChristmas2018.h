#pragma once
// The winter festival background: by day its extra decorations show and Santa's sleigh crosses the sky.
#include "home/world/BgBase.h"

namespace Background {

class SantaTimeline;

class BgChristmas2018 : public BgBase {
 public:
  engine::Ref<engine::SceneObject> additionalDayContents;
  engine::Ref<SantaTimeline> santaDirector;

  std::string ClassName() const override { return "BgChristmas2018"; }

 protected:
  void setDayContents() override;
  void playBgmDay() override;
  void setNightContents() override;
  void playBgmNight() override;
};

}  // namespace Background
