#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "framework/pool/PoolDefine.h"
#include "framework/time/DateTime.h"
#include "simulation/behavior/PenguinBehavior.h"
#include "simulation/data/PenguinDataManager.h"
#include "simulation/data/PenguinHiddenType.h"
#include "simulation/emotion/PenguinEmotion.h"
#include "simulation/penguin/PenguinCollision.h"
#include "simulation/penguin/PenguinShadow.h"

namespace HomeScene {

class PenguinBodyColor;
class PenguinDna;
class PenguinMatPool;
class PenguinUtil;

// One penguin on the field, on the root of an object taken from the pool of its growth form. It ties the
// record to the body's colour and size and to the behaviour machine, passes record changes up to the
// colony and reports when its age has passed the end of its form.
class Penguin : public engine::Component {
 public:
  using HiddenType = PenguinHiddenType;
  using ChangeFormCallback = std::function<void(Penguin&)>;
  using CrossoverCallback = std::function<void(const PenguinDnaElement&)>;
  using ParamUpdateCallback = std::function<void()>;
  using NameUpdateCallback = std::function<void(Penguin&)>;

  // Parts of the object, set on the template.
  engine::Ref<engine::SceneObject> tranBody;
  engine::Ref<engine::SceneObject> tranMoutn;
  engine::Ref<engine::SceneObject> tranHead;
  engine::Ref<engine::SceneObject> tranHip;
  engine::Ref<engine::SceneObject> tranNameLabel;
  engine::Ref<PenguinShadow> shadow;
  engine::Ref<PenguinEmotion> penEmo;
  engine::Ref<PenguinCollision> penguinCollision;

  // Set-up right after the object is taken from its pool.
  void Init(CommonMorvel::PooledObjType penguinType, PenguinDataPtr penguinData, int lv, const engine::Quat& bodyRot,
            PenguinMatPool& penMatPool, PenguinUtil& penguinUtil, ChangeFormCallback cbChangeForm,
            CrossoverCallback cbCrossover, ParamUpdateCallback cbParamUpdate, NameUpdateCallback cbNameUpdate,
            bool isFadeAppear);
  // Unless dead: the behaviour machine and the age watch start.
  void StartBehave();

  void SetHatId(int id, bool isSave);
  // Hangs a hat object under the head and keeps it; the record's hat becomes `id` (saved with isSave).
  void SetHat(engine::SceneObject& hatObject, int id, bool isSave);
  // The worn hat object, or null.
  engine::SceneObject* GetHatToRemove() const { return hat.get(); }
  // A hat object is shown on this penguin.
  bool IsHatShown() const { return hat && !hat->destroyed() && hat->activeInHierarchy(); }
  void OnNameUpdate(const std::string& name);
  // Rebuilds the behaviour's working copy of the record and hands it over.
  void SyncParam();

  CommonMorvel::PooledObjType MyType() const { return myType; }
  const PenguinDataPtr& OwnData() const { return myData; }
  PenguinDna* OwnDna() const { return myDna.get(); }
  PenguinBehavior* Behavior() const { return myBehavior.get(); }
  PenguinBehavior::BehaviorType CurBehaviorType() const;
  engine::Transform* TranNameLabel() const { return tranNameLabel ? &tranNameLabel->transform() : nullptr; }
  engine::Transform& Body() const { return tranBody ? tranBody->transform() : transform(); }
  engine::Quat BodyRotation() const { return Body().rotation(); }
  bool IsDead() const { return isDead; }
  bool IsCheckingForm() const { return checkFormRoutine.running(); }

  int Lv = 1;

 private:
  engine::Routine corCheckFormChange();
  // The form change is due when the form's end lies before the current age in whole seconds.
  bool isFormChangeDue() const;
  void onParamUpdate(const PenguinBehavior::Param& param);
  void onReproduction(Penguin& otherPen);
  PenguinBehavior::Param newParamFromData() const;

  CommonMorvel::PooledObjType myType = CommonMorvel::PooledObjType::Penguin01;
  PenguinDataPtr myData;
  engine::Ref<PenguinDna> myDna;
  CommonMorvel::DateTime timeCreated;
  engine::Ref<PenguinBehavior> myBehavior;
  engine::Ref<PenguinBodyColor> myColor;
  engine::RoutineHandle checkFormRoutine;
  engine::Ref<PenguinUtil> util;
  ChangeFormCallback cbChangeForm;
  CrossoverCallback cbCrossover;
  ParamUpdateCallback cbParamUpdate;
  NameUpdateCallback cbNameUpdate;
  bool isDead = false;
  engine::Ref<engine::SceneObject> hat;
};

}  // namespace HomeScene
