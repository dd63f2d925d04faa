/*
 * Carries a coin from set-up to its end, either a tap or a fall onto the floor below the field;
 * both hide the object. Init stores the callback and runs setUp, which finds the parts, stills the
 * body and leaves the showing to FadeAppear. ProductSmall shares setUp and the collision handling
 * but pays through its own callback.
 */
#include "simulation/field/Product.h"

#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "simulation/field/FadeAppear.h"
#include "simulation/field/FieldLook.h"
#include "simulation/field/FieldTags.h"

namespace HomeScene {

// A Purple coin pays 5 when dropped and 2 when scattered; a value outside the four kinds pays 0.
int Product::CoinValue(ProductType type, bool fixed) {
  // Dropped by a penguin / scattered at start (the home's ProductCoin_* and FixedProductCoin_*).
  switch (type) {
    case ProductType::Blue:
      return fixed ? 1 : 3;
    case ProductType::Red:
      return fixed ? 2 : 4;
    case ProductType::Purple:
      return fixed ? 2 : 5;
    case ProductType::Yellow:
      return fixed ? 3 : 6;
  }
  return 0;
}

void Product::setUp(bool isFadeAppear) {
  if (!mTran) mTran = &transform();
  if (!rigidBody) rigidBody = getComponent<engine::RigidBody>();
  if (!mRen) mRen = FieldLook::RendererOf(object());
  if (auto* body = rigidBody.get()) {
    body->setFreezeRotation(true);
    body->setVelocity({0, 0, 0});
  }
  FadeAppear::Show(*this, mRen, fadeRoutine, isFadeAppearing, isFadeAppear);
}

void Product::Init(ProductType productType, bool fixed, GetCallback cb, bool isFadeAppear) {
  myType = productType;
  cbGet = std::move(cb);
  isFixedType = fixed;
  setUp(isFadeAppear);
}

void Product::Touched() {
  if (isFadeAppearing) {
    engine::Log::warning(FadingWarning);
    return;
  }
  const engine::Vec3 at = transform().position();
  // The coin is hidden before the callback runs, so the payment deals with a coin already off the
  // field.
  object().setActive(false);
  if (cbGet) cbGet(myType, isFixedType, at);
}

void Product::ChangeMatTexture(std::shared_ptr<engine::Texture> tex) {
  if (!mRen) mRen = FieldLook::RendererOf(object());
  FieldLook::SetMainTexture(mRen.get(), std::move(tex));
}

void Product::OnCollisionEnter(const engine::Collision& collision) {
  if (isFadeAppearing || !collision.object) return;
  if (collision.object->compareTag(FieldTags::BottomPlane)) object().setActive(false);
}

void Product::OnDisable() {
  // A small coin tapped while fading in also comes through here, since its Touched doesn't check
  // the flag.
  if (isFadeAppearing) {
    // Hidden before it had faded in: the fade ends with the object; a later set-up starts afresh.
    engine::Log::warning(FadeAppear::StoppedWarning);
    isFadeAppearing = false;
  }
}

void ProductSmall::Init(SmallGetCallback cb, bool isFadeAppear) {
  cbGetSmall = std::move(cb);
  // Small coins are never of the fixed kind, even those scattered at start.
  isFixedType = false;
  setUp(isFadeAppear);
}

void ProductSmall::Touched() {
  const engine::Vec3 at = transform().position();
  object().setActive(false);
  if (cbGetSmall) cbGetSmall(at);
}

}  // namespace HomeScene
