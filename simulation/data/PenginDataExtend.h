#pragma once
#include "framework/time/DateTime.h"
#include "simulation/data/PenguinData.h"
#include "simulation/data/PenguinDnaElement.h"

namespace HomeScene {

// Operations on a penguin record.
struct PenginDataExtend {
  static CommonMorvel::DateTime CreatedTime(const PenguinData& data);
  static CommonMorvel::DateTime MealGetTime(const PenguinData& data);
  static PenguinDnaElement RestoreDnaElement(const PenguinData& data);
  // Born now; the last meal an hour ago, so a new penguin is hungry at once.
  static void InitCreatedTimeStr(PenguinData& data);
  // Packs the genome, lengthening the lifespan by addRandomDur().
  static void InitDnaElement(PenguinData& data, const PenguinDnaElement& dnaElement);
  // 0, two days or five days, in minutes, with even chances.
  static float addRandomDur();
  static void DebugLog(const PenguinData& data);
};

}  // namespace HomeScene
