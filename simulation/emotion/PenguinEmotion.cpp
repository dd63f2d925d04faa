/*
 * Runs the balloon with two coroutines that ShowEmotion starts together: one bounces it, waits and
 * hides it, the other keeps choosing its side of the head. They share isDisplay, which HideEmotion
 * clears after stopping both. Init has to run first, since it takes the balloon object from the
 * renderer; until then scaling, moving and activating do nothing.
 */
#include "simulation/emotion/PenguinEmotion.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "simulation/emotion/PenguinEmotionBase.h"

namespace HomeScene {

using engine::Vec3;

// The table follows the order of Type. PenguinEmotionBase also builds resource paths from these
// names, so renaming one changes where its picture is looked for.
const char* PenguinEmotion::Name(Type type) {
  static constexpr const char* names[TypeCount] = {"Like",  "AwareNormal", "Question",    "Shy",  "Sad",
                                                   "Sleep", "Angry",       "AwareDouble", "Happy"};
  const int i = static_cast<int>(type);
  return i >= 0 && i < TypeCount ? names[i] : "Unknown";
}

void PenguinEmotion::Init() {
  spriteTran = emotionSpriteRen ? &emotionSpriteRen->object() : nullptr;
  // A pooled object may come back with the previous penguin's balloon still up.
  HideEmotion();
  if (emotionSpriteRen) emotionSpriteRen->setFlipX(false);
  setScale(Vec3(StartScale));
  curDispPos = DispPos::Right;
}

void PenguinEmotion::ShowEmotion(Type emoType, int boundCnt, DispTime dispTime, BoundSpeed boundSpeed) {
  // 1.
  emotionRoutine.stop();
  // Both old routines end before the new state is set; otherwise the earlier corEmotion would hide
  // the new balloon when its own time ran out.
  posCheckRoutine.stop();

  // 2.
  isDisplay = true;
  shownType = emoType;
  if (emotionSpriteRen) {
    PenguinEmotionBase* base = PenguinEmotionBase::Instance();
    emotionSpriteRen->setSprite(base ? base->GetSprite(emoType) : nullptr);
    emotionSpriteRen->setFlipX(false);
  }
  // Shy and Sleep pictures are never mirrored, and Sleep alone takes the opposite side; checkPos
  // reads both flags.
  isFlip = emoType != Type::Shy && emoType != Type::Sleep;
  isSideChange = emoType == Type::Sleep;
  moveTo(DispPos::Right);
  if (spriteTran) spriteTran->setActive(true);

  // 3.
  emotionRoutine = startRoutine(corEmotion(boundCnt, dispTime, boundSpeed));
  posCheckRoutine = startRoutine(corPosCheck());
}

void PenguinEmotion::HideEmotion() {
  emotionRoutine.stop();
  posCheckRoutine.stop();
  if (spriteTran) spriteTran->setActive(false);
  isDisplay = false;
}

Vec3 PenguinEmotion::BalloonScale() const { return spriteTran ? spriteTran->transform().localScale() : Vec3(0); }

void PenguinEmotion::setScale(const Vec3& s) {
  if (spriteTran) spriteTran->transform().setLocalScale(s);
}

engine::Routine PenguinEmotion::corEmotion(int boundCnt, DispTime dispTime, BoundSpeed boundSpeed) {
  // A value outside the enumeration counts as the last member rather than reading past the tables.
  const float remain = RemainSecs[std::min(static_cast<std::size_t>(dispTime), RemainSecs.size() - 1)];
  const float m = BoundScaleMags[std::min(static_cast<std::size_t>(boundSpeed), BoundScaleMags.size() - 1)];
  const float max = boundSpeed == BoundSpeed::Slow ? BoundMaxSlow : BoundMaxNormal;
  Vec3 scale(StartScale);
  setScale(scale);

  // With no bounces the loop is skipped and the balloon stays at StartScale for the whole display
  // time.
  for (int i = 1; i <= boundCnt; ++i) {
    // Each step doubles the last: a quick pop past the resting size.
    scaleVec = Vec3(m);
    // Normal grows 0.3, 0.31, 0.33, 0.37 and so on to 1.57 in seven frames; Slow reaches about
    // 1.32 in ten. The last step may overshoot the limit, which is only tested before growing.
    while (scale.x < max) {
      scale += scaleVec;
      scaleVec *= 2.0f;
      setScale(scale);
      co_await engine::nextFrame();
    }
    scale -= scaleVec;
    setScale(scale);
    // Later bounces start from this resting size, so a second Normal one peaks at 1.63 after six
    // frames.
    scale = Vec3(1.0f);
    setScale(scale);
    if (i < boundCnt) co_await engine::seconds(BoundInterval);
  }

  co_await engine::seconds(remain);
  // Must stay the last statement, because it stops the handle of this very routine.
  HideEmotion();
}

engine::Routine PenguinEmotion::corPosCheck() {
  // At once, so that a balloon never shows a frame on the wrong side.
  while (isDisplay) {
    checkPos();
    co_await engine::seconds(posCheckWait);
  }
}

float PenguinEmotion::bodyHeading() const {
  const engine::Transform& body = bodyTran ? bodyTran->transform() : transform();
  return engine::math::toEuler(body.rotation()).y;
}

void PenguinEmotion::checkPos() {
  const bool firstHalf = bodyHeading() < 180.0f;
  if (emotionSpriteRen) emotionSpriteRen->setFlipX(firstHalf && isFlip);
  // At heading 90 a Like balloon goes Left and is mirrored, while Sleep goes Right; at 270 they
  // swap sides and neither is mirrored.
  moveTo(firstHalf == isSideChange ? DispPos::Right : DispPos::Left);
}

void PenguinEmotion::moveTo(DispPos pos) {
  // Recorded even when the anchor is unset, so CurDispPos gives the chosen side, not proof of a
  // move.
  curDispPos = pos;
  engine::SceneObject* anchor = trans[static_cast<std::size_t>(pos)].get();
  if (spriteTran && anchor) spriteTran->transform().setPosition(anchor->transform().position());
}

}  // namespace HomeScene
