#pragma once
#include "ads/IMovieNativeFrame.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Canvas;
class RectTransform;
}  // namespace engine::ui

namespace SDKManagerBrellix {

class EnableChecker;
class UIOverlapChecker;

// The frame a native advertisement plays in: the content rectangle the video covers and a shutter over
// it that slides up out of the way (an ease-out of fifth degree over 0.78 s) and back down.
class MovieNativeFrame : public engine::Component, public IMovieNativeFrame {
 public:
  static constexpr float MoveSeconds = 0.78f;
  static constexpr float SnapDistance = 0.022f;

  // Set by whoever builds the frame, before it starts.
  engine::Ref<engine::ui::RectTransform> contentRectTran;
  engine::Ref<engine::ui::RectTransform> shutterRectTran;
  engine::Ref<engine::SceneObject> dbgButton;

  SDKManagerBrellix::UIOverlapChecker* UIOverlapChecker() const;
  SDKManagerBrellix::EnableChecker* EnableChecker() const;
  engine::Vec2 ClosePos() const { return closePos; }
  engine::Vec2 OpenPos() const { return openPos; }
  // The shutter's local position now.
  engine::Vec2 ShutterPos() const;

  void Set(bool isOpen) override;
  engine::RoutineHandle OpenAsync() override;
  engine::RoutineHandle CloseAsync() override;
  float GetCanvasScale() const override;
  engine::Vec2 GetContentSize() const override;
  engine::Vec2 GetContentCenter() const override;
  std::weak_ptr<const void> lifeToken() const override { return Component::lifeToken(); }

  // Where the shutter is `t` seconds into a move of `distance` (signed) that starts at `start`.
  static float EasedY(float start, float distance, float t);

  void Start() override;
  void OnDisable() override;

 private:
  void setup();
  void putShutter(engine::Vec2 p);
  engine::RoutineHandle moveTo(engine::Vec2 from, engine::Vec2 to);
  engine::Routine corMove(engine::Vec2 target);

  mutable engine::Ref<engine::ui::Canvas> canvas;
  engine::Vec2 closePos{0, 0}, openPos{0, 0};
  bool isSetup = false;
};

}  // namespace SDKManagerBrellix
