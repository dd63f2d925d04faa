#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/RigidBody.h"
#include "framework/pool/PoolDefine.h"
#include "framework/time/DateTime.h"
#include "simulation/data/ProductType.h"
#include "simulation/penguin/PenguinCollision.h"

namespace HomeScene {

class Penguin;
class PenguinEmotion;

// The state machine that makes a penguin act: a decision tick every 3 s, an edge check every 0.1 s and
// at most one action routine at a time.
class PenguinBehavior : public engine::Component {
 public:
  enum class BehaviorType {
    Stop = 0,
    RandomMove = 1,
    RandomSkate = 2,
    RandomProduction = 3,
    AwareMeal = 4,
    MoveToMeal = 5,
    Eat = 6,
    AwareOther = 7,
    MoveToOther = 8,
    Reproduction = 9,
    Production = 10,
    ProductionStan = 11,
    Unchi = 12,
    AvoidFall = 13,
    AwareBodyTouch = 14,
    LookLikePen = 15,
    PursueLikePen = 16,
    PursueReady = 17,
    AwareOtherLike = 18,
    GoToLikePen = 19,
    AwareHatePen = 20,
    AttackOtherPen = 21,
    AttackedFromLike = 22,
    Stan = 23,
    BrokenHeart = 24,
    PursuePartner = 25,
    PartnerLostStan = 26,
    Sleep = 27,
    AwareDeadPen = 28,
    GoToDeadPen = 29,
    TouchBound = 30,
    AwareAttractor = 31,
    MoveToAttractor = 32,
    AwareNoAttractor = 33,
  };
  static constexpr int BehaviorTypeCount = 34;
  static const char* Name(BehaviorType type);

  // The working copy of the record fields that behaviour changes.
  struct Param {
    int id = 0;
    ProductType myProductType = ProductType::Blue;
    CommonMorvel::DateTime mealGetTime;
    int likePenId = -1;
    int hatePenId = -1;
    bool isMale = true;
    int partnerId = -1;

    Param() = default;
    Param(int id_, ProductType myProductType_, CommonMorvel::DateTime mealGetTime_, int likePenId_, int hatePenId_,
          bool isMale_, int partnerId_)
        : id(id_),
          myProductType(myProductType_),
          mealGetTime(mealGetTime_),
          likePenId(likePenId_),
          hatePenId(hatePenId_),
          isMale(isMale_),
          partnerId(partnerId_) {}
  };

  static constexpr float CheckInterval = 3.0f;
  static constexpr float CheckIntervalImportant = 0.1f;
  static constexpr int fillPointSave = 3;
  static constexpr int TokimekiIdLength = 4;
  static constexpr int HateIdLength = 3;
  static constexpr float RPursueInitial = 4.0f;
  static constexpr float RadiusDestination = 6.0f;
  static constexpr float CoeMoveVel = 0.1f;
  static constexpr float RandMoveReachRadius = 1.0f;
  static constexpr float WalkScaleY = 0.8f;
  static constexpr float TouchBoundScaleY = 0.7f;
  static constexpr float CoefAddForceMin = 330.34f;
  static constexpr float CoefAddForceMax = 441.56f;
  static constexpr float CoefAddForceStg = 1000.0f;
  static constexpr float SkateDurMin = 1.66f;
  static constexpr float SkateDurMax = 2.66f;
  static constexpr float DurStan = 3.0f;
  static constexpr float DurStanBrokenHeart = 10.0f;
  static constexpr float AwareMealRadius = 16.0f;
  static constexpr float AwareDeadPenRadius = 20.0f;
  static constexpr float AwareAttractorRadius = 15.0f;
  static constexpr float RDanger = 18.4f;
  // Nothing carries a penguin past this distance from the centre: the edge check turns walkers back,
  // but a crowd or a knock can shove one over the rim between two checks.
  static constexpr float FieldHoldRadius = 18.7f;
  static constexpr int LikePursuePt = 3;
  static constexpr int TokimekiBodyTouchPt = 6;
  static constexpr float RLikePen = 10.0f;
  static constexpr float RDeadPen = 5.0f;
  static constexpr float RHatePen = 6.0f;
  static constexpr float RAttack = 3.0f;
  static constexpr float RAttractor = 4.0f;
  // Everyday action thresholds on one draw in [0, 1].
  static constexpr float NormalSleepBelow = 0.22f;
  static constexpr float NormalSkateAbove = 0.9666f;
  static constexpr float NormalSmallProductionAbove = 0.7777f;
  static constexpr float NormalMoveAbove = 0.4666f;
  static constexpr float EatCoinChance = 0.78f;

