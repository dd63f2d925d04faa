#pragma once
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "framework/scene/SingletonComponent.h"

namespace NengoCapture {

// Keeps the era-name item's material, with the captured picture, for the whole run. The material holds its
// own reference to the texture: the capture scene that made the picture goes away with the home scene at
// the next restart, and the picture must stay.
class MaterialHolder : public CommonMorvel::SingletonComponentDontDestroy<MaterialHolder> {
 public:
  static constexpr const char* CopiedName = "copiedMat";

  const engine::MaterialPtr& PonshuMat() const { return ponshuMat; }
  void SetPonshuMat(engine::MaterialPtr mat) { ponshuMat = std::move(mat); }
  int PropIdBlendTex() const { return propIdBlendTex; }
  bool IsLoadedTexture() const { return isLoadedTexture; }

  // Only the first time: a copy of the item's material, named "copiedMat".
  void Init(const engine::MaterialPtr& sourceMat);
  // Only the first time: the picture becomes the material's "_BlendTex".
  void SetTexture(std::shared_ptr<engine::Texture> tex);

 private:
  engine::MaterialPtr ponshuMat;
  int propIdBlendTex = engine::propertyId("_BlendTex");
  bool isLoadedTexture = false;
};

}  // namespace NengoCapture
