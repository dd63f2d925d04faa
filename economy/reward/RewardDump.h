#pragma once
// The dump member "rewards": the authored tables as loaded. Also the one JSON form of a reward, which
// the present screen's dump shares.
#include "economy/reward/RewardDataBase.h"
#include "engine/app/StateDump.h"

namespace Common {

struct RewardDump {
  // {"type", "coinType", "penDnaType", "count", "itemNo"}, with "perRate" for a ranked table's record.
  static engine::StateDump::Json ToJson(const RewardDataBase::RewardParam& param, bool withPerRate = false);
  static void Register();
};

}  // namespace Common
