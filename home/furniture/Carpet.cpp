/*
 * Keeps a carpet's ground position in double and swaps the first material of its mesh. Init must
 * come first, because Fix goes back to the material recorded there.
 */
#include "home/furniture/Carpet.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace Equipment {

void Carpet::Init(int id_) {
  transform().setPosition({0, 0, 0});
  transform().setRotation(engine::Quat(1, 0, 0, 0));
  planar = {0, 0};
  id = id_;
  if (auto* r = mRenderer.get()) matDefault = r->sharedMaterial();
}

void Carpet::Fix() {
  curState = State::Fixed;
  SetMaterial(matDefault);
}

void Carpet::Move(glm::dvec2 addVector) { SetGroundPosition(planar + addVector); }

void Carpet::SetGroundPosition(glm::dvec2 xz) {
  planar = xz;
  const engine::Vec3 p = transform().position();
  transform().setPosition({static_cast<float>(planar.x), p.y, static_cast<float>(planar.y)});
}

void Carpet::SetMaterial(const engine::MaterialPtr& mat) {
  auto* r = mRenderer.get();
  // A null material is ignored, so Fix leaves the look as it is when Init recorded none.
  if (!r || !mat || r->sharedMaterial() == mat) return;
  auto mats = r->sharedMaterials();
  if (mats.empty()) mats.push_back(mat);
  else mats.front() = mat;
  r->setSharedMaterials(std::move(mats));
}

}  // namespace Equipment
