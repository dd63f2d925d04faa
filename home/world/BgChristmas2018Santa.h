#pragma once
// The sleigh's track on the festive timeline: when the sleigh sets off its bells ring once.
#include "engine/core/Component.h"

namespace Background {

class BgChristmas2018Santa : public engine::Component {
 public:
  static constexpr double BellSeconds = 3.58;

  void SetTime(double time);
  void OnControlTimeStart();
  void OnControlTimeStop();

 private:
  engine::Routine corBells();
};

}  // namespace Background
