#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/sound/SoundBgmDefine.h"
#include "framework/sound/SoundSeDefine.h"
#include "framework/sound/SoundSeUnit.h"
#include "framework/sound/SoundUnit.h"

namespace CommonMorvel {

// Plays the game's sound effects and its one music track. Lives for the whole run on its own object
// "SoundManager", which survives scene changes.
class SoundManager : public engine::Component {
 public:
  static constexpr int SeUnitCount = 16;

  // Made on first use: the object, its children "BgmUnits" and "SeUnits", the effect players.
  static SoundManager& Instance();
  static bool HasInstance();

  void PlaySe(SE se);
  // Plays "Sounds/Bgms/" + resourceName on the music player, replacing what plays; a name without a clip
  // stops the music and plays nothing.
  void PlayBgm(const std::string& resourceName, bool isRepeat, float volume);

  bool IsFixSe() const { return isFixSe; }
  const std::vector<SoundEffect>& SoundEffects() const { return soundEffects; }
  // The effect players, most recently started first in the shared set.
  std::vector<SoundSeUnit*> SeUnits() const;
  SoundUnit* BgmUnit() const { return bgmUnit.get(); }

 private:
  void setup();

  engine::Ref<engine::SceneObject> bgmUnitsObj;
  engine::Ref<engine::SceneObject> seUnitsObj;
  engine::Ref<SoundUnit> bgmUnit;
  std::vector<SoundEffect> soundEffects;
  bool isFixSe = false;
  std::vector<engine::Ref<SoundSeUnit>> seUnits;
};

}  // namespace CommonMorvel
