#include "home/HomeTouchManager.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/core/SceneObject.h"
#include "framework/touch/TapTarget.h"
#include "framework/touch/TouchTarget.h"

namespace HomeScene {

namespace {
// The home scene's tags that decide what a touch does.
constexpr const char* kTagField = "Field";
constexpr const char* kTagMeal = "Meal";
constexpr const char* kTagPenguin = "Penguin";
constexpr const char* kTagProduct = "Product";
constexpr const char* kTagFurniture = "Furniture";

// One ray from the main camera through the touch, of unlimited length, against every layer but
// IgnoreRaycast; what it meets first decides.
std::optional<HomeTouchManager::FieldHit> cameraRay(const engine::Vec3& screen) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return std::nullopt;
  engine::Ray ray = camera->screenPointToRay({screen.x, screen.y});
  auto hit = engine::Physics::raycast(ray.origin, ray.direction);
  if (!hit || !hit->collider) return std::nullopt;
  return HomeTouchManager::FieldHit{engine::Ref<engine::SceneObject>(hit->object()), hit->point};
}

engine::Ref<HomeTouchManager>& instanceSlot() {
  static engine::Ref<HomeTouchManager> instance;
  return instance;
}

bool tagged(const HomeTouchManager::FieldHit& hit, const char* tag) {
  return hit.object && hit.object->compareTag(tag);
}

// The thing the finger acts on: the touched object's own handler, else the nearest one above it (a
// penguin's collider may sit on a child of the penguin).
void touch(const HomeTouchManager::FieldHit& hit) {
  if (!hit.object) return;
  if (auto* target = hit.object->getComponentInParent<CommonMorvel::TouchTarget>()) target->OnFingerTouched();
}

// The object that stands for what was hit: the nearest one carrying a touch handler or an id, else the
// collider's own.
engine::SceneObject& owner(const HomeTouchManager::FieldHit& hit) {
  for (engine::Transform* t = &hit.object->transform(); t; t = t->parent()) {
    auto& o = t->object();
    if (o.getComponent<CommonMorvel::TouchTarget>() || o.getComponent<CommonMorvel::TapTarget>()) return o;
  }
  return *hit.object;
}
}  // namespace

HomeTouchManager& HomeTouchManager::Instance() {
  auto& slot = instanceSlot();
  if (HomeTouchManager* kept = slot.get(); kept && !kept->destroyed() && !kept->object().destroyed()) return *kept;
  auto& object = engine::SceneObject::create("HomeTouchManager");
  object.keepAcrossScenes();
  auto& created = object.addComponent<HomeTouchManager>();
  created.SetRaycaster(cameraRay);
  slot = engine::Ref<HomeTouchManager>(created);
  return created;
}

std::optional<HomeTouchManager::FieldHit> HomeTouchManager::cast(const engine::Vec3& pos) const {
  if (!rayCaster) return std::nullopt;
  auto hit = rayCaster(pos);
  if (hit && !hit->object) return std::nullopt;
  return hit;
}

void HomeTouchManager::OnOneTouchBegan(const engine::Vec3& pos) {
  isTouching = true;
  if (!isPermit) {
    engine::Log::warning(kPermitWarning);
    return;
  }
  auto hit = cast(pos);
  if (!hit) return;
  if (tagged(*hit, kTagProduct) || tagged(*hit, kTagPenguin) || tagged(*hit, kTagMeal)) touch(*hit);
}

void HomeTouchManager::OnOneTouchMoved(const engine::Vec3& pos) {
  if (isPermit) {
    // Sweeping a finger over coins collects each one it passes.
    if (auto hit = cast(pos); hit && tagged(*hit, kTagProduct)) touch(*hit);
  } else {
    engine::Log::warning(kPermitWarning);
  }
  // A long touch keeps reporting where the finger is, whether or not gestures are permitted. The ray is
  // cast again: the coin it may have met has just been collected.
  if (isLongTouching && cbLongTouchMove) {
    auto hit = cast(pos);
    if (hit && (tagged(*hit, kTagField) || tagged(*hit, kTagPenguin) || tagged(*hit, kTagFurniture)))
      cbLongTouchMove(hit->point);
  }
}

void HomeTouchManager::OnOneTouchEnded(const engine::Vec3&) { touchFinished(); }
void HomeTouchManager::OnOneTouchCanceled(const engine::Vec3&) { touchFinished(); }

void HomeTouchManager::touchFinished() {
  isTouching = false;
  longTouchEnd();
}

void HomeTouchManager::longTouchEnd() {
  if (!isLongTouching) return;
  isLongTouching = false;
  if (cbLongTouchEnd) cbLongTouchEnd();
}

void HomeTouchManager::OnDoubleTap(const engine::Vec3& pos) {
  if (!isPermit) {
    engine::Log::warning(kPermitWarning);
    return;
  }
  auto hit = cast(pos);
  if (!hit) {
    if (cbDoubleTapField) cbDoubleTapField();
    return;
  }
  if (tagged(*hit, kTagPenguin)) {
    if (cbDoubleTapPen) cbDoubleTapPen(owner(*hit));
  } else if (tagged(*hit, kTagField)) {
    if (cbDoubleTapField) cbDoubleTapField();
  }
}

void HomeTouchManager::OnLongTouchBegin(const engine::Vec3& pos) {
  if (!isPermit) {
    engine::Log::warning(kPermitWarning);
    return;
  }
  auto hit = cast(pos);
  if (!hit || !tagged(*hit, kTagField) || !cbLongTouchBegin) return;
  isLongTouching = true;
  cbLongTouchBegin(hit->point);
}

}  // namespace HomeScene
