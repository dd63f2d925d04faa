#pragma once
// Grants one reward and shows it under "GET!!!": coins and items at once, eggs recorded in the saved
// colony at once too (a kill while the dialog shows loses nothing); only the eggs' appearance waits for
// the dialog to close.
#include <functional>
#include <string>

#include "economy/reward/RewardDataBase.h"
#include "engine/ui/Sprite.h"

namespace Common {
class ImageDialog;
}

namespace HomeScene {

class Population;

class RewardGranter {
 public:
  static constexpr const char* Title = "GET!!!";

  // The line under the picture: "x{0}" for coins, the egg's name (and "x{0}" above one egg) for eggs, the
  // item's name for an item; "error" for anything else.
  static std::string Text(const Common::RewardDataBase::RewardParam& param);

  // `onClosed` runs when the dialog has closed (at once when there is no dialog).
  static void Grant(const Common::RewardDataBase::RewardParam& param, const engine::ui::Sprite& sprite, float delay,
                    Population* population, Common::ImageDialog* dialog, std::function<void()> onClosed);
};

}  // namespace HomeScene
