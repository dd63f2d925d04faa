#pragma once
#include "engine/core/Component.h"

namespace HomeScene {

// A hat item on a penguin's head. A flat hat turns to face the camera every other frame; a 3D hat keeps
// the turn its template and the head give it.
class Hat : public engine::Component {
 public:
  enum class Type { plane = 0, dimentional = 1 };
  static constexpr int billboardInterval = 2;

  Type type = Type::dimentional;

  void Init(int id);
  // Local position 0 and no local turn, under the head it hangs from.
  void InitPos();
  int Id() const { return id; }

  void Update() override;

 private:
  int id = -1;
};

}  // namespace HomeScene
