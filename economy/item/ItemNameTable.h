#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/scene/SingletonComponent.h"

namespace Common {

// The catalogue items' display names in the three languages, by item number.
class ItemNameTable : public CommonMorvel::SingletonComponent<ItemNameTable> {
 public:
  struct NameUnit {
    int no = -1;
    // Indexed by the display language: 0 Japanese, 1 Chinese, 2 English.
    std::vector<std::string> names;
  };

  static constexpr const char* ErrorName = "Error";

  // Authored.
  std::vector<NameUnit> nameUnits;

  // A later unit with the same number replaces an earlier one.
  void Init();
  // The name in the current display language; "Error" (with an error line) for a number without a unit.
  std::string GetName(int no) const;
  // The name in one language, for the checks of the authored data.
  std::string GetName(int no, int language) const;
  bool HasName(int no) const { return dictUnits.contains(no); }

 private:
  std::unordered_map<int, NameUnit> dictUnits;
};

}  // namespace Common
