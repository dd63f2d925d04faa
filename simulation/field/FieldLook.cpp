/*
 * Wraps the engine's meshes, materials and particle effects in static helpers, so that callers
 * pass only names, paths and engine pointers. The one thing kept here is a list of materials by
 * name, which AddModel draws on so that copies of a model share one; a texture meant for a single
 * renderer goes into its property block instead. StopAndHide and ShowAndPlay switch an effect's
 * object off and on around its use. The helpers that take a renderer or effect pointer accept
 * null.
 */
#include "simulation/field/FieldLook.h"

#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelRecipe.h"
#include "engine/render/ParticleBurst.h"

namespace HomeScene {

namespace {

// The models' vertex colours carry the looks; fading copies set their own "_Alpha" beside the shared
// material.
engine::MaterialPtr sharedMaterial(const char* name, FieldLook::Shading shading) {
  static std::vector<std::pair<std::string, engine::MaterialPtr>> made;
  // The first request for a name fixes its shading: a later call with the same name gets the
  // stored material, whatever shading it passes.
  for (auto& [n, m] : made)
    if (n == name) return m;
  const bool glossy = shading == FieldLook::Shading::Glossy;
  auto m = engine::Material::create(glossy ? engine::ShaderKind::Standard : engine::ShaderKind::Toon,
                                    engine::Color{1, 1, 1, 1}, name);
  m->setFloat(engine::prop::glossiness(), glossy ? 0.8f : 0.4f);
  made.emplace_back(name, m);
  return m;
}

}  // namespace

std::shared_ptr<engine::Mesh> FieldLook::LoadModel(const std::string& resourcePath) {
  return engine::ModelRecipe::load(resourcePath);
}

void FieldLook::AddModel(engine::SceneObject& obj, const std::string& resourcePath, const char* materialName,
                         Shading shading) {
  obj.addComponent<engine::MeshRenderer>(LoadModel(resourcePath),
                                         std::vector<engine::MaterialPtr>{sharedMaterial(materialName, shading)});
}

engine::Ref<engine::MeshRenderer> FieldLook::RendererOf(engine::SceneObject& obj) {
  return engine::Ref<engine::MeshRenderer>(obj.getComponent<engine::MeshRenderer>());
}

void FieldLook::SetMesh(engine::MeshRenderer* renderer, std::shared_ptr<engine::Mesh> mesh) {
  // A null mesh keeps the current one, so a missing look doesn't blank the model.
  if (renderer && mesh) renderer->setMesh(std::move(mesh));
}

const engine::Mesh* FieldLook::MeshOf(const engine::MeshRenderer* renderer) {
  return renderer ? renderer->mesh().get() : nullptr;
}

void FieldLook::SetMainTexture(engine::MeshRenderer* renderer, std::shared_ptr<engine::Texture> tex) {
  if (renderer) renderer->propertyBlock().setTexture(engine::prop::mainTex(), std::move(tex));
}

engine::Ref<engine::ParticleBurst> FieldLook::AddSparkle(engine::SceneObject& obj) {
  return engine::Ref<engine::ParticleBurst>(&obj.addComponent<engine::ParticleBurst>(engine::ParticlePreset::Sparkle));
}

engine::Ref<engine::ParticleBurst> FieldLook::AddWashSplash(engine::SceneObject& obj) {
  auto& splash = obj.addComponent<engine::ParticleBurst>(engine::ParticlePreset::Splash);
  // One splash over the whole field rather than a puddle's worth.
  auto wide = splash.settings();
  wide.count = 90;
  wide.coneAngle = 75.0f;
  // The unequal factors widen the spread as well as raising the speeds: a range of 1 to 2 would
  // become 2 to 5.
  wide.speedMin *= 2.0f;
  wide.speedMax *= 2.5f;
  wide.startRadius = 6.0f;
  // The edits above went to a copy of the settings and reach the burst only through this call.
  splash.setSettings(wide);
  return engine::Ref<engine::ParticleBurst>(&splash);
}

void FieldLook::StopAndHide(engine::ParticleBurst* burst) {
  if (!burst) return;
  burst->clear();
  burst->object().setActive(false);
}

void FieldLook::ShowAndPlay(engine::ParticleBurst* burst, const engine::Vec3* at) {
  if (!burst) return;
  // StopAndHide leaves the object inactive, so it is switched on before it is moved and played.
  if (!burst->object().activeSelf()) burst->object().setActive(true);
  if (at) burst->transform().setPosition(*at);
  burst->play();
}

bool FieldLook::IsPlaying(const engine::ParticleBurst* burst) { return burst && burst->alive(); }

bool FieldLook::IsShown(const engine::ParticleBurst* burst) { return burst && burst->object().activeInHierarchy(); }

// Null gives the origin, which a caller can't tell from an effect lying there.
engine::Vec3 FieldLook::PositionOf(const engine::ParticleBurst* burst) {
  return burst ? burst->transform().position() : engine::Vec3{0, 0, 0};
}

}  // namespace HomeScene
