/*
 * Joins the authored app rows with the store identifiers from the settings and keeps them for
 * lookup by number or in asset order. Init has to run before the getters can find a row, and
 * `order` holds the sequence that the map, sorted by number, would lose.
 */
#include "economy/promo/MasterMorvelApp.h"

#include <string>

#include "economy/promo/MorvelAppStoreSettings.h"
#include "engine/core/Log.h"

namespace MasterData {

void MasterMorvelApp::Init() {
  dict.clear();
  order.clear();
  auto loaded = loadDataAsset<EntityMorvelApp>();
  if (auto* err = std::get_if<std::string>(&loaded)) {
    engine::Log::error("アプリのマスターデータを読めません：" + *err);
    return;
  }
  const auto& settings = MorvelAppStoreSettings::Current();
  for (auto& param : std::get<EntityMorvelApp>(loaded).ParamList) {
    if (dict.contains(param.no)) {
      engine::Log::error("アプリ番号が重複しています：" + std::to_string(param.no));
      return;
    }
    if (auto ids = settings.ids.find(param.no); ids != settings.ids.end()) {
      param.appStoreID = ids->second.appStoreID;
      param.bundleID = ids->second.bundleID;
    }
    if (!param.iconPath.empty()) param.iconImage = engine::ui::Sprite::load(param.iconPath);
    order.push_back(param.no);
    dict.emplace(param.no, std::move(param));
  }
}

const MasterMorvelApp::Param* MasterMorvelApp::GetParam(std::uint16_t no) const {
  auto it = dict.find(no);
  return it == dict.end() ? nullptr : &it->second;
}

// The pointers lead into `dict`, so the next Init, which clears it, leaves them dangling.
std::vector<const MasterMorvelApp::Param*> MasterMorvelApp::GetParams() const {
  std::vector<const Param*> out;
  for (auto no : order) out.push_back(&dict.at(no));
  return out;
}

}  // namespace MasterData
