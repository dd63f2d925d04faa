#pragma once
// The plain background: the sky, the day and night decorations and the music, nothing more.
#include "home/world/BgBase.h"

namespace Background {

class BgDefManager : public BgBase {
 public:
  std::string ClassName() const override { return "BgDefManager"; }

 protected:
  void playBgmDay() override;
  void playBgmNight() override;
};

}  // namespace Background
