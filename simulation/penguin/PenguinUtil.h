#pragma once
#include "engine/core/Component.h"
#include "framework/pool/PoolDefine.h"
#include "framework/time/DateTime.h"
#include "simulation/data/PenguinDnaElement.h"

namespace HomeScene {

// Age rules: which growth form a birth moment gives now, when a form ends, death by age or hunger.
// Ages are counted on the device clock from the given moment to now.
class PenguinUtil : public engine::Component {
 public:
  CommonMorvel::PooledObjType GetPenguinType(const CommonMorvel::DateTime& createdTime,
                                             const PenguinDnaElement& dnaElement) const;
  // Seconds of age at which the form ends; -1 with a warning for a kind that is no form.
  float GetChangeFormDurSec(CommonMorvel::PooledObjType nowType, const PenguinDnaElement& dnaElement) const;
  bool IsDeath(const CommonMorvel::DateTime& createdTime, const PenguinDnaElement& dnaElement) const;
  // More than seven whole days since the last meal that counted.
  bool IsDeathByHungry(const CommonMorvel::DateTime& mealGetTime) const;
};

}  // namespace HomeScene
