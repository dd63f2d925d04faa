#pragma once
// The master table of the apps we recommend, keyed by app number, in the order of the asset.
#include <cstdint>
#include <map>
#include <vector>

#include "economy/promo/EntityMorvelApp.h"
#include "economy/promo/MasterDataBase.h"

namespace MasterData {

class MasterMorvelApp : public MasterDataBase<MasterMorvelApp> {
 public:
  using Param = EntityMorvelApp::Param;

  std::map<std::uint16_t, Param> dict;

  // Reads the asset again: every row under its number, with its store identifiers from the settings and
  // its icon. A second row with a number already taken stops the reading there (an error line).
  void Init();
  // The row of an app, or null for an unknown number.
  const Param* GetParam(std::uint16_t no) const;
  // Every row, in the order of the asset.
  std::vector<const Param*> GetParams() const;

 private:
  std::vector<std::uint16_t> order;
};

}  // namespace MasterData
