#pragma once
// The everyday background: like the plain one, with extra decorations that only show by day.
#include "home/world/BgBase.h"

namespace Background {

class BgSimple : public BgBase {
 public:
  engine::Ref<engine::SceneObject> additionalDayContents;

  std::string ClassName() const override { return "BgSimple"; }

 protected:
  void setDayContents() override;
  void playBgmDay() override;
  void setNightContents() override;
  void playBgmNight() override;
};

}  // namespace Background
