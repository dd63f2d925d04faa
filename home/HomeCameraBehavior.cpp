/*
 * Moves the home camera in two phases. First corMove drives it for a fixed count of frames; until
 * that sets isDoneInitMove, LateUpdate returns at once, so the two do not fight over the position.
 * After that LateUpdate eases towards focusTran, which focusPenguin points at the chosen object
 * and ZoomBackToHomePos points back at the home marker. isZoom marks that the camera has come
 * close to its penguin, and both changes of it are reported through cbZoomed.
 */
#include "home/HomeCameraBehavior.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "home/HomeTouchManager.h"

namespace HomeScene {

namespace {
constexpr const char* kTagPenguin = "Penguin";
constexpr int kInitMoveFrames = 200;  // 1 / InitMoveStep, counted whole so that the move ends on time
constexpr int kCallbackAfterFrames = 80;  // 0.4 / InitMoveStep
}  // namespace

engine::Transform& HomeCameraBehavior::cameraTransform() {
  if (!mTran) mTran = &transform();
  return *mTran;
}

void HomeCameraBehavior::Init() {
  mTran = &transform();
  auto& touch = HomeTouchManager::Instance();
  // The touch manager outlives the home scene: its callbacks reach the camera only while it lives.
  engine::Ref<HomeCameraBehavior> self(this);
  touch.cbDoubleTapPen = [self](engine::SceneObject& object) {
    if (auto* cam = self.get()) cam->focusPenguin(object);
  };
  touch.cbDoubleTapField = [self] {
    if (auto* cam = self.get()) cam->ZoomBackToHomePos();
  };
}

engine::Routine HomeCameraBehavior::corMove(std::function<void()> callback) {
  engine::Transform& tran = cameraTransform();
  bool called = false;
  engine::Vec3 start = tran.position();
  float y = start.y, z = start.z;
  engine::Vec3 target = homePosTran ? homePosTran->transform().position() : start;
  for (int step = 0; step < kInitMoveFrames; ++step) {
    float val = static_cast<float>(step) * InitMoveStep;
    float v = std::clamp(val, 0.0f, 1.0f);
    // Smoothstep: at step 50, v is 0.25 and s is 0.15625, so that frame covers about 16 % of the
    // distance still left, not of the whole way.
    float s = 3 * v * v - 2 * v * v * v;
    // Each frame blends what the last frame left towards the target, so the approach speeds up.
    y = y * (1 - s) + target.y * s;
    z = z * (1 - s) + target.z * s;
    tran.setPosition({tran.position().x, y, z});
    co_await engine::nextFrame();
    // First true at step 80, where v was 0.4.
    if (!called && step + 1 > kCallbackAfterFrames) {
      called = true;
      if (callback) callback();
    }
  }
  // The last step blends with v = 0.995, so the exact place is set here. This also brings x over,
  // which the loop leaves alone.
  if (homePosTran) tran.setPosition(homePosTran->transform().position());
  isDoneInitMove = true;
}

void HomeCameraBehavior::PlaceForOpening(engine::Transform& camera, engine::Transform& homePos) {
  camera.setPosition(StartPosition);
  camera.setRotation(engine::math::fromEuler({ViewPitch, 0, 0}));
  homePos.setPosition(HomeViewPosition);
}

void HomeCameraBehavior::MoveToHomePos(std::function<void()> callback) { startRoutine(corMove(std::move(callback))); }

void HomeCameraBehavior::focusPenguin(engine::SceneObject& object) {
  focusTran = engine::Ref<engine::SceneObject>(object);
  // LateUpdate needs this flag to tell a focus that has vanished from a view that is simply at
  // home.
  isFocusAway = &object != homePosTran.get();
  if (object.compareTag(kTagPenguin) && cbZoomBeginPen) cbZoomBeginPen(object);
}

void HomeCameraBehavior::ZoomBackToHomePos() {
  // Must come before isZoom is cleared: leaving is reported only if arrival was, while
  // cbFinishZoomPen below runs in either case.
  if (cbZoomed && isZoom) cbZoomed(false);
  focusTran = homePosTran;
  isFocusAway = false;
  isZoom = false;
  if (cbFinishZoomPen) cbFinishZoomPen();
}

void HomeCameraBehavior::ZoomIn(float addVal) {
  engine::Transform& tran = cameraTransform();
  tran.setLocalPosition(tran.localPosition() + engine::Vec3(0, -addVal, addVal));
}

engine::SceneObject* HomeCameraBehavior::FocusedObject() const {
  engine::SceneObject* focus = focusTran.get();
  return focus && focus != homePosTran.get() ? focus : nullptr;
}

void HomeCameraBehavior::Start() {
  bool night = cbIsNight && cbIsNight();
  bool enable = cbIsPostEffectEnable && cbIsPostEffectEnable();
  if (auto* effect = postProcessing.get()) effect->setEnabled(night && enable);
}

void HomeCameraBehavior::ChangePosetEffectEnable() {
  bool enable = !(cbIsPostEffectEnable && cbIsPostEffectEnable());
  if (cbSavePostEffect) cbSavePostEffect(enable);
  if (auto* effect = postProcessing.get()) effect->setEnabled(enable);
}

void HomeCameraBehavior::LateUpdate() {
  if (!isDoneInitMove) return;
  engine::SceneObject* focus = focusTran.get();
  bool focused = focus != nullptr && focus != homePosTran.get();
  // A focused penguin that went away (died, grew into a new object, went back to its pool) leaves
  // nothing to follow: the view goes home rather than trailing an object that is no longer there.
  if (isFocusAway && (!focused || focus->destroyed() || !focus->activeInHierarchy())) {
    ZoomBackToHomePos();
    focus = focusTran.get();
    focused = false;
  }
  if (!focus) return;
  engine::Transform& tran = cameraTransform();
  engine::Vec3 target = focus->transform().position();
  if (focused) target += engine::Vec3(0, AddFocusY, AddFocusZ);
  engine::Vec3 before = tran.position();
  // Each frame keeps 0.896 of the distance, so about a tenth is left after 21 frames.
  moveVec = before * (1 - FollowRate) + target * FollowRate;
  tran.setPosition(moveVec);
  if (focused && !isZoom && target.z - before.z < 0.1f) {
    isZoom = true;
    if (cbZoomed) cbZoomed(true);
  }
}

}  // namespace HomeScene
