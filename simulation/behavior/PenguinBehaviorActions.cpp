// The actions a penguin carries out alone, and the movement they share with the actions between penguins.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "framework/sound/SoundManager.h"
#include "framework/time/TimeManager.h"
#include "framework/utility/RandomManager.h"
#include "framework/utility/VectorManager3D.h"
#include "home/HomeSetting.h"
#include "simulation/behavior/PenguinBehavior.h"
#include "simulation/emotion/PenguinEmotion.h"
#include "simulation/field/ProductManager.h"
#include "simulation/field/UnchiManager.h"

namespace HomeScene {

using CommonMorvel::RandomManager;
using engine::Vec3;
using Emo = PenguinEmotion;

namespace {

// Runs the actions a penguin does by itself: walking, sliding, backing off from the edge,
// sleeping, eating, digesting and bouncing when tapped. An action that takes time sets
// curBehaviorType first and then puts a coroutine into actionRoutine, replacing the one before.
// The coroutine steps frame by frame, and its end, or a callback it was given, picks the next
// state. Meals come in through collisions and queue up in stomachList, whose front entry decides
// which kind of digestion can start. The position clamp in LateUpdate comes after these steps.
Vec3 normalizedOrZero(const Vec3& v) {
  const float len = glm::length(v);
  return len > 0.0f ? v / len : Vec3(0, 0, 0);
}

void playPaku() {
  if (CommonMorvel::SoundManager::HasInstance())
    CommonMorvel::SoundManager::Instance().PlaySe(CommonMorvel::SoundSeDefine::SE::Paku);
}

}  // namespace

// --- Action routine ---------------------------------------------------------------------------------------

void PenguinBehavior::stopAction() { actionRoutine.stop(); }

// The caller sets curBehaviorType itself, since nothing here touches it. A routine that is stopped
// does not get to its closing lines, so its posture reset, its return to Stop and its callback are
// all skipped; code that interrupts an action has to settle posture and state on its own.
void PenguinBehavior::startAction(engine::Routine routine) {
  actionRoutine.stop();
  actionRoutine = startRoutine(std::move(routine));
}

// A meal is handled and done with at once; an egg ignores bumps from penguins. For the rest the
// order matters: hitAway can end a slide and leave the state at Stop, which is the state
// awareBodyTouch demands, so one bump can pass through both. The reference is tested again between
// calls because each call may have side effects on the other object.
void PenguinBehavior::collisionEnter(const engine::Collision& collision) {
  if (!collision.object) return;
  if (collision.object->compareTag(HomeSetting::TagMeal)) {
    eat(*collision.object);
    return;
  }
  if (collision.object->compareTag(HomeSetting::TagPenguin) && !isEgg()) {
    // Each may change the state the next one looks at, as in the tick.
    engine::Ref<engine::SceneObject> other = collision.object;
    hitAway(*other);
    if (other) awareBodyTouch(*other);
    if (other) bodyTouch(*other);
  }
}

// --- Movement primitives ----------------------------------------------------------------------------------

bool PenguinBehavior::positionUpdate(const Vec3& desiredVec, float reachRadius, float rate) {
  // The step is CoeMoveVel * rate per call with no time factor, so walking speed follows the frame
  // rate. With a reach of 1.0, a start at 1.05 steps to 0.95 and returns false; the next call sees
  // 0.95, still steps to 0.85, and returns true. A reach of 0 can't be met, as no length is below
  // it.
  const float before = glm::length(desiredVec);
  engine::Transform& tran = root();
  tran.setPosition(tran.position() + normalizedOrZero(desiredVec) * CoeMoveVel * rate);
  return before < reachRadius;
}

bool PenguinBehavior::positionForceUpdate(const Vec3& desiredVec, float reachRadius) {
  const float before = glm::length(desiredVec);
  const Vec3 step = normalizedOrZero(desiredVec) * CoeMoveVel;
  if (rigidBody) {
    // Left-over speed from a slide would add to the step and could carry the penguin on outward,
    // so it is cleared on each call. The body is moved rather than the transform, to keep the
    // physics position in charge.
    rigidBody->setVelocity({0, 0, 0});
    rigidBody->setPosition(rigidBody->position() + step);
  } else {
    root().setPosition(rootPosition() + step);
  }
  return before < reachRadius;
}

// Toggles between the normal and the squashed shape, judged by the current height alone. An even
// number of calls from the normal shape therefore ends in the normal shape, which the bounce
// counts of 20 and 30 make use of.
void PenguinBehavior::changeScale() {
  const Vec3 s = transform().localScale();
  if (s.y != myScale.y) {
    transform().setLocalScale(myScale);
  } else {
    transform().setLocalScale({1.0f, WalkScaleY, 1.0f});
  }
}

// Also removes pitch while keeping the heading, and kills all velocity. Anyone who needs the speed
// must read it before this call, as hitAway does, or set it afterwards, as ReceiveHitAway and
// ReceiveAttack do.
void PenguinBehavior::resetPosture() {
  transform().setLocalScale(myScale);
  Vec3 e = transform().eulerAngles();
  e.x = 0.0f;
  transform().setRotation(engine::math::fromEuler(e));
  if (rigidBody) rigidBody->setVelocity({0, 0, 0});
}

void PenguinBehavior::lookAtFlat(const Vec3& target) {
  Vec3 to = target - transform().position();
  to.y = 0.0f;
  // A target straight above, below or at the penguin leaves no flat direction; normalizing it
  // would divide by zero, so the old heading stays.
  if (glm::length(to) <= 1e-5f) return;
  transform().setRotation(engine::math::lookRotation(glm::normalize(to)));
}

Vec3 PenguinBehavior::bodyForwardFlat() const { return transform().forward(); }

// --- Walking and sliding ----------------------------------------------------------------------------------

Vec3 PenguinBehavior::getRandomDestination(bool isLongMove) const {
  auto& vm = CommonMorvel::VectorManager3D::Instance();
  const Vec3 p = rootPosition();
  // A long move asks for a point between 6 and 12 units away, a short one for a point within 6.
  Vec3 d = isLongMove ? vm.RandomLocationXZwithMin(p, RadiusDestination, RadiusDestination * 2.0f)
                      : vm.RandomLocationXZ(p, RadiusDestination);
  d.y = p.y;
  const float len = glm::length(d);
  // A point beyond the ground radius is pulled straight towards the centre until it lies on that
  // radius, so walks near the rim can be shorter than the asked minimum.
  if (len > HomeSetting::RadiusGround) d *= HomeSetting::RadiusGround / len;
  return d;
}

void PenguinBehavior::randomMove(bool isLongMove) {
  curBehaviorType = BehaviorType::RandomMove;
  startAction(corMoveToPos(getRandomDestination(isLongMove)));
}

engine::Routine PenguinBehavior::corMoveToPos(Vec3 destination) {
  int frame = 0;
  bool arrived = false;
  while (!arrived) {
    arrived = positionUpdate(destination - rootPosition(), RandMoveReachRadius, 1.0f);
    lookAtFlat(destination);
    // One toggle per five frames, so a full squash and recovery takes ten.
    if (++frame % 5 == 0) changeScale();
    if (arrived) break;
    co_await engine::nextFrame();
  }
  resetPosture();
  curBehaviorType = BehaviorType::Stop;
}

void PenguinBehavior::randomSkate() {
  curBehaviorType = BehaviorType::RandomSkate;
  startAction(corSkateToPos(getRandomDestination(false), false));
}

// The destination is a copied point, so a target that moves during the crouch is not tracked. The
// state set by the caller holds through crouch and slide alike, and hitAway looks only at that
// state, so a bump during the crouch already counts as a hit.
engine::Routine PenguinBehavior::corSkateToPos(Vec3 destination, bool isStrong) {
  // Crouch and wobble for a second before the push.
  for (int count = 1; count < 60;) {
    // The count runs from 1 to 60, which gives 59 frames and 20 toggles (at 3, 6, up to 60), so
    // the shape is back where it began.
    co_await engine::nextFrame();
    ++count;
    if (count % 3 == 0) changeScale();
  }
  lookAtFlat(destination);
  const float force = isStrong ? CoefAddForceStg
                               : RandomManager::Instance().FloatRandomRange(CoefAddForceMin, CoefAddForceMax);
  // Only the direction to the destination counts, not its distance: a near point gets as hard a
  // push as a far one.
  if (rigidBody) rigidBody->addForce(normalizedOrZero(destination - rootPosition()) * force);
  // The slide ends by time, not by arrival; resetPosture then clears the remaining speed.
  co_await engine::seconds(RandomManager::Instance().FloatRandomRange(SkateDurMin, SkateDurMax));
  resetPosture();
  curBehaviorType = BehaviorType::Stop;
}

void PenguinBehavior::avoidFall() {
  const Vec3 p = rootPosition();
  if (glm::length(p) < RDanger) return;
  if (curBehaviorType == BehaviorType::RandomSkate) {
    // A slide that reaches the edge stops dead. Its routine is left alone: the next check, 0.1 s on,
    // pushes the penguin back and replaces it, unless a tick has started something else first.
    resetPosture();
    curBehaviorType = BehaviorType::Stop;
    return;
  }
  curBehaviorType = BehaviorType::AvoidFall;
  // The target lies this far towards the centre. At 18.5 from the centre, a draw of 4.0 gives a
  // point at 14.5, well inside RDanger.
  const float d = RandomManager::Instance().FloatRandomRange(0.66f, 6.6f);
  const Vec3 target = p + d * normalizedOrZero(-p);
  resetPosture();
  startAction(corForceMoveToPos(target));
}

void PenguinBehavior::LateUpdate() { keepOnField(); }

// After everything has moved this frame (the physics step, routines), so that what is drawn and saved is on
// the field: back to the hold radius, and no speed outward.
void PenguinBehavior::keepOnField() {
  engine::Transform& tran = root();
  const Vec3 p = tran.position();
  // Most penguins stand well inside, where the square of the distance settles it without hypot: exact
  // products in double, and a margin far wider than any rounding of either.
  constexpr double kSurelyInside = (FieldHoldRadius - 1e-3) * (FieldHoldRadius - 1e-3);
  if (static_cast<double>(p.x) * p.x + static_cast<double>(p.z) * p.z <= kSurelyInside) return;
  const float r = std::hypot(p.x, p.z);
  if (r <= FieldHoldRadius) return;
  const Vec3 out{p.x / r, 0.0f, p.z / r};
  // Height is kept unless it is below the ground, in which case it becomes 0.
  tran.setPosition({out.x * FieldHoldRadius, std::max(p.y, 0.0f), out.z * FieldHoldRadius});
  if (rigidBody) {
    Vec3 v = rigidBody->velocity();
    const float outward = glm::dot(v, out);
    // Only the outward part of the speed goes, so a penguin can still slide along the rim. At (20,
    // 0, 0) with velocity (3, 0, 4), the position becomes (18.7, 0, 0) and the velocity (0, 0, 4).
    if (outward > 0.0f) v -= outward * out;
    if (v.y < 0.0f) v.y = 0.0f;
    rigidBody->setVelocity(v);
  }
}

engine::Routine PenguinBehavior::corForceMoveToPos(Vec3 target) {
  int frame = 0;
  bool arrived = false;
  while (!arrived) {
    // Measured from the same position that positionForceUpdate writes to. The transform could
    // differ from the body between physics steps, and the arrival test would then use a stale
    // distance.
    const Vec3 from = rigidBody ? rigidBody->position() : rootPosition();
    arrived = positionForceUpdate(target - from, 1.0f);
    lookAtFlat(target);
    if (++frame % 2 == 0) changeScale();
    if (arrived) break;
    co_await engine::nextFrame();
  }
  resetPosture();
  curBehaviorType = BehaviorType::Stop;
}

// --- Sleep -------------------------------------------------------------------------------------------------

void PenguinBehavior::sleep() {
  curBehaviorType = BehaviorType::Sleep;
  startAction(corSleep());
}

// After 3 s of quiet, each 3 s round has about a 4 % chance of being the last, so sleep takes at
// least 6 s and on average some 25 rounds. The draw is made before the wait but tested after it,
// which lets the last round's emotion play out.
engine::Routine PenguinBehavior::corSleep() {
  co_await engine::seconds(3.0);
  while (true) {
    if (myEmotion) myEmotion->ShowEmotion(Emo::Type::Sleep, 1, Emo::DispTime::Mid, Emo::BoundSpeed::Slow);
    const float r = RandomManager::Instance().FloatRandomRange(0.0f, 1.0f);
    co_await engine::seconds(3.0);
    if (r > 0.96f) break;
  }
  curBehaviorType = BehaviorType::Stop;
}

// --- Meals -------------------------------------------------------------------------------------------------

bool PenguinBehavior::awareMeal() {
  // A full penguin doesn't look for food at all. Otherwise the first collider in the search result
  // is taken, with no comparison of distances. Only the state and curTargetObj change here; the
  // walk is a separate step through moveToTarget.
  if (fillPoint >= fillPointMax) return false;
  const auto found = engine::Physics::overlapSphere(rootPosition(), AwareMealRadius,
                                                    engine::LayerMask(1u << HomeSetting::ObjectLayer::Meal));
  for (engine::Collider* c : found) {
    if (!c) continue;
    if (myEmotion) myEmotion->ShowEmotion(Emo::Type::AwareNormal, 1, Emo::DispTime::Short);
    curBehaviorType = BehaviorType::AwareMeal;
    curTargetObj = &c->object();
    return true;
  }
  return false;
}

// curTargetObj must be set beforehand, because the routine reads the target from there and not
// from a parameter.
void PenguinBehavior::moveToTarget(BehaviorType behaviorType, float reachRadius, std::function<void()> cb) {
  curBehaviorType = behaviorType;
  startAction(corMoveToCurTarget(reachRadius, std::move(cb)));
}

engine::Routine PenguinBehavior::corMoveToCurTarget(float reachRadius, std::function<void()> cb) {
  resetPosture();
  int frame = 0;
  while (true) {
    // Fetched anew each frame, so a moving target is followed and one that vanishes is noticed
    // before its position is used.
    engine::SceneObject* target = curTargetObj.get();
    if (!target || target->destroyed() || !target->activeInHierarchy()) {
      // Eaten by another penguin, or gone back to its pool.
      curBehaviorType = BehaviorType::Stop;
      resetPosture();
      co_return;
    }
    Vec3 to = target->transform().position();
    to.y = 0.0f;
    const bool arrived = positionUpdate(to - rootPosition(), reachRadius, 1.0f);
    lookAtFlat(to);
    if (++frame % 2 == 0) changeScale();
    if (arrived) {
      resetPosture();
      // The callback may call startAction and so replace this very routine; nothing after it
      // relies on state that such a call changes. Without a callback the state stays as
      // moveToTarget set it.
      if (cb) cb();
      co_await engine::nextFrame();
      co_return;
    }
    co_await engine::nextFrame();
  }
}

void PenguinBehavior::eat(engine::SceneObject& mealObj) {
  // Only a penguin that is on its way to a meal eats; one that merely bumps into food loses its
  // speed and posture and leaves the meal there.
  if (curBehaviorType != BehaviorType::MoveToMeal) {
    resetPosture();
    return;
  }
  playPaku();
  curBehaviorType = BehaviorType::Stop;
  if (myEmotion) myEmotion->ShowEmotion(Emo::Type::Happy, 1, Emo::DispTime::Short);
  const float r = RandomManager::Instance().FloatRandomRange(0.0f, 1.0f);
  const bool isCoin = r <= EatCoinChance;
  // Both kinds of meal enter the queue, but only a coin meal raises fillPoint. A draw of 0.5 gives
  // a coin meal, a draw of 0.9 the other kind.
  stomachList.push_back(isCoin);
  if (isCoin) ++fillPoint;
  if (fillPoint == fillPointSave) saveEatTime();
  if (!actionRoutine.running()) engine::Log::error("処理中のコルーチンが存在するはずだがnull");
  stopAction();
  resetPosture();
  // Hiding the meal is also what tells other penguins walking to it to give up, since their
  // routine checks for an inactive target.
  mealObj.setActive(false);
}

void PenguinBehavior::saveEatTime() {
  myParam.mealGetTime = CommonMorvel::TimeManager::Instance().Now();
  if (cbParamUpdate) cbParamUpdate(myParam);
}

// --- Digestion ---------------------------------------------------------------------------------------------

engine::Routine PenguinBehavior::corBound(int boundCount, std::function<void()> cb) {
  // One toggle every third frame: 30 bounds take 90 frames, 20 take 60. The state is left alone,
  // so the callback has to change it.
  int count = 0;
  int bounds = 0;
  while (bounds < boundCount) {
    co_await engine::nextFrame();
    if (++count % 3 == 0) {
      changeScale();
      ++bounds;
    }
  }
  resetPosture();
  if (cb) cb();
}

engine::Routine PenguinBehavior::corStan(float durStan, std::function<void()> cb) {
  // Velocity is not touched during the wait, so a penguin that was knocked just before keeps
  // sliding until resetPosture stops it at the end.
  co_await engine::seconds(durStan);
  resetPosture();
  if (cb) cb();
}

void PenguinBehavior::prepareUnchi() {
  // stomachList is a first-in, first-out queue: false at the front leads here, true leads to
  // prepareProduction. An empty queue starts neither.
  if (stomachList.empty() || stomachList.front()) return;
  curBehaviorType = BehaviorType::Unchi;
  startAction(corBound(30, [this] { putOutUnchi(); }));
}

void PenguinBehavior::putOutUnchi() {
  // The entry is taken out only now, after the bounce, so an interrupted bounce leaves it in the
  // queue for another try. The front is tested again because time has passed since prepareUnchi
  // looked.
  if (!stomachList.empty() && !stomachList.front()) stomachList.erase(stomachList.begin());
  curBehaviorType = BehaviorType::Stop;
  if (auto* unchis = engine::World::current().findFirstActive<UnchiManager>())
    unchis->CreateUnchi(Unchi::UnchiType::Normal, hipObject ? hipObject->transform() : transform(), -bodyForwardFlat());
}

void PenguinBehavior::prepareProduction() {
  if (stomachList.empty() || !stomachList.front()) return;
  curBehaviorType = BehaviorType::Production;
  startAction(corBound(30, [this] { production(); }));
}

void PenguinBehavior::production() {
  if (!stomachList.empty() && stomachList.front()) stomachList.erase(stomachList.begin());
  randomLook();
  if (auto* products = engine::World::current().findFirstActive<ProductManager>())
    products->CreateProduct(myParam.myProductType, mouthObject ? mouthObject->transform() : transform(),
                            bodyForwardFlat());
  curBehaviorType = BehaviorType::ProductionStan;
  startAction(corStan(DurStan, [this] {
    // Sleep follows only when the penguin is full and has nothing left to digest. With fillPoint
    // at its maximum but one entry still queued, it goes back to Stop so that the entry can be
    // dealt with.
    if (fillPoint < fillPointMax || !stomachList.empty()) {
      curBehaviorType = BehaviorType::Stop;
    } else {
      sleep();
    }
  }));
}

void PenguinBehavior::prepareSmallProduction() {
  curBehaviorType = BehaviorType::RandomProduction;
  // This bounce neither needs nor uses up a stomach entry.
  startAction(corBound(20, [this] { productionSmall(); }));
}

void PenguinBehavior::productionSmall() {
  randomLook();
  curBehaviorType = BehaviorType::Stop;
  if (auto* products = engine::World::current().findFirstActive<ProductManager>())
    products->CreateSmallProduct(mouthObject ? mouthObject->transform() : transform(), bodyForwardFlat());
}

// --- The player's tap -------------------------------------------------------------------------------------

void PenguinBehavior::BoundByTouch() {
  if (isEgg()) return;
  playPaku();
  // A tap cuts off whatever action is running, sleep included. The posture it leaves behind needs
  // no reset here, because corTouchBound begins by setting the scale.
  stopAction();
  curBehaviorType = BehaviorType::TouchBound;
  actionRoutine = startRoutine(corTouchBound());
}

engine::Routine PenguinBehavior::corTouchBound() {
  Vec3 s = myScale;
  transform().setLocalScale(s);
  for (int cycle = 0; cycle < 2; ++cycle) {
    // With a normal height of 1.0, the height falls by 0.1 a frame to about 0.7, then climbs to
    // about 1.2; the second cycle starts from that stretched height.
    while (s.y > TouchBoundScaleY) {
      s.y -= 0.1f;
      transform().setLocalScale(s);
      co_await engine::nextFrame();
    }
    while (s.y < myScale.y + 0.2f) {
      s.y += 0.1f;
      transform().setLocalScale(s);
      co_await engine::nextFrame();
    }
  }
  resetPosture();
  curBehaviorType = BehaviorType::Stop;
}

}  // namespace HomeScene
