/*
 * Answers requests for unit identifiers from a table that is read once, on the first request, and
 * kept until the program ends. The table starts with the built-in values and the settings file
 * replaces those it gives correctly, so each lookup has an answer even when the file is absent or
 * unreadable.
 */
#include "ads/BrellixIdDefine.h"

#include <yaml-cpp/yaml.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

namespace Common {

namespace {

constexpr const char* kIdSettingsPath = "Settings/BrellixIdDefine";

struct UnitIds {
  // The keys serve three ends: they are looked up in the settings file, named in error messages
  // and used by the getters below, so a renamed key must change in each.
  std::map<std::string, std::string> ids = {
      {"movieRewardIOS", "5fa1c0de7e2b94d3a6c81f20"}, {"movieRewardAndroid", "8b3e6d14c0f9a27e51d4b6c3"},
      {"bannerIOS", "c47a0e9b2d61f8a3e5b0d7c2"},      {"bannerAndroid", "1d9f4b7e3a08c6e2f5a1b3d9"},
      {"nativeIOS", "e2b6f0a94c7d1e83b5a9c0f4"},      {"nativeAndroid", "73c1a5e8f2d0b9c46e7a1f3b"}};
};

UnitIds readUnitIds() {
  UnitIds out;
  auto text = engine::Assets::readText(kIdSettingsPath, {".yaml", ".yml"});
  if (!text) {
    engine::Log::warning(std::string("広告ユニットIDの設定がありません: ") + kIdSettingsPath);
    return out;
  }
  try {
    YAML::Node root = YAML::Load(*text);
    for (auto& [key, id] : out.ids) {
      // Indexing a node that is not a map can throw, so the kind is tested first. A missing key or
      // a value that is not a scalar ends as an empty text, which IsUnitId refuses, and the
      // built-in value stays.
      const YAML::Node n = root.IsMap() ? root[key] : YAML::Node();
      const std::string read = n && n.IsScalar() ? n.as<std::string>() : std::string();
      if (BrellixIdDefine::IsUnitId(read)) {
        id = read;
      } else {
        engine::Log::error("広告ユニットIDが不正です: " + key + " \"" + read + "\"");
      }
    }
  } catch (const YAML::Exception& e) {
    engine::Log::error(std::string("広告ユニットIDの設定が読めません: ") + e.what());
  }
  return out;
}

const std::string& unitId(const std::string& key) {
  // A function-local static is initialised once, even with several threads, so later edits to the
  // file have no effect until a restart. The references handed out stay valid because the table is
  // not changed afterwards.
  static const UnitIds ids = readUnitIds();
  return ids.ids.at(key);
}

}  // namespace

bool BrellixIdDefine::IsUnitId(const std::string& id) {
  return id.size() == 24 && id.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

const std::string& BrellixIdDefine::MovieRewardIOS() { return unitId("movieRewardIOS"); }
const std::string& BrellixIdDefine::MovieRewardAndroid() { return unitId("movieRewardAndroid"); }
const std::string& BrellixIdDefine::BannerIOS() { return unitId("bannerIOS"); }
const std::string& BrellixIdDefine::BannerAndroid() { return unitId("bannerAndroid"); }
const std::string& BrellixIdDefine::NativeIOS() { return unitId("nativeIOS"); }
const std::string& BrellixIdDefine::NativeAndroid() { return unitId("nativeAndroid"); }

}  // namespace Common
