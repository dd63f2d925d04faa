/*
 * Builds the body's materials from the penguin's form and DNA, and controls its opacity
 * separately. SetBodyColor passes tinted copies through the material pool, so that bodies can
 * share them; SetAlpha writes to the renderer's own property block, so fading one penguin leaves
 * the shared materials alone. Without a renderer, both skip the drawing part.
 */
#include "simulation/penguin/PenguinBodyColor.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "simulation/data/PenguinDnaSetting.h"
#include "simulation/penguin/PenguinDna.h"
#include "simulation/penguin/PenguinMatHolder.h"
#include "simulation/penguin/PenguinMatPool.h"

namespace HomeScene {

using CommonMorvel::PooledObjType;

engine::MeshRenderer* PenguinBodyColor::renderer() const { return getComponent<engine::MeshRenderer>(); }

std::vector<engine::MaterialPtr> PenguinBodyColor::getMaterials(PooledObjType penguinType, const PenguinDna& penguinDna) {
  engine::MaterialPtr base;
  if (PenguinMatHolder* holder = PenguinMatHolder::Instance())
    base = holder->GetMaterial(static_cast<int>(penguinDna.DnaElement().ShaderType));
  else
    base = engine::Material::create(engine::ShaderKind::Toon, {1, 1, 1, 1}, "PenguinFallback");
  // Copies are tinted instead of the base, which other penguins also get from the holder.
  auto copy1 = base->clone("CreatedMat");
  auto copy2 = base->clone("CreatedMat");
  PenguinMatPool& pool = *penMatPool_;
  if (penguinType == PooledObjType::Penguin01) {
    copy1->setColor(penguinDna.BodyColor(penguinType));
    return {pool.Shared(copy1)};
  }
  // Later forms have two material slots: the first stays white and the second carries the body
  // colour. The first form has just one, tinted.
  copy1->setColor({1, 1, 1, 1});
  copy2->setColor(penguinDna.BodyColor(penguinType));
  return {pool.Shared(copy1), pool.Shared(copy2)};
}

void PenguinBodyColor::SetBodyColor(PooledObjType penguinType, const PenguinDna& penguinDna, PenguinMatPool& penMatPool) {
  // Must be set before getMaterials runs, which uses the pool without a check.
  penMatPool_ = &penMatPool;
  if (auto* r = renderer()) r->setSharedMaterials(getMaterials(penguinType, penguinDna));
}

void PenguinBodyColor::SetAlpha(float alpha) {
  alpha_ = alpha;
  if (auto* r = renderer()) r->propertyBlock().setFloat(engine::prop::alpha(), alpha);
}

void PenguinBodyColor::FadeAppear(std::function<void()> cb) {
  if (object().destroyed()) return;
  // An earlier fade is stopped, or two routines would write the opacity in turn.
  fadeRoutine_.stop();
  fadeRoutine_ = startRoutine(corFadeAppear(std::move(cb)));
}

engine::Routine PenguinBodyColor::corFadeAppear(std::function<void()> cb) {
  float a = 0.0f;
  while (a < 1.0f) {
    a += FadeStep;
    // Adding 0.02 repeatedly is not exact in floating point, so the last step is capped at 1.
    SetAlpha(a < 1.0f ? a : 1.0f);
    co_await engine::nextFrame();
  }
  SetAlpha(1.0f);
  if (cb) cb();
}

}  // namespace HomeScene
