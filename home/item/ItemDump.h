#pragma once

namespace ItemSlotScene {

// The state dump's "catalogue" (the released items in shop order) and "items" (the owned items as held).
struct ItemDump {
  static void Register();
};

}  // namespace ItemSlotScene
