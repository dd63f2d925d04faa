/*
 * Takes droppings from a pool, places them on the field and holds a reference to each in unchiList
 * until the next wash. CreateUnchi throws one out behind a penguin and RandomPut scatters those of
 * the time away; both use createUnchi and then report through cbAddUnchi, which Init sets. Wash
 * starts the wash of each dropping and empties the list at once, so the count is zero while they
 * are still flying.
 */
#include "simulation/field/UnchiManager.h"

#include "economy/login/PlayerLoginDateTimeManager.h"
#include "engine/physics/RigidBody.h"
#include "framework/sound/SoundManager.h"
#include "framework/utility/RandomManager.h"
#include "simulation/field/FieldArea.h"
#include "simulation/field/FieldLook.h"
#include "simulation/field/ScatterTable.h"

namespace HomeScene {

using CommonMorvel::PooledObjType;
using CommonMorvel::RandomManager;
using CommonMorvel::SE;
using CommonMorvel::SoundManager;

void UnchiManager::Init(std::function<void()> cb) {
  cbAddUnchi = std::move(cb);
  FieldLook::StopAndHide(psWash.get());
}

Unchi* UnchiManager::createUnchi(bool isFadeAppear) {
  if (!poolMan) return nullptr;
  engine::SceneObject* obj = poolMan->GetPooledObject(PooledObjType::Unchi);
  if (!obj) return nullptr;
  auto* unchi = obj->getComponent<Unchi>();
  if (!unchi) return nullptr;
  unchiList.emplace_back(unchi);
  unchi->Init(isFadeAppear);
  return unchi;
}

void UnchiManager::CreateUnchi(Unchi::UnchiType, const engine::Transform& hipTran, const engine::Vec3& direction) {
  const float r = RandomManager::Instance().FloatRandomRange(0, 1);
  // The sound follows one draw: 0.5 gives Puri01, 0.85 gives Puri02 and 0.95 gives Puri03. It
  // plays even when no dropping can be made.
  SoundManager::Instance().PlaySe(r < 0.78f ? SE::Puri01 : r < 0.9f ? SE::Puri02 : SE::Puri03);
  Unchi* unchi = createUnchi(false);
  if (!unchi) return;
  unchi->GetTran()->setPosition(hipTran.position());
  if (auto* body = unchi->GetRigidBody())
    body->addForce({CoeAddForce * direction.x, CoeAddForce * fixedYElement, CoeAddForce * direction.z},
                   engine::ForceMode::VelocityChange);
  if (cbAddUnchi) cbAddUnchi();
}

void UnchiManager::RandomPut(int penCount) {
  const int k = ScatterTable::UnchiPerPenguin(Common::PlayerLoginDateTimeManager::Instance().MinsFromLastLogin());
  // For example, 4 penguins after 90 minutes away get 2 each, so 8 are put out.
  const int n = penCount * k;
  if (n <= 0) return;
  auto& random = RandomManager::Instance();
  for (int i = 0; i < n; ++i) {
    Unchi* unchi = createUnchi(true);
    if (!unchi) continue;
    const float x = random.FloatRandomRange(-ScatterRange, ScatterRange);
    const float z = random.FloatRandomRange(-ScatterRange, ScatterRange);
    unchi->GetTran()->setPosition(FieldArea::OntoField({x, ScatterHeight, z}));
  }
  // One call covers the whole batch, unlike CreateUnchi, which reports each dropping.
  if (cbAddUnchi) cbAddUnchi();
}

void UnchiManager::Wash() {
  for (auto& unchi : unchiList)
    if (auto* u = unchi.get()) u->Washed();
  unchiList.clear();
  FieldLook::ShowAndPlay(psWash.get());
}

}  // namespace HomeScene
