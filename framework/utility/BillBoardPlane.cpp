#include "framework/utility/BillBoardPlane.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace CommonMorvel {

void BillBoardPlane::Start() { engine::Log::warning("非推奨。なるべくQuadオブジェクトを使う。"); }

void BillBoardPlane::OnEnable() { routine_ = startRoutine(corBillboard()); }

void BillBoardPlane::OnDisable() { routine_.stop(); }

engine::Routine BillBoardPlane::corBillboard() {
  while (true) {
    faceCamera();
    co_await engine::seconds(IntervalSec);
  }
}

void BillBoardPlane::faceCamera() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  transform().lookAt(cam->transform().position());
  // lookAt points +z at the camera; a quarter turn about x brings the plane's +y face round to it.
  transform().setLocalRotation(transform().localRotation() * engine::math::angleAxis(90, {1, 0, 0}));
}

}  // namespace CommonMorvel
