/*
 * Chooses what a penguin does next. Init prepares a new or reused object, and StartCorBehavior
 * then runs two loops side by side: a general one that calls decide at intervals, and one that
 * checks for falls on its own timer. Their shared state is curBehaviorType: decide calls one check
 * after another and reads this field to see whether the check has claimed the penguin. If none has
 * and the penguin stands idle, a random number picks an ordinary behavior.
 */
#include "simulation/behavior/PenguinBehavior.h"

#include "engine/core/SceneObject.h"
#include "framework/time/TimeManager.h"
#include "framework/utility/RandomManager.h"
#include "home/HomeSetting.h"
#include "simulation/emotion/PenguinEmotion.h"
#include "simulation/world/OneDayTimeManager.h"

namespace HomeScene {

using CommonMorvel::PooledObjType;
using CommonMorvel::RandomManager;

// Names are found by position, so the table has to follow the order of the enum; a value outside
// it gives "Unknown".
const char* PenguinBehavior::Name(BehaviorType type) {
  static constexpr const char* names[BehaviorTypeCount] = {
      "Stop",         "RandomMove",    "RandomSkate",      "RandomProduction", "AwareMeal",      "MoveToMeal",
      "Eat",          "AwareOther",    "MoveToOther",      "Reproduction",     "Production",     "ProductionStan",
      "Unchi",        "AvoidFall",     "AwareBodyTouch",   "LookLikePen",      "PursueLikePen",  "PursueReady",
      "AwareOtherLike", "GoToLikePen", "AwareHatePen",     "AttackOtherPen",   "AttackedFromLike", "Stan",
      "BrokenHeart",  "PursuePartner", "PartnerLostStan",  "Sleep",            "AwareDeadPen",   "GoToDeadPen",
      "TouchBound",   "AwareAttractor", "MoveToAttractor", "AwareNoAttractor"};
  int i = static_cast<int>(type);
  return i >= 0 && i < BehaviorTypeCount ? names[i] : "Unknown";
}

// Puts the id at the front, drops the oldest entries beyond listLength, and tells whether the two
// newest are the same real id; -1 does not count. With a length of 3, adding 7 to [4, 7, 9] gives
// [7, 4, 7] and false; adding 7 again gives [7, 7, 4] and true.
bool PenguinBehavior::addPenIdTolist(std::vector<int>& list, int listLength, int penId, int insertCount) {
  for (int i = 0; i < insertCount; ++i) list.insert(list.begin(), penId);
  if (static_cast<int>(list.size()) > listLength) list.resize(static_cast<std::size_t>(listLength));
  return list.size() >= 2 && list[0] != -1 && list[0] == list[1];
}

bool PenguinBehavior::isHungry() const {
  return CommonMorvel::TimeManager::Instance().DiffMinutes(myParam.mealGetTime) > HomeSetting::Min15;
}

void PenguinBehavior::randomLook() {
  float heading = static_cast<float>(RandomManager::Instance().IntRandomRange(0, 360));
  transform().setLocalRotation(engine::math::angleAxis(heading, engine::math::up));
}

// Safe order matters for reuse: parts found earlier are kept, the state of the previous use is
// cleared, and what depends on the new parameters is worked out after they are copied.
void PenguinBehavior::Init(engine::Transform& parentTran, engine::Transform* mouthTran, engine::Transform* hipTran,
                           const engine::Quat& rotation, PenguinEmotion* penEmo, PenguinCollision* penguinCollision,
                           std::function<void(Penguin&)> cbReproduction_,
                           std::function<void(const Param&)> cbParamUpdate_, PooledObjType penType,
                           const Param& param) {
  // 1. The parts of the object, once: a reused object keeps them.
  if (!parentObject) parentObject = &parentTran.object();
  if (!mouthObject && mouthTran) mouthObject = &mouthTran->object();
  if (!hipObject && hipTran) hipObject = &hipTran->object();
  if (!collision && penguinCollision) collision = penguinCollision;
  // 2.
  if (collision) collision->cbOnCollisionEnter = [this](const engine::Collision& c) { collisionEnter(c); };
  if (!rigidBody && penguinCollision) rigidBody = penguinCollision->getComponent<engine::RigidBody>();

  // 3.
  myType = penType;
  myEmotion = penEmo;
  cbReproduction = std::move(cbReproduction_);
  cbParamUpdate = std::move(cbParamUpdate_);
  myParam = param;

  // A reused object starts from the initial values, not from what the penguin that used it before
  // had eaten, liked or chased.
  receiveRestricter = 0;
  fillPoint = 0;
  stomachList.clear();
  likePoint = 0;
  curTargetObj.reset();
  partnerPenTran.reset();
  // Reset before the type's factor is applied below; otherwise an object reused as Penguin03 would
  // grow to 1.21 times the initial value on its second use.
  RPursue_ = RPursueInitial;
  curBehaviorType = BehaviorType::Stop;
  actionRoutine.stop();

  // 4.
  fillPointMax = RandomManager::Instance().IntRandomRangeIncludeMax(5, 8);
  // Needs the new myParam: a penguin whose last meal is recent enough starts full, a hungry one
  // starts at 0.
  if (!isHungry()) fillPoint = fillPointMax;

  // 5.
  tokimekiPenIdList.clear();
  hatePenIdList.clear();
  // Inserting the saved id as many times as the list is long fills the list with it, so the next
  // different id does not give a pair at the front. The return value is of no interest here.
  addPenIdTolist(tokimekiPenIdList, TokimekiIdLength, myParam.likePenId, TokimekiIdLength);
  addPenIdTolist(hatePenIdList, HateIdLength, myParam.hatePenId, HateIdLength);

  // 6.
  if (myType == PooledObjType::Penguin03) RPursue_ *= 1.1f;

  // 7. The body's normal scale is taken once, before any walk has squashed it.
  if (!scaleTaken) {
    myScale = transform().localScale();
    scaleTaken = true;
  }
  if (rigidBody) {
    // A reused body would otherwise keep the motion it had when it was last used.
    rigidBody->setVelocity({0, 0, 0});
    rigidBody->setAngularVelocity({0, 0, 0});
  }
  transform().setLocalScale(myScale);
  transform().setRotation(rotation);
  if (rigidBody) rigidBody->setFreezeRotation(true);

  // 8.
  if (myType == PooledObjType::Penguin01) randomLook();
}

// Can be called again at any time while the object is active: the old loops are stopped first, so
// two sets do not decide for the same penguin. On an inactive object nothing changes.
void PenguinBehavior::StartCorBehavior() {
  if (!object().activeInHierarchy()) return;
  curBehaviorType = BehaviorType::Stop;
  behaviorRoutine.stop();
  importantBehaviorRoutine.stop();
  behaviorRoutine = startRoutine(corCheckBehaviorSequence());
  importantBehaviorRoutine = startRoutine(corCheckImportantBehaviorSeq());
}

void PenguinBehavior::StopCorbehavior() {
  behaviorRoutine.stop();
  importantBehaviorRoutine.stop();
  actionRoutine.stop();
}

// Movement applies to the parent object if it still exists, otherwise to this component's own
// transform.
engine::Transform& PenguinBehavior::root() const {
  // Asked many times a frame: the handle is checked once.
  if (engine::SceneObject* parent = parentObject.get()) return parent->transform();
  return transform();
}

// Lists the behaviors that decide must not interrupt. AwareMeal and AwareDeadPen are left out
// because decide itself turns them into the next step; AvoidFall and Stan are stopped by a
// separate test before this one.
bool PenguinBehavior::isBusy(BehaviorType type) {
  switch (type) {
    case BehaviorType::RandomSkate:
    case BehaviorType::RandomProduction:
    case BehaviorType::MoveToMeal:
    case BehaviorType::MoveToOther:
    case BehaviorType::Production:
    case BehaviorType::ProductionStan:
    case BehaviorType::Unchi:
    case BehaviorType::AwareBodyTouch:
    case BehaviorType::LookLikePen:
    case BehaviorType::PursueLikePen:
    case BehaviorType::PursueReady:
    case BehaviorType::AwareOtherLike:
    case BehaviorType::AwareHatePen:
    case BehaviorType::AttackOtherPen:
    case BehaviorType::BrokenHeart:
    case BehaviorType::PursuePartner:
    case BehaviorType::PartnerLostStan:
    case BehaviorType::GoToDeadPen:
    case BehaviorType::TouchBound:
    case BehaviorType::AwareAttractor:
    case BehaviorType::MoveToAttractor:
      return true;
    default:
      return false;
  }
}

engine::Routine PenguinBehavior::corCheckImportantBehaviorSeq() {
  while (true) {
    co_await engine::seconds(CheckIntervalImportant);
    // Runs even during behaviors that count as busy, as a fall cannot wait for them. An avoidance
    // already under way is not restarted, and a chase of a liked penguin is left alone.
    if (curBehaviorType != BehaviorType::AvoidFall && curBehaviorType != BehaviorType::PursueLikePen) avoidFall();
  }
}

engine::Routine PenguinBehavior::corCheckBehaviorSequence() {
  // A random first wait, so that penguins do not all decide on the same frame.
  co_await engine::seconds(RandomManager::Instance().FloatRandomRange(0.0f, CheckInterval));
  // With the random wait before it, the first decision comes between one and two intervals after
  // the start.
  while (true) {
    co_await engine::seconds(CheckInterval);
    decide();
  }
}

// The order of the checks is the order of priority. A check reports a find by changing
// curBehaviorType, so the test after it must stay directly behind it; moving a call changes which
// behavior wins.
void PenguinBehavior::decide() {
  if (isEgg()) return;
  // Counted before the early returns, so it also runs down while the penguin is busy.
  if (receiveRestricter > 0) --receiveRestricter;
  if (curBehaviorType == BehaviorType::AvoidFall || curBehaviorType == BehaviorType::Stan) return;
  // These two states count as busy, so their follow-up checks come before the isBusy test, which
  // then sees any change they made.
  if (curBehaviorType == BehaviorType::PursueReady) checkTargetPenTran();
  if (curBehaviorType == BehaviorType::MoveToAttractor) checkAwareNoAttactor();
  if (isBusy(curBehaviorType)) return;
  if (curBehaviorType == BehaviorType::AwareDeadPen) {
    goToDeadPen();
    return;
  }

  awareDeadPen();
  // awareMeal has not run yet in this pass, so a meal noticed earlier is followed up here before
  // new things are looked for.
  if (curBehaviorType == BehaviorType::AwareMeal) {
    moveToTarget(BehaviorType::MoveToMeal, 0.0f, {});
    return;
  }
  if (curBehaviorType == BehaviorType::AwareDeadPen) {
    goToDeadPen();
    return;
  }
  awareMeal();
  if (curBehaviorType == BehaviorType::AwareAttractor) {
    goToAttractor();
    return;
  }
  if (curBehaviorType == BehaviorType::AwareMeal) {
    moveToTarget(BehaviorType::MoveToMeal, 0.0f, {});
    return;
  }
  awareAttractor();
  if (curBehaviorType == BehaviorType::AwareOtherLike || curBehaviorType == BehaviorType::Sleep) return;
  if (curBehaviorType == BehaviorType::AwareAttractor) {
    goToAttractor();
    return;
  }
  awareOtherLike();
  if (curBehaviorType == BehaviorType::Unchi || curBehaviorType == BehaviorType::AwareOtherLike) return;
  prepareUnchi();
  if (curBehaviorType == BehaviorType::Production || curBehaviorType == BehaviorType::Unchi) return;
  prepareProduction();
  if (curBehaviorType == BehaviorType::Production || curBehaviorType == BehaviorType::LookLikePen) return;
  lookLikePen();
  if (curBehaviorType == BehaviorType::LookLikePen || curBehaviorType == BehaviorType::AwareHatePen) return;
  awareHatePen();
  if (curBehaviorType == BehaviorType::AwareHatePen) return;

  // -1 means no partner.
  if (myParam.partnerId != -1) checkPartnerPenTran();
  // Ordinary behavior starts only from Stop, so a random walk or sleep in progress is not replaced
  // by a new draw.
  if (curBehaviorType == BehaviorType::Stop) doNormalBehavior();
}

PenguinBehavior::BehaviorType PenguinBehavior::getRandomNormalBehaviorType(float r) const {
  return NormalBehaviorFor(r, fillPoint == fillPointMax, OneDayTimeManager::Instance().IsDay());
}

// Low values mean sleep if the penguin is full or it is night; a hungry penguin by day falls
// through to the later tests. Among the upper limits the first one exceeded wins, so they must
// descend from skate through small production to move, or a later branch could not be reached. A
// value equal to a limit does not exceed it.
PenguinBehavior::BehaviorType PenguinBehavior::NormalBehaviorFor(float r, bool isFull, bool isDay) {
  if (r < NormalSleepBelow && isFull) return BehaviorType::Sleep;
  if (r < NormalSleepBelow && !isDay) return BehaviorType::Sleep;
  if (r > NormalSkateAbove) return BehaviorType::RandomSkate;
  if (r > NormalSmallProductionAbove) return BehaviorType::RandomProduction;
  if (r > NormalMoveAbove) return BehaviorType::RandomMove;
  return BehaviorType::Stop;
}

void PenguinBehavior::doNormalBehavior() {
  // A single draw decides everything. If it gives Stop, nothing is started and the next decision
  // draws again.
  const float r = RandomManager::Instance().FloatRandomRange(0.0f, 1.0f);
  switch (getRandomNormalBehaviorType(r)) {
    case BehaviorType::Sleep:
      sleep();
      break;
    case BehaviorType::RandomSkate:
      randomSkate();
      break;
    case BehaviorType::RandomProduction:
      prepareSmallProduction();
      break;
    case BehaviorType::RandomMove:
      randomMove(false);
      break;
    default:
      break;
  }
}

}  // namespace HomeScene
