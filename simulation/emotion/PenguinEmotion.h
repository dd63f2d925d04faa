#pragma once
#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"

namespace HomeScene {

// The balloon beside a penguin's head: pops up with one or more bounces, stays a while and hides again.
// While shown it keeps to one side of the head by the body's heading, mirrored to match.
class PenguinEmotion : public engine::Component {
 public:
  enum class Type {
    Like = 0,
    AwareNormal = 1,
    Question = 2,
    Shy = 3,
    Sad = 4,
    Sleep = 5,
    Angry = 6,
    AwareDouble = 7,
    Happy = 8,
  };
  static constexpr int TypeCount = 9;
  static const char* Name(Type type);

  enum class DispTime { Short = 0, Mid = 1, Long = 2 };
  enum class BoundSpeed { Normal = 0, Slow = 1 };
  // The two anchor points.
  enum class DispPos { Right = 0, Left = 1 };

  // Seconds the balloon stays after its last bounce, by DispTime.
  static constexpr std::array<float, 3> RemainSecs{1.0f, 2.0f, 6.6f};
  // First growth step of a bounce, by BoundSpeed.
  static constexpr std::array<float, 2> BoundScaleMags{0.01f, 0.001f};
  static constexpr float BoundMaxNormal = 1.4f;
  static constexpr float BoundMaxSlow = 1.1f;
  static constexpr float StartScale = 0.3f;
  static constexpr double BoundInterval = 1.0;
  static constexpr double posCheckWait = 0.1;

  // Set on the template: the balloon, the anchors beside the head (by DispPos) and the turning body.
  engine::Ref<engine::SpriteRenderer> emotionSpriteRen;
  std::array<engine::Ref<engine::SceneObject>, 2> trans;
  engine::Ref<engine::SceneObject> bodyTran;

  // Takes the balloon's transform and hides the balloon: a pooled object starts with none shown.
  void Init();
  // Shows a balloon, replacing any shown one.
  void ShowEmotion(Type emoType, int boundCnt, DispTime dispTime, BoundSpeed boundSpeed = BoundSpeed::Normal);
  void HideEmotion();

  bool IsDisplay() const { return isDisplay; }
  // The type on show, if any.
  std::optional<Type> ShownType() const { return isDisplay ? std::optional<Type>(shownType) : std::nullopt; }
  // The anchor the balloon stands at now.
  DispPos CurDispPos() const { return curDispPos; }
  bool IsFlipped() const { return emotionSpriteRen && emotionSpriteRen->flipX(); }
  engine::Vec3 BalloonScale() const;

 private:
  engine::Routine corEmotion(int boundCnt, DispTime dispTime, BoundSpeed boundSpeed);
  engine::Routine corPosCheck();
  void checkPos();
  void moveTo(DispPos pos);
  void setScale(const engine::Vec3& s);
  float bodyHeading() const;

  engine::Ref<engine::SceneObject> spriteTran;
  engine::RoutineHandle emotionRoutine, posCheckRoutine;
  engine::Vec3 scaleVec{1, 1, 1};
  bool isDisplay = false;
  bool isFlip = false;
  bool isSideChange = false;
  Type shownType = Type::Like;
  DispPos curDispPos = DispPos::Right;
};

}  // namespace HomeScene
