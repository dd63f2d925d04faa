#pragma once
// Holds the home scene's main light so that the backgrounds can dim it at night.
#include "engine/core/Ref.h"
#include "framework/scene/SingletonComponent.h"

namespace engine {
class Light;
}

namespace HomeScene {

class LightManager : public CommonMorvel::SingletonComponent<LightManager> {
 public:
  // Set in the scene.
  engine::Ref<engine::Light> homeLight;

  void SetIntensity(float val);
  engine::Light* GetLight() const { return homeLight.get(); }
};

}  // namespace HomeScene
