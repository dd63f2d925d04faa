#pragma once
// The autumn festival background: by day its extra decorations show and the big moon is moved into the
// afternoon sky.
#include "engine/core/Math.h"
#include "home/world/BgBase.h"

namespace Background {

class BgHalloween2018 : public BgBase {
 public:
  static constexpr float DayMoonScale = 1.86f;
  static constexpr engine::Vec3 DayMoonPosition{116.0f, 316.0f, 0.0f};

  engine::Ref<engine::SceneObject> additionalDayContents;
  engine::Ref<engine::SceneObject> moonTran;

  std::string ClassName() const override { return "BgHalloween2018"; }

 protected:
  void setDayContents() override;
  void playBgmDay() override;
  void setNightContents() override;
  void playBgmNight() override;
};

}  // namespace Background
