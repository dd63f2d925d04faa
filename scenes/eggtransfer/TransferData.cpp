#include "scenes/eggtransfer/TransferData.h"

#include <nlohmann/json.hpp>

namespace EggTransferScene {

std::string TransferData::PopulationData::ToJsonText() const {
  using Json = nlohmann::ordered_json;
  Json list = Json::array();
  for (const auto& p : PenguinDatas) {
    Json j = Json::object();
    j["Id"] = p.Id;
    j["Name"] = p.Name;
    j["DnaIntList"] = p.DnaIntList;
    j["LikePenId"] = p.LikePenId;
    j["HatePenId"] = p.HatePenId;
    j["IsMale"] = p.IsMale;
    j["PartnerId"] = p.PartnerId;
    list.push_back(std::move(j));
  }
  Json root = Json::object();
  root["PenguinDatas"] = std::move(list);
  // Names were cleaned when they entered the game; a byte that is not UTF-8 still must not stop an export.
  return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace EggTransferScene
