/*
 * Uses the item kind's value as an index into `spriteList`, checking both bounds before loading.
 */
#include "economy/item/ItemBackDataBase.h"

namespace Common {

engine::ui::Sprite ItemBackDataBase::GetButtonSprite(ItemType type) const {
  const auto i = static_cast<std::size_t>(type);
  if (static_cast<int>(type) < 0 || i >= spriteList.size()) return {};
  return engine::ui::Sprite::load(spriteList[i]);
}

}  // namespace Common
