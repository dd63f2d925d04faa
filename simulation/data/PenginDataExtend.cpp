/*
 * Translates between a penguin record's stored forms, time strings and a flat float list, and the
 * objects the game works with. The Init functions write those fields for a new life, and the
 * others read them back.
 */
#include "simulation/data/PenginDataExtend.h"

#include "engine/core/Log.h"
#include "framework/time/TimeManager.h"
#include "framework/utility/RandomManager.h"

namespace HomeScene {

using CommonMorvel::RandomManager;
using CommonMorvel::TimeManager;

CommonMorvel::DateTime PenginDataExtend::CreatedTime(const PenguinData& data) {
  return TimeManager::Instance().ToDateTime(data.CreatedTimeStr);
}

CommonMorvel::DateTime PenginDataExtend::MealGetTime(const PenguinData& data) {
  return TimeManager::Instance().ToDateTime(data.MealGetTimeStr);
}

PenguinDnaElement PenginDataExtend::RestoreDnaElement(const PenguinData& data) {
  return PenguinDnaElement::FromFloatList(data.DnaFloatList);
}

void PenginDataExtend::InitCreatedTimeStr(PenguinData& data) {
  auto& tm = TimeManager::Instance();
  auto now = tm.Now();
  data.CreatedTimeStr = tm.ToStringForSave(now);
  data.MealGetTimeStr = tm.ToStringForSave(now.AddMinutes(-60));
}

// The addition goes into the packed list only; dnaElement keeps its own value. A lifespan of 10000
// minutes is stored as 10000, 12880 or 17200, and RestoreDnaElement later returns that stored
// figure.
void PenginDataExtend::InitDnaElement(PenguinData& data, const PenguinDnaElement& dnaElement) {
  auto list = dnaElement.ToFloatList();
  list[static_cast<std::size_t>(PenguinDnaElement::Def::E17_durataionToDie)] = dnaElement.DurationToDie + addRandomDur();
  data.DnaFloatList = std::move(list);
}

float PenginDataExtend::addRandomDur() {
  // Both ends are included, so the draw is 0, 1 or 2, and 0 falls to the default.
  switch (RandomManager::Instance().IntRandomRangeIncludeMax(0, 2)) {
    case 1: return 2880.0f;
    case 2: return 7200.0f;
    default: return 0.0f;
  }
}

void PenginDataExtend::DebugLog(const PenguinData& data) {
  engine::Log::info("PenguinData " + data.ToJson().dump() + " / " + RestoreDnaElement(data).DebugString());
}

}  // namespace HomeScene
