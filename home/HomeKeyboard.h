#pragma once
// The desktop's keyboard on the home screen: M presses the meal button, exactly as a finger would (so it
// works only while that button can be pressed). Keys typed into a text field are not shortcuts.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace HomeScene {

class HomeUI;

class HomeKeyboard : public engine::Component {
 public:
  engine::Ref<HomeUI> homeUI;

  void Update() override;
};

}  // namespace HomeScene