  void LateUpdate() override;

  // Set-up, each time a penguin object is set up.
  void Init(engine::Transform& parentTran, engine::Transform* mouthTran, engine::Transform* hipTran,
            const engine::Quat& rotation, PenguinEmotion* penEmo, PenguinCollision* penguinCollision,
            std::function<void(Penguin&)> cbReproduction, std::function<void(const Param&)> cbParamUpdate,
            CommonMorvel::PooledObjType penType, const Param& param);
  // If the object is shown: state Stop, then the routines start.
  void StartCorBehavior();
  void StopCorbehavior();

  const Param& MyParam() const { return myParam; }
  void SetParam(const Param& param) { myParam = param; }
  BehaviorType CurBehaviorType() const { return curBehaviorType; }
  int FillPoint() const { return fillPoint; }
  int FillPointMax() const { return fillPointMax; }
  float RPursue() const { return RPursue_; }
  const std::vector<int>& TokimekiPenIdList() const { return tokimekiPenIdList; }
  const std::vector<int>& HatePenIdList() const { return hatePenIdList; }
  const std::vector<bool>& StomachList() const { return stomachList; }
  engine::SceneObject* CurTargetObj() const { return curTargetObj.get(); }
  bool IsActionRunning() const { return actionRoutine.running(); }

  // The everyday action for one draw r in [0, 1]; Stop means the penguin stays idle.
  static BehaviorType NormalBehaviorFor(float r, bool isFull, bool isDay);

  // The player tapped the penguin: a bounce (nothing for an egg).
  void BoundByTouch();
  // Another penguin slid into this one / attacked it.
  void ReceiveHitAway(const engine::Vec3& hitVelocity);
  void ReceiveAttack(const engine::Vec3& hitVelocity, int penId, int targetId);
  // A partnership with the other penguin, written to both sides.
  void MadePartner(Penguin& pen);
  int LikePoint() const { return likePoint; }
  int ReceiveRestricter() const { return receiveRestricter; }
  engine::RigidBody* Body() const { return rigidBody.get(); }

  // Inserts penId at the front insertCount times, keeps the first listLength entries; true when the
  // first two entries are the same penguin (the penguin has made up its mind).
  static bool addPenIdTolist(std::vector<int>& list, int listLength, int penId, int insertCount);

 private:
  // More than 15 whole minutes since the last counted meal.
  bool isHungry() const;
  bool isEgg() const { return myType == CommonMorvel::PooledObjType::Penguin01; }
  engine::Transform& root() const;
  engine::Vec3 rootPosition() const { return root().position(); }
  static bool isBusy(BehaviorType type);

  // The two timed routines.
  engine::Routine corCheckBehaviorSequence();
  engine::Routine corCheckImportantBehaviorSeq();
  void decide();
  void doNormalBehavior();
  BehaviorType getRandomNormalBehaviorType(float r) const;

  // Replaces the action routine.
  void startAction(engine::Routine routine);
  void stopAction();
  void collisionEnter(const engine::Collision& collision);

  // Movement primitives, once per frame. The steps return whether the penguin was within reachRadius
  // before it stepped.
  bool positionUpdate(const engine::Vec3& desiredVec, float reachRadius, float rate);
  void keepOnField();
  bool positionForceUpdate(const engine::Vec3& desiredVec, float reachRadius);
  void changeScale();
  void resetPosture();
  void randomLook();
  void lookAtFlat(const engine::Vec3& target);

