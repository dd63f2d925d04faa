/*
 * Maps an item type to a fixed English word, with "None" for a value outside the four kinds.
 */
#include "economy/item/ItemParam.h"

namespace Common {

const char* ItemTypeName(ItemType type) {
  switch (type) {
    case ItemType::Hat: return "Hat";
    case ItemType::Furniture: return "Furniture";
    case ItemType::Carpet: return "Carpet";
    case ItemType::BackGround: return "BackGround";
  }
  return "None";
}

}  // namespace Common
