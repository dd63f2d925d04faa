#pragma once
// The logo scene ("SceneMorvelLogo"), where every start begins: it prepares the start-up services, shows
// the studio's logo for at least two seconds between two fades and then goes to the language selection
// (a player who has not chosen a language yet) or home.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Logo {

class LogoManager : public engine::Component {
 public:
  static constexpr const char* LayoutName = "Logo";
  static constexpr double ForceWaitSecs = 2.0;
  static constexpr float FadeSeconds = 0.6f;
  // Below this many app starts a player without a confirmed language is asked for one.
  static constexpr int LoginCountAskLanguage = 3;

  static constexpr std::array<const char*, 3> ElementNames = {"Logo", "Background", "StudioLogo"};

  // The scene's builder, under SceneName::Logo.
  static void Register();

  void Start() override;
  bool IsForceWaitDone() const { return isForceWaitDone; }

 private:
  engine::Routine corForceWait();
  engine::Routine corWatch();
  void transition();
  static void loadNextScene();

  bool isForceWaitDone = false;
};

}  // namespace Logo
