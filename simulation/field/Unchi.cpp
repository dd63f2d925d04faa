/*
 * Runs one dropping from set-up to hiding. Init readies the body and shows the object with or
 * without a fade-in; Washed starts a routine that waits, pushes the body outwards and then hides
 * the object. isFadeAppearing ties the paths together: while it is set, contact with the bottom
 * plane is ignored and the wash puts off its final hiding.
 */
#include "simulation/field/Unchi.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "simulation/field/FadeAppear.h"
#include "simulation/field/FieldLook.h"
#include "simulation/field/FieldTags.h"

namespace HomeScene {

void Unchi::Init(bool isFadeAppear) {
  if (!mTran) mTran = &transform();
  if (!rigidBody) rigidBody = getComponent<engine::RigidBody>();
  if (!mRen) mRen = FieldLook::RendererOf(object());
  if (auto* body = rigidBody.get()) {
    body->setFreezeRotation(true);
    body->setVelocity({0, 0, 0});
  }
  // Washed does nothing while washRoutine is set, so a wash left from an earlier use must be
  // cleared here.
  if (washRoutine) washRoutine.stop();
  FadeAppear::Show(*this, mRen, fadeRoutine, isFadeAppearing, isFadeAppear);
}

void Unchi::Washed() {
  if (!object().activeInHierarchy() || washRoutine) return;
  washRoutine = startRoutine(corWashed());
}

engine::Routine Unchi::corWashed() {
  co_await engine::seconds(waitStart);
  if (auto* body = rigidBody.get()) {
    engine::Vec3 out = transform().position();
    // Outward from the field's centre; one lying exactly on the centre is not pushed.
    if (glm::length(out) > 1e-6f) body->addForce(glm::normalize(out) * WashPush);
  }
  // Without a fade the object is hidden 0.36 + 1.0 = 1.36 seconds after the wash began; a running
  // fade adds waits of 0.6 seconds.
  co_await engine::seconds(waitWash);
  while (isFadeAppearing) co_await engine::seconds(waitFade);
  object().setActive(false);
}

void Unchi::OnCollisionEnter(const engine::Collision& collision) {
  if (isFadeAppearing || !collision.object) return;
  if (collision.object->compareTag(FieldTags::BottomPlane)) object().setActive(false);
}

void Unchi::OnDisable() {
  if (isFadeAppearing) {
    engine::Log::warning(FadeAppear::StoppedWarning);
    isFadeAppearing = false;
  }
}

}  // namespace HomeScene
