#pragma once
#include <cstdint>

namespace ItemSlotScene {

// One owned item as saved: what it is (its catalogue number), its own id, whether it stands in the world,
// where and how it is turned, and who wears it. The members keep the order of the saved text.
struct ItemData {
  std::int32_t No = -1;
  std::int32_t Id = -1;
  std::int32_t State = -1;
  float px = 0;
  float py = 0;
  float pz = 0;
  float yRot = 0;
  std::int32_t penId = -1;
  std::int32_t useCount = 0;

  friend bool operator==(const ItemData&, const ItemData&) = default;
};

}  // namespace ItemSlotScene
