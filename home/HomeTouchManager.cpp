#include "home/HomeTouchManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "framework/touch/TapTarget.h"
#include "home/HomeSetting.h"
#include "simulation/field/Meal.h"
#include "simulation/field/Product.h"
#include "simulation/penguin/PenguinCollision.h"

namespace HomeScene {

namespace {
// The home scene's tags that decide what a touch does.
constexpr const char* kTagField = HomeSetting::TagField;
constexpr const char* kTagMeal = HomeSetting::TagMeal;
constexpr const char* kTagPenguin = HomeSetting::TagPenguin;
constexpr const char* kTagProduct = HomeSetting::TagProduct;
constexpr const char* kTagFurniture = HomeSetting::TagFurniture;
constexpr const char* kTagBottomPlane = HomeSetting::TagBottomPlane;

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

// What the finger does to the object hit, by its tag: a coin (or small coin) is collected, a penguin
// bounces, a meal is picked up. The component may sit on the hit object or above it (a penguin's collider
// may be on a child of the penguin).
void touch(const HomeTouchManager::FieldHit& hit) {
  engine::SceneObject& o = *hit.object;
  if (o.compareTag(kTagProduct)) {
    if (auto* coin = o.getComponentInParent<Product>()) coin->Touched();
  } else if (o.compareTag(kTagPenguin)) {
    if (auto* penguin = o.getComponentInParent<PenguinCollision>()) penguin->BoundByTouch();
  } else if (o.compareTag(kTagMeal)) {
    if (auto* meal = o.getComponentInParent<Meal>()) meal->OnTouched();
  }
}

// The object that stands for a penguin that was hit: the one carrying its collision part or its id,
// else the collider's own.
engine::SceneObject& owner(const HomeTouchManager::FieldHit& hit) {
  for (engine::Transform* t = &hit.object->transform(); t; t = t->parent()) {
    auto& o = t->object();
    if (o.getComponent<PenguinCollision>() || o.getComponent<CommonMorvel::TapTarget>()) return o;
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
  // A lifted meal follows this finger.
  engine::Ref<HomeTouchManager> finger(created);
  Meal::SetTouchInput({[finger] { return finger && finger->IsTouching(); },
                       [finger] {
                         if (!finger) return engine::Vec2{0, 0};
                         const engine::Vec3 d = finger->TouchMoveDeltaPos();
                         return engine::Vec2{d.x, d.y};
                       }});
  return created;
}

bool HomeTouchManager::HasInstance() {
  HomeTouchManager* kept = instanceSlot().get();
  return kept && !kept->destroyed() && !kept->object().destroyed();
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
  touch(*hit);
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
  // The floor lies unseen under the sea: a ray that meets it first has met nothing the player sees.
  if (!hit || tagged(*hit, kTagBottomPlane)) {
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
