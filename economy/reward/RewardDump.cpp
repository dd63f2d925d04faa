/*
 * Turns rewards into JSON and registers a callback that gathers the six fixed rewards and the
 * three ranked tables from the live RewardDataBase. ToJson is used for each of them, with the
 * weight added just for ranked records.
 */
#include "economy/reward/RewardDump.h"

namespace Common {

engine::StateDump::Json RewardDump::ToJson(const RewardDataBase::RewardParam& p, bool withPerRate) {
  engine::StateDump::Json j;
  j["type"] = RewardDataBase::TypeName(p.type);
  j["coinType"] = RewardDataBase::CoinTypeName(p.coinType);
  j["penDnaType"] = RewardDataBase::PenDnaTypeName(p.penDnaType);
  j["count"] = p.count;
  j["itemNo"] = p.itemNo;
  if (withPerRate) j["perRate"] = p.perRate;
  return j;
}

void RewardDump::Register() {
  engine::StateDump::add("rewards", []() -> engine::StateDump::Json {
    // Without an instance the member is null, which tells an absent database apart from one with
    // empty tables.
    if (!RewardDataBase::HasInstance()) return nullptr;
    const RewardDataBase& db = *RewardDataBase::Instance();
    engine::StateDump::Json j;
    // This reference points into j, so it is used up before B, A and S are added, as adding
    // members may move existing ones.
    auto& fixed = j["fixed"];
    fixed["oneNormalEgg"] = ToJson(db.GetOneNormalEgg());
    fixed["decidedNormalCoin"] = ToJson(db.GetDecidedNormalCoin());
    fixed["loginBonusConfirm"] = ToJson(db.GetLoginBonus(false));
    fixed["loginBonusWatchAd"] = ToJson(db.GetLoginBonus(true));
    fixed["reviewReward"] = ToJson(db.GetReviewReward());
    fixed["ssShareReward"] = ToJson(db.GetSSShareReward());
    auto list = [](const std::vector<RewardDataBase::RewardParam>& l) {
      engine::StateDump::Json a = engine::StateDump::Json::array();
      for (const auto& r : l) a.push_back(ToJson(r, true));
      return a;
    };
    j["B"] = list(db.GetListB());
    j["A"] = list(db.GetListA());
    j["S"] = list(db.GetListS());
    return j;
  });
}

}  // namespace Common
