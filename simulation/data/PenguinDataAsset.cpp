/*
 * Turns a YAML asset into a record template. Load fetches the text and hands it to Parse, which
 * copies the given fields over a default record and turns YAML exceptions into a logged error and
 * nullopt.
 */
#include "simulation/data/PenguinDataAsset.h"

#include <yaml-cpp/yaml.h>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

namespace HomeScene {

std::optional<PenguinDataAsset> PenguinDataAsset::Load(const std::string& resourcePath) {
  auto text = engine::Assets::readText(resourcePath);
  if (!text) return std::nullopt;  // the asset service has named the missing file
  return Parse(*text, resourcePath);
}

std::optional<PenguinDataAsset> PenguinDataAsset::Parse(const std::string& yamlText, const std::string& where) {
  try {
    YAML::Node root = YAML::Load(yamlText);
    YAML::Node data = root["data"];
    if (!data || !data.IsMap()) {
      engine::Log::error("ペンギンデータのアセットに data がありません：" + where);
      return std::nullopt;
    }
    PenguinDataAsset asset;
    auto& d = asset.data;
    // A key that is absent gives a false node and is skipped; a value that does not convert throws
    // and rejects the whole template. Genome, times and relations are not read from the asset.
    if (data["Id"]) d.Id = data["Id"].as<int>();
    if (data["Name"]) d.Name = data["Name"].as<std::string>();
    if (data["IsMale"]) d.IsMale = data["IsMale"].as<bool>();
    if (data["MotherName"]) d.MotherName = data["MotherName"].as<std::string>();
    if (data["FatherName"]) d.FatherName = data["FatherName"].as<std::string>();
    return asset;
  } catch (const YAML::Exception& e) {
    engine::Log::error("ペンギンデータのアセットを読めません：" + where + "：" + e.what());
    return std::nullopt;
  }
}

}  // namespace HomeScene
