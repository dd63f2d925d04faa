#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "framework/pool/PoolDefine.h"

namespace engine {
class MeshRenderer;
}

namespace HomeScene {

class PenguinDna;
class PenguinMatPool;

// Gives the body mesh the materials of the penguin's form and colour, and fades it in.
class PenguinBodyColor : public engine::Component {
 public:
  static constexpr float FadeStep = 0.02f;

  void SetBodyColor(CommonMorvel::PooledObjType penguinType, const PenguinDna& penguinDna, PenguinMatPool& penMatPool);
  // The body's opacity, for this penguin only: its materials stay shared.
  void SetAlpha(float alpha);
  float Alpha() const { return alpha_; }
  // About 50 frames from transparent to opaque, then cb; nothing more if the object goes first.
  void FadeAppear(std::function<void()> cb);

 private:
  engine::Routine corFadeAppear(std::function<void()> cb);
  std::vector<engine::MaterialPtr> getMaterials(CommonMorvel::PooledObjType penguinType, const PenguinDna& penguinDna);
  engine::MeshRenderer* renderer() const;

  engine::Ref<PenguinMatPool> penMatPool_;
  engine::RoutineHandle fadeRoutine_;
  float alpha_ = 1.0f;
};

}  // namespace HomeScene
