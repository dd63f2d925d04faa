#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/scene/SingletonComponent.h"
#include "simulation/data/PenguinDnaElementAsset.h"

namespace Common {

// The genome presets of reward eggs, one per Type, placed in the home scene.
class RewardPenDnaBase : public CommonMorvel::SingletonComponent<RewardPenDnaBase> {
 public:
  enum class Type : std::int32_t { None = -1, Normal_RareB = 0, Normal_RareA = 1, Normal_RareS = 2 };
  static constexpr int TypeCount = 3;
  enum class EggColorType : std::int32_t { Normal = 0, Rare = 1, Event = 2 };

  // Indexed by Type; set in the scene.
  std::vector<HomeScene::PenguinDnaElementAsset> dnaAssets;

  // A copy of the preset of that type (changes to it never reach the preset); nothing, with an error line,
  // for None, a type without a preset, or when no scene carries the presets.
  static std::optional<HomeScene::PenguinDnaElementAsset> CreateDnaElementAsset(Type type);
  static EggColorType GetEggColorType(Type type);

  static const char* Name(Type type);
  // The asset of each type's preset, such as "Data/Penguin/RewardPenDna_Normal_RareB".
  static std::string AssetPath(Type type);
};

}  // namespace Common
