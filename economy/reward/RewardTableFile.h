#pragma once
// The authored reward tables as YAML under the asset folder:
//
//   fixed:                            the six fixed rewards, each a record
//     oneNormalEgg: {type: Egg, penDnaType: Normal_RareB, count: 1}
//   List_B:                           the ranked tables B, A and S, records in draw order
//     - {perRate: -1, type: Coin, coinType: Normal, count: 30}      the first perRate -1 is the filler
//     - {perRate: 10, type: Item, itemNo: 21}
//
// A record: type Coin | Egg | Item; coinType None | Normal | Rare | Event (coins); penDnaType
// Normal_RareB | Normal_RareA | Normal_RareS (eggs); count; itemNo (items; -1 otherwise); optional
// isRelease, isLimitRelease, beginDate and limitDate ("YYYY-MM-DDTHH:MM"), carried as authored.
#include <functional>
#include <string>
#include <vector>

#include "economy/reward/RewardDataBase.h"

namespace Common {

struct RewardTableFile {
  static constexpr const char* Path = "Data/Reward/RewardDataBase";

  // Fills the tables from a text; a record that does not read (or breaks a rule of its kind) is left out
  // and named in `errors`. `isReleasedItem` tells whether an item number names a released catalogue item.
  static void Parse(const std::string& text, const std::string& source, RewardDataBase& dataBase,
                    const std::function<bool(int)>& isReleasedItem, std::vector<std::string>& errors);
  // Reads the shipped file into the tables; every problem is an error line naming the file.
  static void Load(RewardDataBase& dataBase, const std::function<bool(int)>& isReleasedItem);
};

}  // namespace Common
