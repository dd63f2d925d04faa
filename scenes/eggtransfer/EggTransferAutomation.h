#pragma once

namespace EggTransferScene {

// The egg transfer scene's builder, its dump member "eggTransfer", the clipboard's dump member
// "clipboard" and the script command `clipboard TEXT` (the rest of the line; alone, it empties it).
class EggTransferAutomation {
 public:
  static void Register();
};

}  // namespace EggTransferScene
