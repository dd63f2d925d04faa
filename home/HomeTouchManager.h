#pragma once
// The field's side of the one-finger gestures: each one casts a ray from the camera through the touch
// and acts on what it meets first. A tap collects a coin, bounces a penguin or picks up a meal; a finger
// swept over coins collects each; a double tap focuses a penguin or brings the view back; a long touch
// that begins on the snow drives the attractor.
#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/touch/TouchManager.h"

namespace engine {
class SceneObject;
}

namespace HomeScene {

class HomeTouchManager : public CommonMorvel::TouchManager {
 public:
  // The one instance, created on first use on its own object "HomeTouchManager" that survives scene
  // changes (so its callbacks and isPermit carry over until set again).
  static HomeTouchManager& Instance();
  static bool HasInstance();

  // Touch gestures on the field are permitted.
  bool isPermit = false;
  void SetPermit(bool permit) { isPermit = permit; }
  // A finger is down (read by a meal being dragged).
  bool IsTouching() const { return isTouching; }

  std::function<void(engine::SceneObject&)> cbDoubleTapPen;
  std::function<void()> cbDoubleTapField;

  bool isLongTouching = false;
  std::function<void(engine::Vec3)> cbLongTouchBegin;
  std::function<void(engine::Vec3)> cbLongTouchMove;
  std::function<void()> cbLongTouchEnd;

  // Ends a long touch exactly as a lifted finger does.
  void longTouchEnd();

  // What a ray through a screen point met first.
  struct FieldHit {
    engine::Ref<engine::SceneObject> object;  // the object of the collider hit
    engine::Vec3 point{0, 0, 0};
  };
  // Casts the ray of a screen point into the field. The default one uses the main camera and the
  // physics world (every layer except IgnoreRaycast); tests may use their own.
  using Raycaster = std::function<std::optional<FieldHit>(const engine::Vec3& screenPos)>;
  void SetRaycaster(Raycaster caster) { rayCaster = std::move(caster); }

  static constexpr const char* kPermitWarning = "タッチジェスチャ制限中";

 protected:
  void OnOneTouchBegan(const engine::Vec3& pos) override;
  void OnOneTouchMoved(const engine::Vec3& pos) override;
  void OnOneTouchEnded(const engine::Vec3& pos) override;
  void OnOneTouchCanceled(const engine::Vec3& pos) override;
  void OnDoubleTap(const engine::Vec3& pos) override;
  void OnLongTouchBegin(const engine::Vec3& pos) override;

 private:
  std::optional<FieldHit> cast(const engine::Vec3& pos) const;
  void touchFinished();

  bool isTouching = false;
  Raycaster rayCaster;
};

}  // namespace HomeScene
