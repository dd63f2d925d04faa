/*
 * Joins a penguin's record to its pooled object. Init builds the DNA, look and behaviour from the
 * record, and StartBehave then sets the behaviour and the age watch going, so Init must come
 * first. Changes made by the behaviour return through onParamUpdate into the record and on to the
 * owner's callback; changes made to the record from outside reach the behaviour through SyncParam.
 * When the form's time is over, the watch stops the behaviour, reports once and ends, leaving the
 * replacement to the callback.
 */
#include "simulation/penguin/Penguin.h"

#include "engine/core/SceneObject.h"
#include "framework/time/TimeManager.h"
#include "framework/touch/TapTarget.h"
#include "home/HomeSetting.h"
#include "simulation/data/PenginDataExtend.h"
#include "simulation/penguin/PenguinBodyColor.h"
#include "simulation/penguin/PenguinDna.h"
#include "simulation/penguin/PenguinMatPool.h"
#include "simulation/penguin/PenguinUtil.h"

namespace HomeScene {

using CommonMorvel::PooledObjType;

// penguinData must point to a record, since the DNA and the creation time are read from it. The
// steps depend on their order: colour and scale need the DNA, and the collision part needs the
// behaviour.
void Penguin::Init(PooledObjType penguinType, PenguinDataPtr penguinData, int lv, const engine::Quat& bodyRot,
                   PenguinMatPool& penMatPool, PenguinUtil& penguinUtil, ChangeFormCallback cbChangeForm_,
                   CrossoverCallback cbCrossover_, ParamUpdateCallback cbParamUpdate_,
                   NameUpdateCallback cbNameUpdate_, bool isFadeAppear) {
  // 1.
  cbChangeForm = std::move(cbChangeForm_);
  cbCrossover = std::move(cbCrossover_);
  cbParamUpdate = std::move(cbParamUpdate_);
  cbNameUpdate = std::move(cbNameUpdate_);
  util = &penguinUtil;
  myType = penguinType;
  myData = std::move(penguinData);
  // Automation and the dump name this object by the penguin's id (a pooled object may have carried another).
  object().getOrAddComponent<CommonMorvel::TapTarget>().Id = myData ? myData->Id : -1;

  // 2.
  myDna = &object().getOrAddComponent<PenguinDna>();
  myDna->Init(PenginDataExtend::RestoreDnaElement(*myData));

  // 3.
  Lv = lv;
  timeCreated = PenginDataExtend::CreatedTime(*myData);

  // 4.
  engine::SceneObject& body = Body().object();
  myColor = &body.getOrAddComponent<PenguinBodyColor>();
  myColor->SetBodyColor(myType, *myDna, penMatPool);

  // 5. An object reused from the pool may have been hidden halfway through an earlier fade: without a
  // fade of its own it starts opaque, with its shadow.
  if (isFadeAppear) {
    // Made transparent before the object is activated, so that it does not flash up opaque ahead
    // of the fade.
    myColor->SetAlpha(0.0f);
    if (shadow) shadow->SetActive(false);
  } else {
    myColor->SetAlpha(1.0f);
    if (shadow) shadow->SetActive(true);
  }

  // 6.
  const float s = myDna->BodyScale();
  transform().setLocalScale({s, s, s});

  // 7.
  if (penEmo) penEmo->Init();
  object().setActive(true);

  // 8.
  if (isFadeAppear) {
    // The fade ends many frames later, so the callback holds its own reference to the shadow and
    // tests it again before use.
    engine::Ref<PenguinShadow> shadowRef = shadow;
    myColor->FadeAppear([shadowRef] {
      if (shadowRef) shadowRef->SetActive(true);
    });
  }

  // 9.
  isDead = false;

  // 10.
  myBehavior = &body.getOrAddComponent<PenguinBehavior>();
  engine::Transform* mouth = tranMoutn ? &tranMoutn->transform() : nullptr;
  engine::Transform* hip = tranHip ? &tranHip->transform() : nullptr;
  // Both callbacks capture this penguin: the behaviour reports a mating or a changed parameter,
  // and the penguin acts on its own record and DNA.
  myBehavior->Init(transform(), mouth, hip, bodyRot, penEmo.get(), penguinCollision.get(),
                   [this](Penguin& other) { onReproduction(other); },
                   [this](const PenguinBehavior::Param& p) { onParamUpdate(p); }, myType, newParamFromData());

  // 11.
  if (penguinCollision) penguinCollision->Init(*myBehavior);
}

void Penguin::StartBehave() {
  if (isDead) return;
  if (myBehavior) myBehavior->StartCorBehavior();
  // Stopping the earlier watch first keeps a repeated call from leaving two watches that could
  // both report the change.
  checkFormRoutine.stop();
  checkFormRoutine = startRoutine(corCheckFormChange());
}

bool Penguin::isFormChangeDue() const {
  const int s = CommonMorvel::TimeManager::Instance().DiffSeconds(timeCreated);
  // The age counts from the record's creation, not from when this form was placed. The comparison
  // is strict: with a limit of 3600 seconds the change is due at 3601, not at 3600.
  return static_cast<double>(util->GetChangeFormDurSec(myType, myDna->DnaElement())) < s;
}

engine::Routine Penguin::corCheckFormChange() {
  while (true) {
    if (util && myDna && isFormChangeDue()) {
      if (myBehavior) myBehavior->StopCorbehavior();
      // The colony hides this object (which ends this routine) and places the record again.
      if (cbChangeForm) cbChangeForm(*this);
      co_return;
    }
    // The first check runs without waiting, so a penguin that outgrew its form while away changes
    // right after StartBehave.
    co_await engine::seconds(HomeSetting::PenFormCheckInterval);
  }
}

void Penguin::SetHatId(int id, bool isSave) {
  myData->ItemId = id;
  if (isSave && cbParamUpdate) cbParamUpdate();
}

void Penguin::SetHat(engine::SceneObject& hatObject, int id, bool isSave) {
  // Without a head part the hat hangs on the root. The false keeps the hat's local placement, so
  // it sits relative to its new parent.
  engine::Transform* head = tranHead ? &tranHead->transform() : &transform();
  hatObject.transform().setParent(head, false);
  hat = &hatObject;
  SetHatId(id, isSave);
}

void Penguin::OnNameUpdate(const std::string& name) {
  // The record is changed before the callbacks run, so both find the new name in it.
  myData->Name = name;
  if (cbParamUpdate) cbParamUpdate();
  if (cbNameUpdate) cbNameUpdate(*this);
}

PenguinBehavior::BehaviorType Penguin::CurBehaviorType() const {
  return myBehavior ? myBehavior->CurBehaviorType() : PenguinBehavior::BehaviorType::Stop;
}

PenguinBehavior::Param Penguin::newParamFromData() const {
  return PenguinBehavior::Param(myData->Id, myDna->DnaElement().ProductType, PenginDataExtend::MealGetTime(*myData),
                                myData->LikePenId, myData->HatePenId, myData->IsMale, myData->PartnerId);
}

void Penguin::SyncParam() {
  if (!myBehavior) return;
  // The behaviour keeps its working copy through its next set-up; the colony's record is the source.
  myBehavior->SetParam(newParamFromData());
}

// The way back from newParamFromData: only likes, hates, meal time and partner are copied, as the
// id, product type and sex are not taken from the behaviour. The meal time becomes text in the
// save format.
void Penguin::onParamUpdate(const PenguinBehavior::Param& param) {
  myData->LikePenId = param.likePenId;
  myData->HatePenId = param.hatePenId;
  myData->MealGetTimeStr = CommonMorvel::TimeManager::Instance().ToStringForSave(param.mealGetTime);
  myData->PartnerId = param.partnerId;
  if (cbParamUpdate) cbParamUpdate();
}

void Penguin::onReproduction(Penguin& otherPen) {
  // The other penguin's DNA does the crossing, so the child's growth durations come from that one,
  // while the result goes to this penguin's callback.
  if (PenguinDna* other = otherPen.OwnDna(); other && myDna) other->Crossover(*myDna, cbCrossover);
}

}  // namespace HomeScene
