#pragma once
// A field of falling particles drawn as one generated mesh: four vertices at each particle's point that
// the material's shader spreads on screen, kept facing the camera through the material's "_CamDirUp".
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class MeshRenderer;
}

namespace World {

class WorldBase : public engine::Component {
 public:
  static constexpr int CamDirUpEveryFrames = 60;

  // Set in the scene: the renderer that draws the mesh (it is also the mesh's holder).
  engine::Ref<engine::MeshRenderer> meshRenderer;

  virtual int ParticleCount() const { return 30; }
  virtual float SpawnPosY() const { return 0.0f; }
  virtual float SpawnRadius() const { return 0.39f; }
  virtual std::string MeshName() const { return "MeshParticle"; }
  virtual void Init();

  // The particles of the built mesh (0 before the build).
  int BuiltParticleCount() const;

  void Update() override;

 protected:
  engine::Routine corBuild();

  int shaderPropIdCamDirUp = -1;
  engine::MaterialPtr mat;
  engine::Ref<engine::SceneObject> camTran;
};

}  // namespace World
