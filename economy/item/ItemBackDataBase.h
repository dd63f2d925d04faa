#pragma once
#include <string>
#include <vector>

#include "economy/item/ItemParam.h"
#include "engine/ui/Sprite.h"
#include "framework/scene/SingletonComponent.h"

namespace Common {

// The background picture of an item's button in the item box and the shop, by item kind.
class ItemBackDataBase : public CommonMorvel::SingletonComponent<ItemBackDataBase> {
 public:
  // Picture resource paths indexed by the value of ItemType.
  std::vector<std::string> spriteList;

  // An empty sprite for a kind without an entry.
  engine::ui::Sprite GetButtonSprite(ItemType type) const;
};

}  // namespace Common
