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

  int BellCount() const { return bellCount; }

 private:
  engine::Routine corBells();
  int bellCount = 0;
};

}  // namespace Background
