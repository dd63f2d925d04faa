#pragma once

namespace HomeScene {

// The script command `open egg-transfer`: the home opens the egg transfer screen as the item box's hidden
// button does, for runs that do not go through the box.
class EggTransferOpenCommand {
 public:
  static void Register();
};

}  // namespace HomeScene
