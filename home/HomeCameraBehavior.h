#pragma once
// The home camera: the opening move from the title view down to the home view, the smooth follow of a
// focused penguin, the way back to the home view, and the night post effect switch. Code only moves the
// camera; its rotation stays as the scene set it.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace HomeScene {

class HomeCameraBehavior : public engine::Component {
 public:
  // Where the home scene stands its camera. The camera looks down along the line from a zoomed view to
  // its penguin (21 up, 36 back), so zooming in keeps the same angle. From the home view a 60 degree
  // camera in a portrait window sees the whole field (radius 19) across, with sky above it; the opening
  // move starts higher up, looking over the field into the sky, and sinks onto the home view.
  static constexpr float ViewPitch = 30.256f;  // degrees below the horizon: atan(21 / 36)
  static constexpr engine::Vec3 HomeViewPosition{0.0f, 33.0f, -57.0f};
  static constexpr engine::Vec3 StartPosition{0.0f, 64.0f, -44.0f};

  static constexpr float AddFocusY = 21.0f;
  static constexpr float AddFocusZ = -36.0f;
  static constexpr float InitMoveStep = 0.005f;  // progress per frame of the opening move
  static constexpr float FollowRate = 0.104f;    // share of the remaining distance covered per frame

  // Set in the scene: the camera's post effect (switched as a whole) and the home view marker.
  engine::Ref<engine::Component> postProcessing;
  engine::Ref<engine::SceneObject> homePosTran;

  std::function<void(bool)> cbZoomed;                       // zoom reached (true) or left (false)
  std::function<void(engine::SceneObject&)> cbZoomBeginPen;  // a penguin was chosen for focus
  std::function<void()> cbFinishZoomPen;                    // the focus returned to the home view

  // Night and the saved post effect setting, from the day-and-night services.
  std::function<bool()> cbIsNight;
  std::function<bool()> cbIsPostEffectEnable;
  std::function<void(bool)> cbSavePostEffect;

  // Takes the camera's transform and answers the touch handler's double taps.
  void Init();
  // Stands the camera at the start of the opening move, looking down at ViewPitch, and the home view
  // marker at the home view (for the scene builder).
  static void PlaceForOpening(engine::Transform& camera, engine::Transform& homePos);

  // The opening move; `callback` runs once, on the first frame past 40 %. Without one, that moment gives
  // the player control (HomeTouchManager.isPermit), as long as nothing else hands it over.
  engine::Routine corMove(std::function<void()> callback);
  void MoveToHomePos(std::function<void()> callback);
  void focusPenguin(engine::SceneObject& object);
  void ZoomBackToHomePos();
  void ZoomIn(float addVal);
  void ChangePosetEffectEnable();

  bool IsDoneInitMove() const { return isDoneInitMove; }
  bool IsZoom() const { return isZoom; }
  // The focused penguin's object, or null in the home view.
  engine::SceneObject* FocusedObject() const;

  void Start() override;
  void LateUpdate() override;

 private:
  engine::Transform& cameraTransform();

  engine::Transform* mTran = nullptr;
  bool isDoneInitMove = false;
  engine::Ref<engine::SceneObject> focusTran;
  bool isFocusAway = false;  // focusTran was set to something other than the home view
  engine::Vec3 moveVec{0, 0, 0};
  bool isZoom = false;
};

}  // namespace HomeScene
