#pragma once

namespace HomeScene {

// The level of one penguin and the growth form (a PooledObjType value) in which it was last placed.
struct PenguinLvData {
  int penId = 0;
  int lv = 1;
  int penType = 0;

  PenguinLvData(int penId_, int lv_, int penType_) : penId(penId_), lv(lv_), penType(penType_) {}
  friend bool operator==(const PenguinLvData&, const PenguinLvData&) = default;
};

}  // namespace HomeScene
