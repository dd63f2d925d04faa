/*
 * Finds the penguin whose record Id equals the focused one's LikePenId and keeps the pair's names;
 * the state dump reads what was kept and does not search again.
 */
#include "home/FocusPenLoveChecker.h"

#include "engine/app/StateDump.h"
#include "engine/core/World.h"
#include "framework/pool/PoolDefine.h"
#include "simulation/penguin/Penguin.h"
#include "simulation/population/Population.h"

namespace HomeScene {

void FocusPenLoveChecker::Check(const Penguin* penguin) {
  // Cleared before the early returns, so a null penguin, an egg or a like without a match leaves
  // false and two empty names, not the previous pair.
  isExistLove = false;
  firstPenName.clear();
  secondPenName.clear();
  if (!penguin || !penguin->OwnData() || penguin->MyType() == CommonMorvel::PooledObjType::Penguin01) return;
  const int likeId = penguin->OwnData()->LikePenId;
  Population* colony = population.get();
  if (likeId == -1 || !colony) return;
  for (const auto& ref : colony->PenguinList()) {
    const Penguin* other = ref.get();
    // When no record has the liked Id, the loop runs out and the cleared result stands.
    if (!other || !other->OwnData() || other->OwnData()->Id != likeId) continue;
    isExistLove = true;
    firstPenName = penguin->OwnData()->Name;
    secondPenName = other->OwnData()->Name;
    return;
  }
}

void FocusPenLoveChecker::RegisterDump() {
  engine::StateDump::add("loveFocus", []() -> engine::StateDump::Json {
    auto* checker = engine::World::current().findFirstActive<FocusPenLoveChecker>();
    if (!checker) return nullptr;
    engine::StateDump::Json out = engine::StateDump::Json::object();
    out["isExistLove"] = checker->IsExistLove();
    out["firstPenName"] = checker->FirstPenName();
    out["secondPenName"] = checker->SecondPenName();
    return out;
  });
}

}  // namespace HomeScene
