#pragma once

namespace HomeScene {

// The state dump's "placement" (the placement running now) and "placed" (the furniture and carpets on the
// field).
struct PlacementDump {
  static void Register();
};

}  // namespace HomeScene
