#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Logo {

// Stands in for the logo scene until the start-up scenes are built: it prepares the start-up services,
// waits the logo's two seconds and goes home. No logo picture, no fade, no language selection.
class LogoStandIn : public engine::Component {
 public:
  static constexpr double ForceWaitSecs = 2.0;

  // Puts the stand-in in place of the empty "SceneMorvelLogo".
  static void Register();

  void Start() override;

 private:
  engine::Routine corGoHome();
};

}  // namespace Logo
