/*
 * Keeps five reward sprites in an array whose index is the numeric value of Type, filled from a
 * path array in the same order.
 */
#pragma once
// The pictures of coin and egg rewards, placed in the present scene.
#include <array>
#include <cstdint>

#include "economy/money/MoneyManager.h"
#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"
#include "simulation/reward/RewardPenDnaBase.h"

namespace Common {

class RewardImageBase : public engine::Component {
 public:
  // The values are array indexes: inserting or reordering one means changing SpritePaths and the
  // array sizes with it. RareEgg is 3, so it reads the fourth path.
  enum class Type : std::int32_t { NormalCoin = 0, RareCoin = 1, NormalEgg = 2, RareEgg = 3, EventCoin = 4 };
  static constexpr std::array<const char*, 5> SpritePaths = {
      "Sprites/Present/RewardNormalCoin", "Sprites/Present/RewardRareCoin", "Sprites/Present/RewardNormalEgg",
      "Sprites/Present/RewardRareEgg", "Sprites/Present/RewardEventCoin"};

  // Indexed by Type.
  std::array<engine::ui::Sprite, 5> spriteList;

  void LoadSprites();
  // There is no range check, so the argument must be one of the named values. The reference lasts
  // as long as this component.
  const engine::ui::Sprite& Get(Type type) const { return spriteList[static_cast<std::size_t>(type)]; }
  const engine::ui::Sprite& GetEggSprite(RewardPenDnaBase::EggColorType eggColorType) const;
  const engine::ui::Sprite& GetCoinSprite(MoneyManager::CoinType coinType) const;
};

}  // namespace Common
