/*
 * Clones the source material once and puts the captured texture on the held material once;
 * SetTexture does nothing until a material is held, so Init comes first.
 */
#include "scenes/nengo/MaterialHolder.h"

namespace NengoCapture {

void MaterialHolder::Init(const engine::MaterialPtr& sourceMat) {
  if (ponshuMat || !sourceMat) return;
  ponshuMat = sourceMat->clone(CopiedName);
}

void MaterialHolder::SetTexture(std::shared_ptr<engine::Texture> tex) {
  if (isLoadedTexture || !ponshuMat || !tex) return;
  ponshuMat->setTexture(propIdBlendTex, std::move(tex));
  isLoadedTexture = true;
}

}  // namespace NengoCapture
