/*
 * Keeps a renderer listed in its world's render list between OnEnable() and OnDisable(), and gives
 * access to its materials by slot.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

void MeshRenderer::setSharedMaterial(MaterialPtr m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
  } else {
    materials_.front() = std::move(m);
  }
}

MaterialPtr MeshRenderer::materialForSlot(int slot) const {
  // A mesh may have more slots than materials; those slots yield null.
  if (slot < 0 || slot >= static_cast<int>(materials_.size())) return nullptr;
  return materials_[static_cast<std::size_t>(slot)];
}

void MeshRenderer::OnEnable() { entry_.join(RenderWorld::of(object().world()).meshRenderers, this); }
void MeshRenderer::OnDisable() { entry_.leave(); }

}  // namespace engine
