/*
 * Turns a reward egg's type into its genome preset, its egg colour and its asset path. The enum's
 * value doubles as the index into the preset list set in the scene, so the order of that list must
 * follow the enum.
 */
#include "simulation/reward/RewardPenDnaBase.h"

#include "engine/core/Log.h"

namespace Common {

std::optional<HomeScene::PenguinDnaElementAsset> RewardPenDnaBase::CreateDnaElementAsset(Type type) {
  int index = static_cast<int>(type);
  // None is -1, so it fails here, before the scene object is looked up.
  if (index < 0 || index >= TypeCount) {
    engine::Log::error(std::string("卵の遺伝子プリセットの種類が正しくありません：") + std::to_string(index));
    return std::nullopt;
  }
  RewardPenDnaBase* base = Instance();
  if (!base) return std::nullopt;  // Instance() has said that no scene carries the presets
  // A list shorter than the enum stops here: with two presets, Normal_RareS (2) gives nothing
  // instead of reading past the end.
  if (index >= static_cast<int>(base->dnaAssets.size())) {
    engine::Log::error(std::string("卵の遺伝子プリセットがありません：") + Name(type));
    return std::nullopt;
  }
  return base->dnaAssets[static_cast<std::size_t>(index)];
}

RewardPenDnaBase::EggColorType RewardPenDnaBase::GetEggColorType(Type type) {
  switch (type) {
    case Type::Normal_RareB:
    case Type::Normal_RareA: return EggColorType::Normal;
    case Type::Normal_RareS: return EggColorType::Rare;
    case Type::None: break;
  }
  engine::Log::warning(std::string("卵の色がない種類です：") + Name(type));
  return EggColorType::Normal;
}

const char* RewardPenDnaBase::Name(Type type) {
  switch (type) {
    case Type::None: return "None";
    case Type::Normal_RareB: return "Normal_RareB";
    case Type::Normal_RareA: return "Normal_RareA";
    case Type::Normal_RareS: return "Normal_RareS";
  }
  return "Unknown";
}

std::string RewardPenDnaBase::AssetPath(Type type) { return std::string("Data/Penguin/RewardPenDna_") + Name(type); }

}  // namespace Common
