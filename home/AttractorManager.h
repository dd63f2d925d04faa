#pragma once
// Hands the field's long touches to the attractor marker.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "home/Attractor.h"

namespace HomeScene {

class AttractorManager : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<Attractor> attractor;

  // Sets up the marker and takes over the touch manager's long-touch callbacks.
  void Init();

  void OnBeginAttract(const engine::Vec3& pos);
  void OnMoveAttract(const engine::Vec3& pos);
  void OnEndAttract();

  // The state dump's "attractor": where the marker is and whether penguins can see it.
  static void RegisterDump();
};

}  // namespace HomeScene
