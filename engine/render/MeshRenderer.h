#pragma once
// Draws a mesh with one material per slot (sub-mesh). Slot i uses sharedMaterials()[i]; a slot without
// a material is not drawn. Renderers that share a mesh and a material are drawn together in one call.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderWorld.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr mesh, std::vector<MaterialPtr> materials) : mesh_(std::move(mesh)), materials_(std::move(materials)) {}

  const MeshPtr& mesh() const { return mesh_; }
  void setMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

  const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
  void setSharedMaterials(std::vector<MaterialPtr> materials) { materials_ = std::move(materials); }
  // The material of slot 0.
  MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
  void setSharedMaterial(MaterialPtr m);
  MaterialPtr materialForSlot(int slot) const;

  // Overrides for this renderer only (the shared materials stay untouched and shared).
  MaterialPropertyBlock& propertyBlock() { return block_; }
  const MaterialPropertyBlock& propertyBlock() const { return block_; }
  void setPropertyBlock(MaterialPropertyBlock block) { block_ = std::move(block); }
  void clearPropertyBlock() { block_.clear(); }

  // Blended renderers are drawn by this order first, then far to near.
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  MeshPtr mesh_;
  std::vector<MaterialPtr> materials_;
  MaterialPropertyBlock block_;
  int sortingOrder_ = 0;
  RenderListEntry<MeshRenderer> entry_;
};

}  // namespace engine
