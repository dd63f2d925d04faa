#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace CommonMorvel {

// The game's sound effects: the data asset at "Sounds/Effect/SeDefine", a list in SE order.
class SoundSeDefine {
 public:
  enum class SE {
    None = -1,
    Puri01 = 0,
    Puri02 = 1,
    Puri03 = 2,
    KirariNormal = 3,
    KirariSmall = 4,
    Pin = 5,
    PonConfirm = 6,
    PonCancel = 7,
    Kin = 8,
    Paku = 9,
    ShanShan = 10,
  };

  struct SoundEffect {
    SE se = SE::None;
    std::shared_ptr<const engine::AudioClip> clip;  // null when the clip is missing: it plays silence
    float volume = 1;                               // 0 to 1
  };

  static constexpr const char* ResourceFolder = "Sounds/Effect/";
  static constexpr const char* AssetName = "SeDefine";

  std::vector<SoundEffect> soundEffects;

  // Reads the asset (YAML: soundEffects: [{se: Pin, clip: Sounds/Effect/Pin, volume: 0.8}, ...]) and loads
  // its clips. A file that cannot be read or parsed gives an error line and an empty list.
  static SoundSeDefine Load(const std::string& resourcePath = std::string(ResourceFolder) + AssetName);

  static std::string Name(SE se);
  static std::optional<SE> Parse(const std::string& name);
};

using SE = SoundSeDefine::SE;
using SoundEffect = SoundSeDefine::SoundEffect;

}  // namespace CommonMorvel