  // Everyday actions.
  void randomMove(bool isLongMove);
  engine::Vec3 getRandomDestination(bool isLongMove) const;
  engine::Routine corMoveToPos(engine::Vec3 destination);
  void randomSkate();
  engine::Routine corSkateToPos(engine::Vec3 destination, bool isStrong);
  void avoidFall();
  engine::Routine corForceMoveToPos(engine::Vec3 target);
  void sleep();
  engine::Routine corSleep();
  bool awareMeal();
  void moveToTarget(BehaviorType behaviorType, float reachRadius, std::function<void()> cb);
  engine::Routine corMoveToCurTarget(float reachRadius, std::function<void()> cb);
  void eat(engine::SceneObject& mealObj);
  void saveEatTime();
  void prepareUnchi();
  void putOutUnchi();
  void prepareProduction();
  void production();
  void prepareSmallProduction();
  void productionSmall();
  engine::Routine corBound(int boundCount, std::function<void()> cb);
  engine::Routine corStan(float durStan, std::function<void()> cb);
  engine::Routine corTouchBound();
  engine::Vec3 bodyForwardFlat() const;

  // Between penguins.
  std::vector<Penguin*> penguinsWithin(float r) const;
  // How many penguins stand within r (this one included), without looking up their components.
  std::size_t penguinCountWithin(float r) const;
  static bool isShown(const engine::SceneObject* o) { return o && !o->destroyed() && o->activeInHierarchy(); }
  void awareBodyTouch(engine::SceneObject& penObj);
  void bodyTouchTokimeki(Penguin& pen);
  void bodyTouchHate(Penguin& pen);
  void bodyTouchPartner(Penguin& pen);
  void hitAway(engine::SceneObject& obj);
  void bodyTouch(engine::SceneObject& penObj);
  engine::Routine corLookOther(engine::Ref<engine::SceneObject> otherPen, bool isLong, std::function<void()> cb);
  engine::Routine corMoveToCurTargetWithSpace(float reachRadius, std::function<void()> cb, float speedRate,
                                              int poyoRate);
  void lookLikePen();
  void pursueOther(engine::SceneObject& penObj, BehaviorType bType);
  void checkTargetPenTran();
  void goToBodyTouch();
  void awareOtherLike();
  void awareHatePen();
  void attackOther(Penguin& pen);
  void checkPartnerPenTran();
  engine::Routine corSadStan();
  void awareDeadPen();
  void goToDeadPen();
  void awareAttractor();
  void goToAttractor();
  void checkAwareNoAttactor();
  bool anyOnLayerWithin(int layer, float r, engine::SceneObject** first) const;

  CommonMorvel::PooledObjType myType = CommonMorvel::PooledObjType::Penguin01;
  engine::Ref<PenguinEmotion> myEmotion;
  engine::Ref<engine::SceneObject> parentObject;
  engine::Ref<engine::SceneObject> mouthObject;
  engine::Ref<engine::SceneObject> hipObject;
  engine::Ref<PenguinCollision> collision;
  engine::Ref<engine::RigidBody> rigidBody;
  int receiveRestricter = 0;
  engine::RoutineHandle behaviorRoutine, importantBehaviorRoutine, actionRoutine;
  std::function<void(Penguin&)> cbReproduction;
  std::function<void(const Param&)> cbParamUpdate;
  Param myParam;
  engine::Vec3 myScale{1, 1, 1};
  bool scaleTaken = false;
  int fillPointMax = 0;
  int fillPoint = 0;
  std::vector<bool> stomachList;
  std::vector<int> tokimekiPenIdList;
  std::vector<int> hatePenIdList;
  int likePoint = 0;
  BehaviorType curBehaviorType = BehaviorType::Stop;
  engine::Ref<engine::SceneObject> curTargetObj;
  engine::Ref<engine::SceneObject> partnerPenTran;
  float RPursue_ = RPursueInitial;
};

}  // namespace HomeScene
