#include "framework/utility/BillBoardQuad.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace CommonMorvel {

void BillBoardQuad::Start() { faceCamera(); }

void BillBoardQuad::Update() {
  // An interval below one would divide by zero: it then means every frame.
  const std::int64_t every = intervalFramCount > 0 ? intervalFramCount : 1;
  if (object().world().time().frameCount % every == 0) faceCamera();
}

void BillBoardQuad::faceCamera() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Vec3 target = cam->transform().position();
  if (isRestrictYRot) target.x = transform().position().x;
  transform().lookAt(target);
  // lookAt points +z at the camera; the quad's picture is on its -z side. The half turn is about the
  // quad's own up axis: about the world's, a camera above would see the picture tilted away from it.
  transform().rotate({0, 180, 0}, false);
}

}  // namespace CommonMorvel
