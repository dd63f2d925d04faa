#include "home/Attractor.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "home/HomeSetting.h"

namespace HomeScene {

namespace {
// The marker's volume lies buried in the snow under its point. Penguins looking around for the attractor
// layer find it all the same (their sight reaches as far, give or take a hundredth), but no ray of a touch
// meets it before the snow: a held finger would otherwise stop reporting where it goes, and the waiting
// marker above the field would swallow taps on whatever stands under it.
constexpr float kVolumeRadius = 0.3f;
constexpr float kVolumeDepth = 3.0f;  // below the marker's point; the field is 4 thick
constexpr float kMeshRadius = 0.4f;
}  // namespace

Attractor& Attractor::CreateMarker(engine::Transform* parent) {
  auto& o = engine::SceneObject::create("Attractor", parent);
  o.setLayer(HomeSetting::ObjectLayer::Default);
  o.transform().setPosition({0, RestHeight, 0});
  o.addComponent<engine::SphereCollider>(kVolumeRadius, engine::Vec3(0, -kVolumeDepth, 0)).setTrigger(true);
  auto mesh = std::make_shared<engine::Mesh>(engine::MeshBuilder::sphere(kMeshRadius));
  auto look = engine::Material::create(engine::ShaderKind::Unlit, {1.0f, 0.45f, 0.6f, 1}, "Attractor");
  auto& renderer = o.addComponent<engine::MeshRenderer>(mesh, std::vector<engine::MaterialPtr>{look});
  renderer.setEnabled(false);
  auto& attractor = o.addComponent<Attractor>();
  attractor.meshRenderer = &renderer;
  return attractor;
}

engine::Transform& Attractor::tran() {
  if (!mTran) mTran = &transform();
  return *mTran;
}

void Attractor::Init() {
  mTran = &transform();
  moveVec = mTran->position();
  if (!meshRenderer) meshRenderer = getComponent<engine::MeshRenderer>();
  RenderEnable(false);
}

void Attractor::MoveBegin(const engine::Vec3& pos) {
  object().setLayer(HomeSetting::ObjectLayer::Attractor);
  placeOnGround(pos);
}

void Attractor::Move(const engine::Vec3& pos) { placeOnGround(pos); }

void Attractor::MoveEnd() {
  object().setLayer(HomeSetting::ObjectLayer::Default);
  moveVec = {moveVec.x, RestHeight, moveVec.z};
  tran().setPosition(moveVec);
}

void Attractor::RenderEnable(bool isEnable) {
  if (auto* mesh = meshRenderer.get()) mesh->setEnabled(isEnable);
}

bool Attractor::IsAttracting() const { return object().layer() == HomeSetting::ObjectLayer::Attractor; }

void Attractor::placeOnGround(const engine::Vec3& pos) {
  moveVec = {pos.x, 0.0f, pos.z};
  tran().setPosition(moveVec);
}

}  // namespace HomeScene
