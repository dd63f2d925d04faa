#pragma once
#include <string>

#include "engine/core/Component.h"
#include "simulation/deadpen/DeadPen.h"

namespace HomeScene {

// Makes ghosts: a copy of the ghost template for each death; ghosts are not pooled.
class DeadPenManager : public engine::Component {
 public:
  // Name of the registered ghost template (a DeadPen on the DeadPen physics layer).
  std::string deadPenTemplate = "DeadPen";
  DeadPen::RisedCallback cbRised;

  void Init(DeadPen::RisedCallback cbRised_) { cbRised = std::move(cbRised_); }
  // A ghost that only fades (hunger).
  DeadPen* CreateDeadPen(const engine::Vec3& pos, PenguinDataPtr penguinData);
  // A ghost that hands the record to cbRised when it has faded (old age).
  DeadPen* CreateDeadPenReincarnation(const engine::Vec3& pos, PenguinDataPtr penguinData);

 private:
  DeadPen* create(const engine::Vec3& pos, PenguinDataPtr penguinData, DeadPen::RisedCallback cb);
};

}  // namespace HomeScene
