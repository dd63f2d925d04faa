#pragma once
// The authored catalogue and name table as YAML under the asset folder:
//
//   itemParams_normal:              one of ItemDataBase::ListNames; lists may be left out
//     - no: 1
//       name: Bench                 the working name (the display name comes from the name table)
//       isRelease: true
//       isSell: true
//       sortNo: 10
//       type: Furniture             Hat | Furniture | Carpet | BackGround
//       coinType: Normal            None | Normal | Rare | Event
//       coin: 300
//       itemTemplate: ItemBench     a registered template object
//       sprite: Sprites/Item/Bench
//       rare: Normal                Normal | Star1 | Star2 | Star3 (optional)
//       canUseCount: -1             optional, with isLimitUseCount
//       isLimitSell: true           optional, with beginDate and limitDate as "YYYY-MM-DDTHH:MM"
//
// and the names as a list of `{no: 1, names: [Japanese, Chinese, English]}`.
#include <array>
#include <string>
#include <vector>

#include "economy/item/ItemDataBase.h"
#include "economy/item/ItemNameTable.h"

namespace Common {

struct ItemCatalogueFile {
  static constexpr const char* CataloguePath = "Data/Item/ItemDataBase";
  static constexpr const char* NameTablePath = "Data/Item/ItemNameTable";

  using Lists = std::array<std::vector<ItemParam>, ItemDataBase::ListCount>;

  // The records of a catalogue text; a record that does not read is left out and named in `errors`, a text
  // that does not read gives no records and one error.
  // `isJson`: the text is the build's JSON of the file rather than the YAML itself.
  static Lists ParseCatalogue(const std::string& text, const std::string& source, std::vector<std::string>& errors,
                              bool isJson = false);
  static std::vector<ItemNameTable::NameUnit> ParseNames(const std::string& text, const std::string& source,
                                                         std::vector<std::string>& errors, bool isJson = false);

  // Reads the shipped files into the components (the build's JSON of them when it is up to date); every
  // problem is logged as an error line naming the file.
  static void Load(ItemDataBase& dataBase, ItemNameTable& nameTable);
};

}  // namespace Common
