#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "simulation/data/PenguinDataManager.h"

namespace HomeScene {

// A ghost where a penguin died: it waits, bobs three times, then rises while it fades out. A ghost of old
// age hands the record on to be reborn where it vanished.
class DeadPen : public engine::Component {
 public:
  using RisedCallback = std::function<void(PenguinDataPtr, engine::Vec3)>;

  static constexpr float WaitSeconds = 2.0f;
  static constexpr float BobStep = 0.01f;
  static constexpr float BobHeight = 0.9f;
  static constexpr int BobCount = 3;
  static constexpr float RiseStep = 0.01f;
  static constexpr float FadeStep = 0.004f;
  static constexpr float MirrorAbove = 0.78f;

  // The ghost sprite, a child of this object (set on the template).
  engine::Ref<engine::SceneObject> spriteTran;

  void Init(const engine::Vec3& pos, PenguinDataPtr penguinData, RisedCallback cbRised);

  const PenguinDataPtr& Data() const { return penguinData; }
  bool WillRise() const { return static_cast<bool>(cbRised); }
  bool IsMirrored() const { return mirrored; }
  float Alpha() const { return alpha; }

 private:
  engine::Routine corMove();
  void setSpriteAlpha(float a);

  engine::Transform* mTran = nullptr;
  PenguinDataPtr penguinData;
  RisedCallback cbRised;
  bool mirrored = false;
  float alpha = 1.0f;
};

}  // namespace HomeScene
