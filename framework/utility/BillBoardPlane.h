#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace CommonMorvel {

// Turns a flat plane (its picture faces +y) towards the main camera every two seconds while shown.
// Kept for old content; upright quads with BillBoardQuad are preferred.
class BillBoardPlane : public engine::Component {
 public:
  static constexpr float IntervalSec = 2.0f;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine corBillboard();
  void faceCamera();
  engine::RoutineHandle routine_;
};

}  // namespace CommonMorvel
