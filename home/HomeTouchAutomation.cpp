/*
 * Supplies automation with two functions: one turns a penguin's id into a screen point or a
 * message saying why there is none, the other describes the camera as JSON. Both look up their
 * objects on every call and keep nothing between calls.
 */
#include "home/HomeTouchAutomation.h"

#include <string>
#include <variant>

#include "engine/app/StateDump.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "framework/touch/TapTarget.h"
#include "framework/touch/TouchAutomation.h"
#include "home/HomeCameraBehavior.h"

namespace HomeScene {

namespace {
std::variant<engine::Vec2, std::string> penguinOnScreen(int id) {
  engine::SceneObject* pen = CommonMorvel::TapTarget::Find(id);
  if (!pen) return "no penguin " + std::to_string(id) + " on the field";
  // Checked before projecting, so that a missing camera is not reported as a penguin off the
  // screen.
  if (!engine::Camera::main()) return std::string("no camera shows the field");
  if (auto s = engine::Camera::mainScreenPoint(pen->transform().position())) return *s;
  return "penguin " + std::to_string(id) + " is not on the screen";
}

engine::StateDump::Json vec(const engine::Vec3& v) { return engine::StateDump::Json::array({v.x, v.y, v.z}); }

engine::StateDump::Json cameraState() {
  engine::StateDump::Json out = engine::StateDump::Json::object();
  auto* home = engine::World::current().findFirstActive<HomeCameraBehavior>();
  engine::Camera* camera = engine::Camera::main();
  // The home behaviour's own position comes first; the main camera's is used only without it, and
  // with neither the member is null.
  if (home) {
    out["position"] = vec(home->transform().position());
  } else if (camera) {
    out["position"] = vec(camera->transform().position());
  } else {
    out["position"] = nullptr;
  }
  // Without the home behaviour nothing can be focused, so the dump shows -1 and not zoomed.
  engine::SceneObject* focus = home ? home->FocusedObject() : nullptr;
  out["focus"] = focus ? CommonMorvel::TapTarget::IdOf(*focus) : -1;
  out["zoomed"] = home ? home->IsZoom() : false;
  // The vertical view in degrees: it widens in narrow windows so that the field fits their width.
  out["fieldOfView"] = camera ? engine::StateDump::Json(camera->fieldOfView()) : engine::StateDump::Json(nullptr);
  return out;
}
}  // namespace

void RegisterHomeTouchAutomation() {
  CommonMorvel::TouchAutomation::Register(penguinOnScreen);
  engine::StateDump::add("camera", cameraState);
}

}  // namespace HomeScene
