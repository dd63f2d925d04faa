/*
 * Resets a pooled meal for its drop and runs the lift, slide and release by finger. OnTouched sets
 * the flag and turns gravity off; Update follows the finger while it is down, then clears the flag
 * and gives gravity back. Both Init and OnTouched look up the transform that Update moves. The
 * finger input is one static shared by every meal.
 */
#include "simulation/field/Meal.h"

#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "simulation/field/FieldTags.h"

namespace HomeScene {

namespace {
Meal::TouchInput& touchInput() {
  static Meal::TouchInput input;
  return input;
}
}  // namespace

void Meal::SetTouchInput(TouchInput input) { touchInput() = std::move(input); }
void Meal::ClearTouchInput() { touchInput() = {}; }

void Meal::takeParts() {
  if (!mTransform) mTransform = &transform();
  if (!rigidBody) rigidBody = getComponent<engine::RigidBody>();
}

void Meal::Init() {
  takeParts();
  if (auto* body = rigidBody.get()) {
    // A reused body can still carry the speed of its last fall.
    body->setVelocity({0, 0, 0});
    body->setAngularVelocity({0, 0, 0});
    body->setFreezeRotation(true);
    body->setUseGravity(true);
  }
  isMovedByTouch = false;
  object().setActive(true);
}

void Meal::OnTouched() {
  takeParts();
  isMovedByTouch = true;
  if (auto* body = rigidBody.get()) {
    body->setUseGravity(false);
    body->setVelocity({0, 0, 0});
  }
}

void Meal::Update() {
  if (!isMovedByTouch) return;
  const auto& input = touchInput();
  if (input.isTouching && input.deltaPos && input.isTouching()) {
    engine::Vec2 d = input.deltaPos();
    // Screen y becomes world z, so the meal slides level: a move of 20 by -10 pixels shifts it 2
    // along x and -1 along z.
    addVec = {d.x * CoefMealShiftSpeed, 0, d.y * CoefMealShiftSpeed};
    mTransform->setPosition(mTransform->position() + addVec);
    // A held meal hangs still under the finger.
    if (auto* body = rigidBody.get()) body->setVelocity({0, 0, 0});
    return;
  }
  isMovedByTouch = false;
  if (auto* body = rigidBody.get()) body->setUseGravity(true);
}

void Meal::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.object) return;
  if (collision.object->compareTag(FieldTags::Field)) {
    object().setLayer(MealLayer);
  } else if (collision.object->compareTag(FieldTags::BottomPlane)) {
    object().setActive(false);
  }
}

}  // namespace HomeScene
