#pragma once
#include "engine/core/Component.h"

namespace CommonMorvel {

// Turns an upright quad (its picture faces -z) towards the main camera when it starts and then on every
// frame whose number is a multiple of intervalFramCount.
class BillBoardQuad : public engine::Component {
 public:
  bool isRestrictYRot = false;  // look at the camera as if it stood straight ahead in x
  int intervalFramCount = 60;

  void Start() override;
  void Update() override;

 private:
  void faceCamera();
};

}  // namespace CommonMorvel
