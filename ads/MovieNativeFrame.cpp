/*
 * Moves a shutter over the frame's content and reports where that content lies on the screen. The
 * closed position is taken once from where the shutter was built, and the open one lies a
 * shutter's height above it. Opening and closing share one routine that eases the shutter by the
 * world's clock. A new move, or hiding the frame, stops the move under way.
 */
#include "ads/MovieNativeFrame.h"

#include <cmath>

#include "ads/EnableChecker.h"
#include "ads/TransformExtensions.h"
#include "ads/UIOverlapChecker.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace SDKManagerBrellix {

namespace {
float frameRectHeight(const engine::ui::RectTransform& r) {
  const auto rect = r.rect();
  return rect.height > 0 ? rect.height : r.sizeDelta.y;
}
}  // namespace

// Inside the class the method's name hides the type of the same name, so the type is written with
// its namespace.
UIOverlapChecker* MovieNativeFrame::UIOverlapChecker() const { return getComponent<SDKManagerBrellix::UIOverlapChecker>(); }
EnableChecker* MovieNativeFrame::EnableChecker() const { return getComponent<SDKManagerBrellix::EnableChecker>(); }

void MovieNativeFrame::Start() {
  setup();
  // The debug button is for trying a frame out in the editor only.
  if (auto* b = dbgButton.get()) b->destroy();
  dbgButton.reset();
}

void MovieNativeFrame::setup() {
  // Runs once only: measuring again with the shutter part way up would take that place for the
  // closed one. Without a shutter the flag stays false, so a later call can still do it. A shutter
  // 300 high at y = 0 gets an open position of y = 300.
  if (isSetup) return;
  auto* shutter = shutterRectTran.get();
  if (!shutter) return;
  isSetup = true;
  const engine::Vec3 p = shutter->transform().localPosition();
  closePos = {p.x, p.y};
  openPos = closePos + engine::Vec2(0, frameRectHeight(*shutter));
}

engine::Vec2 MovieNativeFrame::ShutterPos() const {
  auto* shutter = shutterRectTran.get();
  if (!shutter) return closePos;
  const engine::Vec3 p = shutter->transform().localPosition();
  return {p.x, p.y};
}

void MovieNativeFrame::putShutter(engine::Vec2 p) {
  auto* shutter = shutterRectTran.get();
  if (!shutter) return;
  // Reads the present position first so that z is kept; only x and y are replaced.
  engine::Vec3 at = shutter->transform().localPosition();
  at.x = p.x;
  shutter->transform().setLocalPosition(at);
  TransformExtensions::SetLocalPositionY(shutter->transform(), p.y);
}

void MovieNativeFrame::Set(bool isOpen) {
  setup();
  putShutter(isOpen ? openPos : closePos);
}

float MovieNativeFrame::EasedY(float start, float distance, float t) {
  // u runs from -1 to 0 over the move. Half way, at 0.39 s, u is -0.5 and its fifth power
  // -0.03125, so a move of 300 has already covered about 290.6. The formula holds for t up to
  // MoveSeconds.
  const float u = t / MoveSeconds - 1;
  return start + distance * (u * u * u * u * u + 1);
}

engine::RoutineHandle MovieNativeFrame::moveTo(engine::Vec2 from, engine::Vec2 to) {
  setup();
  // The old move must end first, or two routines would set the same shutter. The new one begins at
  // the given end, wherever the shutter was.
  stopAllRoutines();
  putShutter(from);
  if (!isActiveAndEnabled()) {
    // A hidden frame runs no routines: its shutter stays closed.
    putShutter(closePos);
    return {};
  }
  return startRoutine(corMove(to));
}

engine::RoutineHandle MovieNativeFrame::OpenAsync() { return moveTo(closePos, openPos); }
engine::RoutineHandle MovieNativeFrame::CloseAsync() { return moveTo(openPos, closePos); }

engine::Routine MovieNativeFrame::corMove(engine::Vec2 target) {
  const engine::Vec2 start = ShutterPos();
  // With hardly any way to go the routine ends at once instead of spending the full time on it.
  if (std::abs(start.y - target.y) <= SnapDistance) {
    putShutter(target);
    co_return;
  }
  const float distance = target.y - start.y;
  const double began = engine::World::current().time().time;
  while (true) {
    const float t = static_cast<float>(engine::World::current().time().time - began);
    if (t >= MoveSeconds) break;
    putShutter({target.x, EasedY(start.y, distance, t)});
    co_await engine::nextFrame();
  }
  // The loop ends at the first frame past the time, usually not exactly on it, so the target is
  // set outright.
  putShutter(target);
}

void MovieNativeFrame::OnDisable() {
  stopAllRoutines();
  // Before the set-up closePos is still zero, and using it would shift a shutter that was built
  // elsewhere.
  if (isSetup) putShutter(closePos);
}

float MovieNativeFrame::GetCanvasScale() const {
  // Looked up on first use and again if the reference has gone empty; without a canvas the scale
  // is 1.
  if (!canvas) canvas = engine::Ref<engine::ui::Canvas>(getComponentInParent<engine::ui::Canvas>());
  auto* c = canvas.get();
  return c ? c->scaleFactor() : 1.0f;
}

engine::Vec2 MovieNativeFrame::GetContentSize() const {
  auto* content = contentRectTran.get();
  if (!content) return {0, 0};
  const auto rect = content->rect();
  return rect.width > 0 ? engine::Vec2(rect.width, rect.height) : content->sizeDelta;
}

engine::Vec2 MovieNativeFrame::GetContentCenter() const {
  auto* content = contentRectTran.get();
  engine::ui::Placement p;
  // Gives the origin when the content is gone or the interface has no placement for it, so a
  // caller cannot tell that from a real centre at (0, 0).
  if (!content || !engine::ui::UiSystem::current().placementOf(content->object(), p)) return {0, 0};
  return p.screenBounds().center();
}

}  // namespace SDKManagerBrellix
