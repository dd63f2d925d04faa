#pragma once
// Tweens of a scene object's transform, driven by game time.
//
//   tween::scaleTo(box, {0.6f, 0.6f, 1}, {.time = 0.1f, .ease = tween::Ease::EaseOutSine,
//                                         .onComplete = [&] { ... }});
//   tween::punchRotation(icon, {0, 0, 22}, {.time = 1.3f, .loop = tween::Loop::Loop});
//
// Positions are the parent's space (for an interface element: its anchored position) unless `world` is
// set; rotations are local Euler angles in degrees; scales are local. A tween begins after its delay,
// taking the object's value at that moment as its start, and its first step is the frame after the one
// that started it. One tween at a time drives each of position, rotation and scale: a tween that begins
// stops the one already driving the same channel (a stopped tween's completion is never called).
// A tween whose loop is None ends and calls its completion; a looping or ping-pong tween runs until
// stopped. A hidden object's tweens wait; a destroyed object's tweens end without completion.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"

namespace engine {
class SceneObject;
}

namespace engine::tween {

class Tweener;

struct Args {
  float time = 1.0f;   // seconds of one pass
  float delay = 0.0f;  // seconds before the tween begins
  Ease ease = Ease::Linear;
  Loop loop = Loop::None;
  bool world = false;  // move in world space (positions only)
  std::function<void()> onComplete = nullptr;
};

enum class Kind { MoveTo, MoveBy, ScaleTo, RotateTo, RotateBy, PunchRotation, PunchScale };

// A started tween; copyable. Stopping one that has ended is a no-op.
class Handle {
 public:
  Handle() = default;
  Handle(Ref<Tweener> owner, std::uint64_t id) : owner_(std::move(owner)), id_(id) {}
  bool running() const;
  void stop();

 private:
  Ref<Tweener> owner_;
  std::uint64_t id_ = 0;
};

// Per axis: a value, or nothing to keep the object's own value on that axis (targets) or 0 (amounts).
struct Axes {
  std::optional<float> x, y, z;
  Axes() = default;
  Axes(const Vec3& v) : x(v.x), y(v.y), z(v.z) {}
  Axes(std::optional<float> ax, std::optional<float> ay, std::optional<float> az) : x(ax), y(ay), z(az) {}
};

Handle start(SceneObject& target, Kind kind, const Axes& value, Args args);
inline Handle moveTo(SceneObject& o, const Axes& position, Args a = {}) { return start(o, Kind::MoveTo, position, std::move(a)); }
inline Handle moveBy(SceneObject& o, const Axes& amount, Args a = {}) { return start(o, Kind::MoveBy, amount, std::move(a)); }
inline Handle scaleTo(SceneObject& o, const Axes& scale, Args a = {}) { return start(o, Kind::ScaleTo, scale, std::move(a)); }
inline Handle rotateTo(SceneObject& o, const Axes& degrees, Args a = {}) { return start(o, Kind::RotateTo, degrees, std::move(a)); }
inline Handle rotateBy(SceneObject& o, const Axes& degrees, Args a = {}) { return start(o, Kind::RotateBy, degrees, std::move(a)); }
inline Handle punchRotation(SceneObject& o, const Axes& degrees, Args a = {}) { return start(o, Kind::PunchRotation, degrees, std::move(a)); }
inline Handle punchScale(SceneObject& o, const Axes& amount, Args a = {}) { return start(o, Kind::PunchScale, amount, std::move(a)); }
// Stops every tween of the object (no completions).
void stopAll(SceneObject& target);
std::size_t runningCount(const SceneObject& target);

// Parameter tables: the same tweens described by named values, with the completion sent as a message
// to a target object (see MessageReceiver).
using Value = std::variant<float, int, std::string, Ease, Loop, Vec3, Ref<SceneObject>, std::function<void()>>;
using Table = std::map<std::string, Value>;

namespace key {
inline constexpr const char* x = "x";
inline constexpr const char* y = "y";
inline constexpr const char* z = "z";
inline constexpr const char* time = "time";
inline constexpr const char* delay = "delay";
inline constexpr const char* easeType = "easetype";
inline constexpr const char* onCompleteTarget = "oncompletetarget";
inline constexpr const char* onComplete = "oncomplete";
inline constexpr const char* onCompleteParams = "oncompleteparams";
inline constexpr const char* loopType = "looptype";
}  // namespace key

// A component that takes completion messages by method name (with the table's completion parameter).
// Returns whether it knew the method.
class MessageReceiver {
 public:
  virtual ~MessageReceiver() = default;
  virtual bool receiveMessage(const std::string& method, const Value& parameter) = 0;
};

// Starts a tween from a table. "oncomplete" is a function, or a method name sent to the components of
// "oncompletetarget" (default: the tweened object) with "oncompleteparams". A value of the wrong type
// for its name is ignored with a warning.
Handle start(SceneObject& target, Kind kind, const Table& table);
// The operations by table, for code that keeps tweens as data (operation and table pairs).
namespace table {
inline Handle moveTo(SceneObject& o, const Table& t) { return start(o, Kind::MoveTo, t); }
inline Handle moveBy(SceneObject& o, const Table& t) { return start(o, Kind::MoveBy, t); }
inline Handle scaleTo(SceneObject& o, const Table& t) { return start(o, Kind::ScaleTo, t); }
inline Handle rotateTo(SceneObject& o, const Table& t) { return start(o, Kind::RotateTo, t); }
inline Handle rotateBy(SceneObject& o, const Table& t) { return start(o, Kind::RotateBy, t); }
inline Handle punchRotation(SceneObject& o, const Table& t) { return start(o, Kind::PunchRotation, t); }
inline Handle punchScale(SceneObject& o, const Table& t) { return start(o, Kind::PunchScale, t); }
}  // namespace table
// Delivers a completion message; a warning names the method when no component takes it.
void sendMessage(SceneObject& target, const std::string& method, const Value& parameter);

}  // namespace engine::tween
