/*
 * Builds JSON arrays of the penguins and ghosts that are in the world at the moment of the call.
 * The penguins come from the colony's list, the ghosts from a search for active DeadPen objects,
 * and Register adds both to the state dump. Nothing is kept between calls.
 */
#include "home/HomeDump.h"

#include "engine/app/StateDump.h"
#include "engine/core/World.h"
#include "framework/pool/PoolDefine.h"
#include "simulation/deadpen/DeadPen.h"
#include "simulation/field/DumpPoint.h"
#include "simulation/penguin/Penguin.h"
#include "simulation/population/Population.h"

namespace HomeScene {

namespace {
using DumpPoint::World;
}  // namespace

nlohmann::ordered_json HomeDump::Penguins() {
  auto out = nlohmann::ordered_json::array();
  Population* population = engine::World::current().findFirstActive<Population>();
  // Without a colony the dump shows an empty array, not null.
  if (!population) return out;
  for (const auto& ref : population->PenguinList()) {
    Penguin* p = ref.get();
    // Empty references and penguins whose object is switched off are left out, so the array can be
    // shorter than the colony's list.
    if (!p || !p->object().activeInHierarchy()) continue;
    nlohmann::ordered_json j;
    j["id"] = p->OwnData()->Id;
    j["name"] = p->OwnData()->Name;
    j["form"] = CommonMorvel::PoolDefine::Name(p->MyType());
    j["behavior"] = PenguinBehavior::Name(p->CurBehaviorType());
    j["position"] = World(p->transform().position());
    j["screen"] = DumpPoint::Screen(p->transform().position());
    j["level"] = p->Lv;
    j["hatItemId"] = p->OwnData()->ItemId;
    j["hat"] = p->IsHatShown();
    // The balloon on show, by type name, or null.
    const auto shown = p->penEmo ? p->penEmo->ShownType() : std::nullopt;
    j["emotion"] = shown ? nlohmann::ordered_json(PenguinEmotion::Name(*shown)) : nlohmann::ordered_json(nullptr);
    out.push_back(std::move(j));
  }
  return out;
}

nlohmann::ordered_json HomeDump::Ghosts() {
  auto out = nlohmann::ordered_json::array();
  for (DeadPen* g : engine::World::current().findAllActive<DeadPen>()) {
    if (g->object().destroyed()) continue;
    nlohmann::ordered_json j;
    // A ghost without a record is still listed, under id -1, because its position and reborn flag
    // come from the object itself.
    j["id"] = g->Data() ? g->Data()->Id : -1;
    j["position"] = World(g->transform().position());
    j["reborn"] = g->WillRise();
    out.push_back(std::move(j));
  }
  return out;
}

void HomeDump::Register() {
  engine::StateDump::add("penguins", [] { return Penguins(); });
  engine::StateDump::add("ghosts", [] { return Ghosts(); });
}

}  // namespace HomeScene
