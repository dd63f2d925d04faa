/*
 * Plays a ghost's whole life in one coroutine, which Init starts once the transform, record and
 * callback are in place. The sprite child bobs in local space, then the ghost object itself rises
 * while the sprite fades. At the end the callback gets the record and the last position, and the
 * object destroys itself. Without a sprite the bobbing is skipped, but the rise and the callback
 * still happen.
 */
#include "simulation/deadpen/DeadPen.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/utility/RandomManager.h"

namespace HomeScene {

void DeadPen::Init(const engine::Vec3& pos, PenguinDataPtr penguinData_, RisedCallback cbRised_) {
  mTran = &transform();
  penguinData = std::move(penguinData_);
  cbRised = std::move(cbRised_);
  mTran->setPosition(pos);
  float r = CommonMorvel::RandomManager::Instance().FloatRandomRange(0.0f, 1.0f);
  // A draw of 0.8 mirrors the ghost, 0.5 does not.
  mirrored = r > MirrorAbove;
  if (spriteTran)
    if (auto* sprite = spriteTran->getComponent<engine::SpriteRenderer>()) sprite->setFlipX(mirrored);
  startRoutine(corMove());
}

void DeadPen::setSpriteAlpha(float a) {
  alpha = a;
  if (!spriteTran) return;
  if (auto* sprite = spriteTran->getComponent<engine::SpriteRenderer>()) {
    engine::Color c = sprite->color();
    c.a = a < 0.0f ? 0.0f : a;
    sprite->setColor(c);
  }
}

engine::Routine DeadPen::corMove() {
  co_await engine::seconds(WaitSeconds);

  // Counted in steps, so that float sums do not add or lose a frame.
  const int stepsPerBob = static_cast<int>(BobHeight / BobStep + 0.5f);
  engine::Transform* sprite = spriteTran ? &spriteTran->transform() : nullptr;
  if (sprite) {
    // Offsets are measured from this fixed start, so each descent ends exactly where the bob
    // began.
    const engine::Vec3 base = sprite->localPosition();
    for (int bob = 0; bob < BobCount; ++bob) {
      for (int i = 1; i <= stepsPerBob; ++i) {
        sprite->setLocalPosition(base + engine::Vec3(0, BobStep * static_cast<float>(i), 0));
        co_await engine::nextFrame();
      }
      if (bob == BobCount - 1) break;  // the last bob stops at the top
      // The top was already shown by the climb, so the descent starts one step lower: 89 down to
      // 0.
      for (int i = stepsPerBob - 1; i >= 0; --i) {
        sprite->setLocalPosition(base + engine::Vec3(0, BobStep * static_cast<float>(i), 0));
        co_await engine::nextFrame();
      }
    }
  }

  float a = alpha;
  if (spriteTran)
    if (auto* r = spriteTran->getComponent<engine::SpriteRenderer>()) a = r->color().a;
  // From alpha 1 this takes about 250 frames, a climb of about 2.5 units.
  while (a > 0.0f) {
    mTran->translate({0, RiseStep, 0}, true);
    a -= FadeStep;
    setSpriteAlpha(a);
    co_await engine::nextFrame();
  }

  // Must come before destroy(), while the record and transform still belong to a living object.
  if (cbRised) cbRised(penguinData, mTran->position());
  object().destroy();
}

}  // namespace HomeScene
