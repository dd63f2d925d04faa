#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace SDKManagerBrellix {

// Tells its owner when other interface elements come to cover its object and when they go: a pointer at
// the object's centre hits `defaultUIOverlap` elements while nothing covers it.
class UIOverlapChecker : public engine::Component {
 public:
  int defaultUIOverlap = 1;
  float checkDelayOnEnable = 0.2f;
  float checkInterval = 0.2f;
  std::function<void()> cbClear;
  std::function<void()> cbOverlap;

  bool IsClear() const { return isClear; }
  int CurrUIOverlap() const { return currUIOverlap; }
  // How many interface elements taking touches lie under the object's centre now.
  int CountUIOverlap() const;
  // The interface elements taking touches under a screen point, across every canvas.
  static int CountUIAt(engine::Vec2 screen);

  void OnEnable() override;

 private:
  engine::Routine corCheck();

  int currUIOverlap = 0;
  int prevUIOverlap = 0;
  bool isClear = true;
  engine::RoutineHandle checkRoutine;
};

}  // namespace SDKManagerBrellix
