/*
 * Turns the effect list asset into a vector in which an effect's position is its number, with one
 * name table serving both directions between names and SE values. Load reads the text, parses it,
 * then builds the entries one by one. Trouble with the file as a whole gives an empty list, while
 * trouble inside an entry costs only the fields not yet read.
 */
#include "framework/sound/SoundSeDefine.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <array>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

namespace CommonMorvel {

namespace {
// A name's index is its SE value, so this order must match the enum: index 5 holds "Pin" and
// SE::Pin is 5.
constexpr std::array<const char*, 11> kNames = {"Puri01",      "Puri02", "Puri03",     "KirariNormal",
                                                "KirariSmall", "Pin",    "PonConfirm", "PonCancel",
                                                "Kin",         "Paku",   "ShanShan"};
}

std::string SoundSeDefine::Name(SE se) {
  int i = static_cast<int>(se);
  if (i >= 0 && i < static_cast<int>(kNames.size())) return kNames[static_cast<std::size_t>(i)];
  return "None";
}

// "None" has no slot in the table and is tested apart; an empty result therefore means an unknown
// name, not SE::None.
std::optional<SoundSeDefine::SE> SoundSeDefine::Parse(const std::string& name) {
  if (name == "None") return SE::None;
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) return static_cast<SE>(i);
  return std::nullopt;
}

SoundSeDefine SoundSeDefine::Load(const std::string& resourcePath) {
  SoundSeDefine def;
  auto text = engine::Assets::readText(resourcePath, {".yaml", ".yml"});
  if (!text) {
    engine::Log::error("SE定義を読み込めません: " + resourcePath);
    return def;
  }
  YAML::Node root;
  try {
    root = YAML::Load(*text);
  } catch (const YAML::Exception& e) {
    engine::Log::error("SE定義を読み込めません: " + resourcePath + ": " + e.what());
    return def;
  }
  // Looking up a key in a scalar root would throw, and this line stands outside the try blocks, so
  // the map test must come first.
  const YAML::Node list = root.IsMap() ? root["soundEffects"] : YAML::Node();
  if (!list || !list.IsSequence()) {
    engine::Log::error("SE定義に soundEffects の一覧がありません: " + resourcePath);
    return def;
  }
  for (std::size_t k = 0; k < list.size(); ++k) {
    const YAML::Node& entry = list[k];
    const std::string where = resourcePath + " の " + std::to_string(k) + " 番目";
    SoundEffect e;
    try {
      const std::string name = entry["se"] ? entry["se"].as<std::string>() : "";
      if (auto se = Parse(name)) {
        e.se = *se;
      } else {
        engine::Log::error(where + ": 不明なSE \"" + name + "\"");
      }
      // The list is read by position: an entry out of SE order still plays at its place, but is worth a line.
      if (e.se != SE::None && static_cast<std::size_t>(e.se) != k)
        engine::Log::warning(where + " は " + Name(e.se) + " です (SEの順番と違います)");
      float volume = entry["volume"] ? entry["volume"].as<float>() : 1.0f;
      if (volume < 0 || volume > 1)
        engine::Log::warning(where + ": 音量 " + std::to_string(volume) + " を0から1に収めます");
      e.volume = std::clamp(volume, 0.0f, 1.0f);
      if (entry["clip"])
        e.clip = engine::Audio::instance().loadClip(entry["clip"].as<std::string>());
      else
        engine::Log::error(where + ": clip がありません");
    } catch (const YAML::Exception& ex) {
      engine::Log::error(where + " を読めません: " + ex.what());
    }
    // Added even when reading failed: SoundManager picks effects by position, so dropping entry 3
    // would make SE 3 play the sound of entry 4.
    def.soundEffects.push_back(std::move(e));
  }
  return def;
}

}  // namespace CommonMorvel
