/*
 * Loads one sprite for each path into the slot of the same index and picks sprites by egg colour
 * or coin type. LoadSprites has to run before the getters can return a loaded picture.
 */
#include "economy/reward/RewardImageBase.h"

#include "engine/core/Log.h"

namespace Common {

void RewardImageBase::LoadSprites() {
  for (std::size_t i = 0; i < SpritePaths.size(); ++i) {
    spriteList[i] = engine::ui::Sprite::load(SpritePaths[i]);
    // A failed load is logged and its slot stays invalid, while the remaining pictures still load.
    if (!spriteList[i].valid()) engine::Log::error(std::string("報酬画像がありません：") + SpritePaths[i]);
  }
}

const engine::ui::Sprite& RewardImageBase::GetEggSprite(RewardPenDnaBase::EggColorType eggColorType) const {
  switch (eggColorType) {
    case RewardPenDnaBase::EggColorType::Rare: return Get(Type::RareEgg);
    case RewardPenDnaBase::EggColorType::Normal: return Get(Type::NormalEgg);
    default: break;
  }
  engine::Log::error("報酬画像取得エラー");
  return Get(Type::NormalEgg);
}

const engine::ui::Sprite& RewardImageBase::GetCoinSprite(MoneyManager::CoinType coinType) const {
  switch (coinType) {
    case MoneyManager::CoinType::Rare: return Get(Type::RareCoin);
    case MoneyManager::CoinType::Normal: return Get(Type::NormalCoin);
    default: break;
  }
  // A coin type without a case above is logged and shown as the normal coin, so callers still get
  // a reference.
  engine::Log::error("報酬画像取得エラー");
  return Get(Type::NormalCoin);
}

}  // namespace Common
