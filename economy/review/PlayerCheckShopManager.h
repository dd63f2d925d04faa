#pragma once
#include "framework/scene/SingletonBase.h"

namespace Common {

// Whether the player has ever opened the item shop (the shop button's attention mark shows until then).
class PlayerCheckShopManager : public CommonMorvel::SingletonBase<PlayerCheckShopManager> {
 public:
  bool IsPlayerChecked() const;
  void SavePlayerChecked(bool isChecked);
};

}  // namespace Common
