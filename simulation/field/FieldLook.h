#pragma once
// Everything the field items ask of the renderer, kept in one file of its own so that their other files
// need only the physics headers.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Mesh;
class MeshRenderer;
class ParticleBurst;
class SceneObject;
class Texture;
}  // namespace engine

namespace HomeScene {

struct FieldLook {
  enum class Shading { Toon, Glossy };

  static std::shared_ptr<engine::Mesh> LoadModel(const std::string& resourcePath);
  // A renderer of the model with the material of `materialName`, one material shared by every copy.
  static void AddModel(engine::SceneObject& obj, const std::string& resourcePath, const char* materialName,
                       Shading shading);
  static engine::Ref<engine::MeshRenderer> RendererOf(engine::SceneObject& obj);
  static void SetMesh(engine::MeshRenderer* renderer, std::shared_ptr<engine::Mesh> mesh);
  static const engine::Mesh* MeshOf(const engine::MeshRenderer* renderer);
  // "_MainTex" for this renderer only.
  static void SetMainTexture(engine::MeshRenderer* renderer, std::shared_ptr<engine::Texture> tex);

  // The collection sparkle and the wash splash.
  static engine::Ref<engine::ParticleBurst> AddSparkle(engine::SceneObject& obj);
  static engine::Ref<engine::ParticleBurst> AddWashSplash(engine::SceneObject& obj);
  static void StopAndHide(engine::ParticleBurst* burst);
  // Shows the effect's object if hidden, moves it to `at` if given, and plays it.
  static void ShowAndPlay(engine::ParticleBurst* burst, const engine::Vec3* at = nullptr);
  static bool IsPlaying(const engine::ParticleBurst* burst);
  static bool IsShown(const engine::ParticleBurst* burst);
  static engine::Vec3 PositionOf(const engine::ParticleBurst* burst);
};

}  // namespace HomeScene
