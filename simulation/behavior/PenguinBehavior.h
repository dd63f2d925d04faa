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

// The state machine that makes a penguin act. This holds its states, its working copy of the record and
// its set-up; the decision tick, the edge check and the actions come with the behaviour work.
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
  engine::RigidBody* Body() const { return rigidBody.get(); }

  // Inserts penId at the front insertCount times, keeps the first listLength entries; true when the
  // first two entries are the same penguin (the penguin has made up its mind).
  static bool addPenIdTolist(std::vector<int>& list, int listLength, int penId, int insertCount);

 private:
  // More than 15 whole minutes since the last counted meal.
  bool isHungry() const;
  void randomLook();

  CommonMorvel::PooledObjType myType = CommonMorvel::PooledObjType::Penguin01;
  PenguinEmotion* myEmotion = nullptr;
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
