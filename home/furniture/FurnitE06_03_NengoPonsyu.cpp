#include "home/furniture/FurnitE06_03_NengoPonsyu.h"

#include "engine/render/MeshRenderer.h"
#include "scenes/nengo/MaterialHolder.h"

namespace Equipment {

void FurnitE06_03_NengoPonsyu::Start() {
  if (!NengoCapture::MaterialHolder::HasInstance()) return;
  const auto& mat = NengoCapture::MaterialHolder::Instance().PonshuMat();
  // The label is a mesh of its own, so the placement's allowed and refused tints (which replace the
  // furniture's material) never cover the era name.
  if (mat && meshRenderer) meshRenderer->setSharedMaterial(mat);
}

}  // namespace Equipment
