// Actions between penguins: crushes, annoyances, partnerships, gazing and following, attacks and knock-ons,
// mourning, ghosts and attractors.
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "framework/utility/RandomManager.h"
#include "home/HomeSetting.h"
#include "simulation/behavior/PenguinBehavior.h"
#include "simulation/emotion/PenguinEmotion.h"
#include "simulation/penguin/Penguin.h"

namespace HomeScene {

using CommonMorvel::RandomManager;
using engine::Vec3;
using Emo = PenguinEmotion;

namespace {

// Works out how penguins react to one another and to ghosts and attractors. Bumps feed
// awareBodyTouch, hitAway and bodyTouch, which can change likes, dislikes and partnerships in
// myParam; searches around the penguin find the liked, hated or partner penguin and start gazing,
// following or attacking. A follow keeps its goal in curTargetObj and moves through the shared
// walking routines, while likePoint grows with each gaze and arrival and decides how far the
// courtship goes. receiveRestricter holds back new touches and attacks while it is above zero.
float flatDistance(const Vec3& a, const Vec3& b) {
  Vec3 d = a - b;
  d.y = 0.0f;
  return glm::length(d);
}

}  // namespace

// Callers count on this penguin being in the result itself: a size of 1 or less means that nobody
// else is near.
std::vector<Penguin*> PenguinBehavior::penguinsWithin(float r) const {
  std::vector<Penguin*> out;
  for (engine::Collider* c :
       engine::Physics::overlapSphere(rootPosition(), r, engine::LayerMask(1u << HomeSetting::ObjectLayer::Penguin))) {
    if (!c) continue;
    if (auto* pen = c->object().getComponent<Penguin>()) out.push_back(pen);
  }
  return out;
}

// Counts by tag and fills one static buffer shared by all penguins, which saves an allocation per
// bump. The buffer's content is good only until the next call, and two threads must not run this
// at once.
std::size_t PenguinBehavior::penguinCountWithin(float r) const {
  // Asked on every bump: a crowded field starts many contacts each step.
  static std::vector<engine::Collider*> found;
  engine::Physics::world().overlapSphere(rootPosition(), r, found,
                                         engine::LayerMask(1u << HomeSetting::ObjectLayer::Penguin));
  std::size_t n = 0;
  for (engine::Collider* c : found)
    if (c && c->object().compareTag(HomeSetting::TagPenguin)) ++n;
  return n;
}

// Takes the first collider listed, which need not be the nearest. When nothing is found, *first is
// left unchanged; pass null if only the answer matters.
bool PenguinBehavior::anyOnLayerWithin(int layer, float r, engine::SceneObject** first) const {
  for (engine::Collider* c : engine::Physics::overlapSphere(rootPosition(), r, engine::LayerMask(1u << layer))) {
    if (!c) continue;
    if (first) *first = &c->object();
    return true;
  }
  return false;
}

engine::Routine PenguinBehavior::corLookOther(engine::Ref<engine::SceneObject> otherPen, bool isLong,
                                              std::function<void()> cb) {
  // At 0.2 s a step, a long look lasts 6 s and a short one 1 s.
  const int steps = isLong ? 30 : 5;
  for (int i = 0; i < steps; ++i) {
    // A vanished penguin cuts the look short, but the callback still runs, so a callback that uses
    // the other penguin must check for itself that it is there.
    if (!isShown(otherPen.get())) break;
    lookAtFlat(otherPen->transform().position());
    co_await engine::seconds(0.2);
  }
  if (cb) cb();
}

// Like corMoveToCurTarget, but with its own speed and wobble. speedRate 1.4 gives steps of 0.14 a
// frame; poyoRate is the number of frames between toggles and must not be 0, as it is a divisor.
engine::Routine PenguinBehavior::corMoveToCurTargetWithSpace(float reachRadius, std::function<void()> cb,
                                                             float speedRate, int poyoRate) {
  resetPosture();
  int frame = 0;
  while (true) {
    engine::SceneObject* target = curTargetObj.get();
    if (!isShown(target)) {
      curBehaviorType = BehaviorType::Stop;
      resetPosture();
      co_return;
    }
    Vec3 to = target->transform().position();
    to.y = 0.0f;
    const bool arrived = positionUpdate(to - rootPosition(), reachRadius, speedRate);
    lookAtFlat(to);
    if (++frame % poyoRate == 0) changeScale();
    if (arrived) {
      resetPosture();
      if (cb) cb();
      co_await engine::nextFrame();
      co_return;
    }
    co_await engine::nextFrame();
  }
}

// --- Bumps -------------------------------------------------------------------------------------------------

void PenguinBehavior::awareBodyTouch(engine::SceneObject& penObj) {
  // Only an idle penguin reacts, and only to one of the other sex that isn't sliding. The outcome
  // then depends on whom each of the two likes; combinations not listed below, such as both liking
  // third penguins, change nothing.
  if (receiveRestricter > 0 || curBehaviorType != BehaviorType::Stop) return;
  Penguin* other = penObj.getComponent<Penguin>();
  if (!other || !other->OwnData() || !other->Behavior()) return;
  if (other->OwnData()->IsMale == myParam.isMale) return;
  if (other->CurBehaviorType() == BehaviorType::RandomSkate) return;
  // The crowd check asks the physics index, dearer by far than the checks above, which change nothing and
  // draw nothing: it comes after them.
  if (penguinCountWithin(3.0f) > 2) return;  // a crowd
  const int otherLikes = other->OwnData()->LikePenId;
  const int iLike = myParam.likePenId;
  const float r = RandomManager::Instance().FloatRandomRange(0.0f, 1.0f);
  if (otherLikes == -1 && iLike == -1) {
    bodyTouchTokimeki(*other);
  } else if (otherLikes == myParam.id && iLike == -1) {
    // The other likes this one, which is still undecided: about one time in three the feeling is
    // returned, otherwise the touch counts towards dislike.
    if (r > 0.666f) bodyTouchTokimeki(*other);
    else bodyTouchHate(*other);
  } else if (otherLikes == -1) {
    if (r > 0.666f) bodyTouchTokimeki(*other);
    else curBehaviorType = BehaviorType::Stop;
  } else if (otherLikes == myParam.id && iLike == other->OwnData()->Id) {
    bodyTouchPartner(*other);
  }
}

void PenguinBehavior::bodyTouchTokimeki(Penguin& pen) {
  curBehaviorType = BehaviorType::AwareBodyTouch;
  if (myEmotion) myEmotion->ShowEmotion(Emo::Type::AwareDouble, 1, Emo::DispTime::Long);
  const int penId = pen.OwnData()->Id;
  // It takes two touches in a row by the same penguin to decide. From an empty list, a touch by 7
  // gives 7, -1, -1, -1 and no decision; a second gives 7, 7, -1, -1 and decides. A touch by 9 in
  // between would put 9 in front and the count for 7 starts over.
  const bool decided = addPenIdTolist(tokimekiPenIdList, TokimekiIdLength, penId, 1);
  if (decided) {
    myParam.likePenId = penId;
    // Liking that is now mutual makes a partnership. This comes before cbParamUpdate so that the
    // reported record already holds the partner.
    if (pen.OwnData()->LikePenId == myParam.id) MadePartner(pen);
    if (cbParamUpdate) cbParamUpdate(myParam);
  }
  // Being above zero, this blocks further calls of awareBodyTouch and awareHatePen, so one long
  // contact isn't counted again and again.
  receiveRestricter += 2;
  startAction(corLookOther(engine::Ref<engine::SceneObject>(&pen.object()), decided,
                           [this] { curBehaviorType = BehaviorType::Stop; }));
}

void PenguinBehavior::bodyTouchHate(Penguin& pen) {
  curBehaviorType = BehaviorType::AwareBodyTouch;
  if (myEmotion) myEmotion->ShowEmotion(Emo::Type::Angry, 1, Emo::DispTime::Short);
  const int penId = pen.OwnData()->Id;
  // Same rule of two in a row as for liking, on a list of three entries. Whether or not it
  // decides, the penguin then walks off.
  if (addPenIdTolist(hatePenIdList, HateIdLength, penId, 1)) {
    myParam.hatePenId = penId;
    if (myParam.likePenId == penId) {
      tokimekiPenIdList.assign(TokimekiIdLength, -1);
      myParam.likePenId = -1;
    }
    if (cbParamUpdate) cbParamUpdate(myParam);
  }
  receiveRestricter += 2;
  randomMove(false);
}

void PenguinBehavior::bodyTouchPartner(Penguin& pen) {
  if (myEmotion) myEmotion->ShowEmotion(Emo::Type::Shy, 1, Emo::DispTime::Mid);
  lookAtFlat(pen.transform().position());
  curBehaviorType = BehaviorType::Stop;
}

// Both penguins must have their data. Each side's like is aligned with the partnership and a
// dislike between the two is removed. SyncParam is called for the other penguin only; reporting
// this one's record is left to the caller, as in bodyTouchTokimeki.
void PenguinBehavior::MadePartner(Penguin& pen) {
  engine::Log::info("パートナー成立");
  PenguinData& other = *pen.OwnData();
  myParam.partnerId = other.Id;
  other.PartnerId = myParam.id;
  if (myParam.likePenId != other.Id) myParam.likePenId = other.Id;
  if (other.LikePenId != myParam.id) other.LikePenId = myParam.id;
  if (myParam.hatePenId == other.Id) myParam.hatePenId = -1;
  if (other.HatePenId == myParam.id) other.HatePenId = -1;
  pen.SyncParam();
}

void PenguinBehavior::hitAway(engine::SceneObject& obj) {
  const BehaviorType t = curBehaviorType;
  // Sliding, attacking and stunned penguins end their action on a bump. For a stunned one this
  // means waking early, with nothing passed on to the other.
  if (t != BehaviorType::RandomSkate && t != BehaviorType::AttackOtherPen && t != BehaviorType::Stan) return;
  stopAction();
  Penguin* other = obj.getComponent<Penguin>();
  PenguinBehavior* otherBehavior = other ? other->Behavior() : nullptr;
  // Read before resetPosture sets it to zero; otherwise the other penguin would receive no push.
  const Vec3 v = rigidBody ? rigidBody->velocity() : Vec3(0, 0, 0);
  if (otherBehavior && t == BehaviorType::AttackOtherPen) {
    otherBehavior->ReceiveAttack(v, myParam.id, myParam.hatePenId);
    // In about two attacks out of three the grudge is settled by the hit. The id was handed to
    // ReceiveAttack before this, so the victim still learns who was meant.
    if (RandomManager::Instance().FloatRandomRange(0.0f, 1.0f) <= 0.666f) myParam.hatePenId = -1;
  } else if (otherBehavior && t == BehaviorType::RandomSkate) {
    otherBehavior->ReceiveHitAway(v);
  }
  resetPosture();
  curBehaviorType = BehaviorType::Stop;
}

void PenguinBehavior::ReceiveHitAway(const Vec3& hitVelocity) {
  const BehaviorType t = curBehaviorType;
  // Only idle, strolling or sliding penguins are knocked along; one that is, say, eating or
  // sleeping stays put.
  if (t != BehaviorType::Stop && t != BehaviorType::RandomMove && t != BehaviorType::RandomSkate) return;
  stopAction();
  resetPosture();
  // Marked as sliding, the knocked penguin passes hitAway's test in its turn, so a push can travel
  // from one penguin to the next. The velocity is added after resetPosture, which would have
  // cleared it.
  curBehaviorType = BehaviorType::RandomSkate;
  if (rigidBody) rigidBody->setVelocity(rigidBody->velocity() + hitVelocity);
  startAction(corStan(DurStan, [this] { curBehaviorType = BehaviorType::Stop; }));
}

void PenguinBehavior::ReceiveAttack(const Vec3& hitVelocity, int penId, int targetId) {
  const BehaviorType t = curBehaviorType;
  // Attacks matter only to a penguin busy with its crush: gazing, waiting beside it or walking up
  // to touch it.
  if (t != BehaviorType::LookLikePen && t != BehaviorType::PursueReady && t != BehaviorType::GoToLikePen) return;
  stopAction();
  resetPosture();
  bool broken = false;
  // Heartbreak needs both: the attacker is the liked penguin, and this penguin was its intended
  // target. A draw of 0.7 then breaks the heart, clears likePenId and stuns for 10 s; 0.5 only
  // stuns for 3 s. In other cases the penguin is just pushed and stunned for 3 s.
  if (penId == myParam.likePenId && targetId == myParam.id) {
    if (RandomManager::Instance().FloatRandomRange(0.0f, 1.0f) >= 0.66f) {
      broken = true;
      curBehaviorType = BehaviorType::BrokenHeart;
      myParam.likePenId = -1;
      if (cbParamUpdate) cbParamUpdate(myParam);
      if (myEmotion) myEmotion->ShowEmotion(Emo::Type::Sad, 1, Emo::DispTime::Long);
    } else {
      curBehaviorType = BehaviorType::Stan;
      if (myEmotion) myEmotion->ShowEmotion(Emo::Type::Sad, 1, Emo::DispTime::Short);
    }
  }
  if (rigidBody) rigidBody->setVelocity(hitVelocity);
  startAction(corStan(broken ? DurStanBrokenHeart : DurStan, [this] { curBehaviorType = BehaviorType::Stop; }));
}

// --- The liked penguin -------------------------------------------------------------------------------------

void PenguinBehavior::lookLikePen() {
  // A penguin with a partner no longer gazes; checkPartnerPenTran deals with following the
  // partner.
  if (myParam.partnerId != -1 || myParam.likePenId == -1) return;
  const auto near = penguinsWithin(RLikePen);
  if (near.size() <= 1) return;
  Penguin* liked = nullptr;
  for (Penguin* p : near)
    if (p->OwnData() && p->OwnData()->Id == myParam.likePenId) liked = p;
  if (!liked) return;
  curBehaviorType = BehaviorType::LookLikePen;
  if (myEmotion) myEmotion->ShowEmotion(Emo::Type::Like, 4, Emo::DispTime::Short);
  // Counted at the start of the gaze. Starting from 0, the first two gazes end in Stop and the
  // third reaches LikePursuePt and turns into a follow.
  ++likePoint;
  engine::Ref<engine::SceneObject> target(&liked->object());
  startAction(corLookOther(target, true, [this, target] {
    // A liked penguin that has gone while being gazed at ends the follow at once (its walk sees it gone).
    if (likePoint >= LikePursuePt && target) {
      pursueOther(*target, BehaviorType::PursueLikePen);
    } else {
      curBehaviorType = BehaviorType::Stop;
    }
  }));
}

void PenguinBehavior::pursueOther(engine::SceneObject& penObj, BehaviorType bType) {
  curTargetObj = &penObj;
  // Arrival adds a point too. A follow begun at 3 points arrives with 4 and waits in PursueReady;
  // two more follows bring 6, which is TokimekiBodyTouchPt, and the penguin goes in for a touch.
  // Arrival at a partner skips this and returns to Stop.
  moveToTarget(bType, RPursue_, [this, bType] {
    ++likePoint;
    if (bType == BehaviorType::PursuePartner) {
      if (myEmotion) myEmotion->ShowEmotion(Emo::Type::Shy, 1, Emo::DispTime::Short);
      curBehaviorType = BehaviorType::Stop;
    } else if (likePoint >= TokimekiBodyTouchPt) {
      goToBodyTouch();
    } else {
      if (myEmotion) myEmotion->ShowEmotion(Emo::Type::Like, 1, Emo::DispTime::Short);
      curBehaviorType = BehaviorType::PursueReady;
    }
  });
}

void PenguinBehavior::checkTargetPenTran() {
  engine::SceneObject* target = curTargetObj.get();
  if (!isShown(target)) {
    curBehaviorType = BehaviorType::Stop;
    return;
  }
  lookAtFlat(target->transform().position());
  // The extra 0.66 keeps the penguin from setting off at each small move. With RPursue_ at its
  // initial 4.0, a target at 4.3 is only watched, one at 4.7 is followed again.
  if (flatDistance(target->transform().position(), rootPosition()) > RPursue_ + 0.66f)
    pursueOther(*target, BehaviorType::PursueLikePen);
}

void PenguinBehavior::goToBodyTouch() {
  if (isShown(curTargetObj.get())) {
    // With a reach of 0 the walk does not end by arriving. It ends when a collision brings
    // bodyTouch, when the target disappears or when another action replaces it.
    moveToTarget(BehaviorType::GoToLikePen, 0.0f, {});
  } else {
    curBehaviorType = BehaviorType::Stop;
  }
}

void PenguinBehavior::bodyTouch(engine::SceneObject& penObj) {
  // Only contact with the penguin being approached counts; a bump with a bystander leaves the walk
  // running.
  if (curBehaviorType != BehaviorType::GoToLikePen || curTargetObj.get() != &penObj) return;
  if (!actionRoutine.running()) engine::Log::error("処理中のコルーチンが存在するはずだがnull");
  stopAction();
  if (myEmotion) myEmotion->ShowEmotion(Emo::Type::Shy, 1, Emo::DispTime::Short);
  curBehaviorType = BehaviorType::PursueReady;
}

void PenguinBehavior::awareOtherLike() {
  // About two checks in three end here, so admirers are often overlooked.
  if (RandomManager::Instance().FloatRandomRange(0.0f, 1.0f) < 0.66f) return;
  const auto near = penguinsWithin(RPursue_);
  if (near.size() <= 1) return;
  Penguin* liker = nullptr;
  for (Penguin* p : near) {
    if (p->OwnData() && p->OwnData()->Id != myParam.id && p->OwnData()->LikePenId == myParam.id) {
      liker = p;
      break;
    }
  }
  if (!liker) return;
  // A partner nearby gets a shy look without any change of state or action; only other admirers
  // lead to the stare below.
  if (liker->OwnData()->Id == myParam.partnerId) {
    if (myEmotion) myEmotion->ShowEmotion(Emo::Type::Shy, 1, Emo::DispTime::Short);
    lookAtFlat(liker->transform().position());
    return;
  }
  curBehaviorType = BehaviorType::AwareOtherLike;
  const bool byHated = liker->OwnData()->Id == myParam.hatePenId;
  if (myEmotion) myEmotion->ShowEmotion(byHated ? Emo::Type::Angry : Emo::Type::Question, 1, Emo::DispTime::Short);
  // After the one-second look the penguin leaves on a long walk, to a point it asks for at 6 to 12
  // units.
  startAction(corLookOther(engine::Ref<engine::SceneObject>(&liker->object()), false, [this] { randomMove(true); }));
}

// --- The hated penguin -------------------------------------------------------------------------------------

void PenguinBehavior::awareHatePen() {
  if (receiveRestricter > 0 || myParam.hatePenId == -1) return;
  const auto near = penguinsWithin(RHatePen);
  if (near.size() <= 1) return;
  Penguin* hated = nullptr;
  for (Penguin* p : near)
    if (p->OwnData() && p->OwnData()->Id == myParam.hatePenId) hated = p;
  if (!hated) return;
  if (myEmotion) myEmotion->ShowEmotion(Emo::Type::Angry, 4, Emo::DispTime::Long);
  // Closer than RAttack, there is no attack and the penguin takes a short walk instead. Between
  // there and RHatePen, for example at 4.5, it attacks.
  if (flatDistance(hated->transform().position(), rootPosition()) < RAttack) {
    randomMove(false);
    return;
  }
  curBehaviorType = BehaviorType::AwareHatePen;
  if (myEmotion) myEmotion->ShowEmotion(Emo::Type::Angry, 4, Emo::DispTime::Long);
  attackOther(*hated);
}

void PenguinBehavior::attackOther(Penguin& pen) {
  curBehaviorType = BehaviorType::AttackOtherPen;
  receiveRestricter += 2;
  // The position is taken now, before the crouch, so the charge goes to where the hated penguin
  // stood. The hit itself is dealt with in hitAway when the two collide.
  startAction(corSkateToPos(pen.transform().position(), true));
}

// --- The partner -------------------------------------------------------------------------------------------

void PenguinBehavior::checkPartnerPenTran() {
  if (partnerPenTran && partnerPenTran->destroyed()) partnerPenTran.reset();
  if (!partnerPenTran) {
    // Searched only while no partner object is held, which spares the wide query on most checks.
    for (Penguin* p : penguinsWithin(HomeSetting::RadiusGround))
      if (p->OwnData() && p->OwnData()->Id == myParam.partnerId) partnerPenTran = &p->object();
  }
  // Without a partner object in range, the bond is given up on this penguin's side and the long
  // mourning begins.
  if (!partnerPenTran) {
    myParam.partnerId = -1;
    engine::Log::info("パートナーを消失");
    curBehaviorType = BehaviorType::PartnerLostStan;
    startAction(corSadStan());
    return;
  }
  // The partner found once is kept: after it has changed form its old object is hidden, and a follow of it
  // ends at once with Stop.
  if (flatDistance(partnerPenTran->transform().position(), rootPosition()) > RPursue_)
    pursueOther(*partnerPenTran, BehaviorType::PursuePartner);
}

engine::Routine PenguinBehavior::corSadStan() {
  // Ten rounds of 13 s make 130 s of sadness, unless another action replaces the routine.
  for (int i = 0; i < 10; ++i) {
    if (myEmotion) myEmotion->ShowEmotion(Emo::Type::Sad, 3, Emo::DispTime::Long);
    co_await engine::seconds(13.0);
  }
  curBehaviorType = BehaviorType::Stop;
}

// --- Ghosts and attractors ---------------------------------------------------------------------------------

void PenguinBehavior::awareDeadPen() {
  engine::SceneObject* first = nullptr;
  if (!anyOnLayerWithin(HomeSetting::ObjectLayer::DeadPen, AwareDeadPenRadius, &first)) return;
  if (myEmotion) myEmotion->ShowEmotion(Emo::Type::Sad, 1, Emo::DispTime::Short);
  curBehaviorType = BehaviorType::AwareDeadPen;
  // Noticing and going are separate steps: this stores the target and state without starting a
  // routine, and goToDeadPen later walks to what is stored here.
  curTargetObj = first;
}

void PenguinBehavior::goToDeadPen() {
  curBehaviorType = BehaviorType::GoToDeadPen;
  startAction(corMoveToCurTargetWithSpace(RDeadPen, [this] {
    if (myEmotion) myEmotion->ShowEmotion(Emo::Type::Sad, 1, Emo::DispTime::Mid);
    curBehaviorType = BehaviorType::Stan;
    // Started from inside the walk's callback, this replaces the walk. The Stan state set just
    // before is one that hitAway accepts, so a bump can cut the 10 s short.
    startAction(corStan(10.0f, [this] { curBehaviorType = BehaviorType::Stop; }));
  }, 1.0f, 4));
}

void PenguinBehavior::awareAttractor() {
  engine::SceneObject* first = nullptr;
  if (!anyOnLayerWithin(HomeSetting::ObjectLayer::Attractor, AwareAttractorRadius, &first)) return;
  if (myEmotion) myEmotion->ShowEmotion(Emo::Type::AwareDouble, 1, Emo::DispTime::Short);
  curBehaviorType = BehaviorType::AwareAttractor;
  curTargetObj = first;
}

void PenguinBehavior::goToAttractor() {
  curBehaviorType = BehaviorType::MoveToAttractor;
  startAction(corMoveToCurTargetWithSpace(RAttractor, [this] {
    if (myEmotion) myEmotion->ShowEmotion(Emo::Type::Like, 1, Emo::DispTime::Short);
    curBehaviorType = BehaviorType::Stan;
    // The pause is only 0.2 s, so the penguin is soon back at Stop and free to notice the
    // attractor again.
    startAction(corStan(0.2f, [this] { curBehaviorType = BehaviorType::Stop; }));
  }, 1.4f, 2));
}

void PenguinBehavior::checkAwareNoAttactor() {
  // While an attractor is still in range the current action goes on; once there is none, that
  // action is dropped.
  if (anyOnLayerWithin(HomeSetting::ObjectLayer::Attractor, AwareAttractorRadius, nullptr)) return;
  stopAction();
  curBehaviorType = BehaviorType::Stop;
  if (myEmotion) myEmotion->ShowEmotion(Emo::Type::Question, 1, Emo::DispTime::Mid);
}

}  // namespace HomeScene
