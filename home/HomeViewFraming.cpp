/*
 * Samples the field's edge from the home camera's position, finds its widest point and turns that
 * into the vertical angle that fits the window. LateUpdate applies the angle again only when the
 * aspect changes.
 */
#include "home/HomeViewFraming.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Camera.h"
#include "home/HomeCameraBehavior.h"

namespace HomeScene {

float HomeViewFraming::FieldOfViewFor(float aspect) {
  // Written as a negation so that NaN takes the base angle too, like zero.
  if (!(aspect > 0)) return BaseFieldOfView;
  const float pitch = HomeCameraBehavior::ViewPitch * std::numbers::pi_v<float> / 180;
  const engine::Vec3 eye = HomeCameraBehavior::HomeViewPosition;
  const engine::Vec3 forward{0, -std::sin(pitch), std::cos(pitch)};
  // The widest point of the field's edge as the camera sees it: its sideways offset over its depth.
  float widest = 0;
  constexpr int kSteps = 360;
  for (int i = 0; i < kSteps; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSteps;
    const engine::Vec3 p{FramedRadius * std::cos(a), 0, FramedRadius * std::sin(a)};
    const engine::Vec3 d = p - eye;
    const float depth = d.x * forward.x + d.y * forward.y + d.z * forward.z;
    if (depth > 0) widest = std::max(widest, std::abs(d.x) / depth);
  }
  // Dividing by the aspect turns the sideways tangent into a vertical one: widest 0.5 at aspect
  // 0.5 gives 45 degrees, so 90 in full.
  const float halfVertical = std::atan(widest / aspect);
  return std::max(BaseFieldOfView, 2 * halfVertical * 180 / std::numbers::pi_v<float>);
}

void HomeViewFraming::LateUpdate() {
  auto* camera = getComponent<engine::Camera>();
  if (!camera) return;
  const float aspect = camera->aspect();
  // The initial -1 matches no real aspect, so the first frame sets the angle.
  if (aspect == aspect_) return;
  aspect_ = aspect;
  camera->setFieldOfView(FieldOfViewFor(aspect));
}

}  // namespace HomeScene
