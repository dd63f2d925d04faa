/*
 * Keeps an object's tweens in a list and advances them once per frame. Each update first works out
 * how much time every due tween gets, then begins those whose delay has run out, and only then
 * moves them and calls completions. Beginning a tween records its start and end values and removes
 * any other begun tween on the same channel. Because these steps can erase or add list entries,
 * tweens are carried between them by id and looked up again.
 */
#include "engine/tween/Tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine::tween {

namespace {
float wrapDegrees(float d) {
  // The result lies in [-180, 180): 270 becomes -90, -190 becomes 170, and 180 becomes -180. The
  // remainder keeps the sign of its input, hence the correction for negative values.
  d = std::fmod(d + 180.0f, 360.0f);
  if (d < 0) d += 360.0f;
  return d - 180.0f;
}
Vec3 pick(const Axes& a, const Vec3& fallback) {
  return {a.x.value_or(fallback.x), a.y.value_or(fallback.y), a.z.value_or(fallback.z)};
}
}  // namespace

Tweener::Channel Tweener::channelOf(Kind kind) {
  switch (kind) {
    case Kind::MoveTo:
    case Kind::MoveBy: return Channel::Position;
    case Kind::ScaleTo:
    case Kind::PunchScale: return Channel::Scale;
    case Kind::RotateTo:
    case Kind::RotateBy:
    case Kind::PunchRotation: return Channel::Rotation;
  }
  return Channel::Position;
}

// Only queues the tween; the object's current value is read later, when it begins. Negative times
// and delays count as 0.
std::uint64_t Tweener::add(Kind kind, const Axes& value, Args args) {
  Running t{};
  t.id = nextId_++;
  t.kind = kind;
  t.value = value;
  t.args = std::move(args);
  t.args.time = std::max(0.0f, t.args.time);
  t.createdFrame = object().world().time().frameCount;
  t.delayLeft = std::max(0.0f, t.args.delay);
  tweens_.push_back(std::move(t));
  return tweens_.back().id;
}

bool Tweener::running(std::uint64_t id) const {
  // A tween still waiting out its delay is in the list too, so it counts as running.
  return std::any_of(tweens_.begin(), tweens_.end(), [id](const Running& t) { return t.id == id; });
}

void Tweener::stop(std::uint64_t id) {
  std::erase_if(tweens_, [id](const Running& t) { return t.id == id; });
}

void Tweener::stopAll() { tweens_.clear(); }

Vec3 Tweener::read(Channel c) const {
  auto& tr = object().transform();
  switch (c) {
    case Channel::Position: return tr.localPosition();
    case Channel::Rotation: return tr.localEulerAngles();
    case Channel::Scale: return tr.localScale();
  }
  return {};
}

void Tweener::write(Channel c, const Vec3& v, bool world) {
  auto& tr = object().transform();
  switch (c) {
    case Channel::Position:
      if (world) {
        tr.setPosition(v);
      } else {
        tr.setLocalPosition(v);
      }
      break;
    case Channel::Rotation: tr.setLocalEulerAngles(v); break;
    case Channel::Scale: tr.setLocalScale(v); break;
  }
}

void Tweener::begin(Running& t) {
  t.begun = true;
  Channel ch = channelOf(t.kind);
  // The channel now belongs to this tween.
  std::uint64_t mine = t.id;
  // Only begun tweens are removed; one still in its delay stays and takes the channel over when
  // its turn comes. Erasing shifts the list, so the parameter t must not be used after this and
  // the tween is looked up again.
  std::erase_if(tweens_, [&](const Running& o) { return o.id != mine && o.begun && channelOf(o.kind) == ch; });
  auto& self = *std::find_if(tweens_.begin(), tweens_.end(), [mine](const Running& o) { return o.id == mine; });
  auto& tr = object().transform();
  Vec3 now = ch == Channel::Position && self.args.world ? tr.position() : read(ch);
  self.from = now;
  switch (self.kind) {
    case Kind::MoveTo:
    case Kind::ScaleTo: self.to = pick(self.value, now); break;
    case Kind::MoveBy:
    // Amounts are not wrapped, so rotating by 720 degrees makes two full turns.
    case Kind::RotateBy: self.to = now + pick(self.value, Vec3(0)); break;
    case Kind::RotateTo: {
      Vec3 target = pick(self.value, now);
      // The short way round on every axis.
      self.to = now + Vec3(wrapDegrees(target.x - now.x), wrapDegrees(target.y - now.y), wrapDegrees(target.z - now.z));
      break;
    }
    case Kind::PunchRotation:
    // For punches this field holds the amplitude, not an end value.
    case Kind::PunchScale: self.to = pick(self.value, Vec3(0)); break;
  }
}

void Tweener::apply(const Running& t, float progress) {
  Channel ch = channelOf(t.kind);
  Vec3 v;
  if (t.kind == Kind::PunchRotation || t.kind == Kind::PunchScale) {
    // The offset is added to the start value, not the current one, so nothing accumulates. It is 0
    // at progress 1, which leaves the object where it started. The ease setting plays no part
    // here.
    v = t.from + Vec3(punch(t.to.x, progress), punch(t.to.y, progress), punch(t.to.z, progress));
  } else {
    float e = ease(t.args.ease, progress);
    v = t.from + (t.to - t.from) * e;
  }
  write(ch, v, ch == Channel::Position && t.args.world);
}

void Tweener::Update() {
  const auto& time = object().world().time();
  const double dt = time.deltaTime;
  // Tweens that begin this frame take their channels first, so that a tween they replace does not
  // move once more.
  std::vector<std::pair<std::uint64_t, double>> steps;
  steps.reserve(tweens_.size());
  for (auto& t : tweens_) {
    // Skips tweens added this frame, so their delay does not start counting down until the next
    // one.
    if (t.createdFrame == time.frameCount) continue;
    double step = dt;
    if (!t.begun) {
      if (t.delayLeft > step) {
        t.delayLeft -= step;
        continue;
      }
      // The tween gets what is left of the frame after its delay: with 0.002 s of delay left and a
      // 0.016 s frame, it advances 0.014 s.
      step -= t.delayLeft;
      t.delayLeft = 0;
    }
    steps.emplace_back(t.id, step);
  }
  // Lambdas capture the id by a plain copy: capturing a structured binding needs a newer Clang than 14.
  for (const auto& entry : steps) {
    const auto id = entry.first;
    auto it = std::find_if(tweens_.begin(), tweens_.end(), [id](const Running& t) { return t.id == id; });
    if (it != tweens_.end() && !it->begun) begin(*it);
  }
  // Completions may start, stop or finish other tweens: walk by id.
  for (const auto& entry : steps) {
    const auto id = entry.first;
    const auto step = entry.second;
    auto it = std::find_if(tweens_.begin(), tweens_.end(), [id](const Running& t) { return t.id == id; });
    // The tween may have been replaced by one that began this frame, or stopped by a completion
    // earlier in this loop.
    if (it == tweens_.end()) continue;
    Running& t = *it;
    t.elapsed += step;
    const double pass = t.args.time;
    constexpr double eps = 1e-6;
    // The tolerance absorbs rounding in summed frame times, which could otherwise leave a pass
    // just short of its end for one more frame. A pass of zero length is over at once.
    if (pass <= 0 || t.elapsed >= pass - eps) {
      if (t.args.loop == Loop::None) {
        apply(t, 1.0f);
        // Stopping erases the entry, so the callback is moved out first. It runs last, when this
        // tween no longer counts as running and the callback is free to start new ones.
        auto done = std::move(t.args.onComplete);
        stop(id);
        if (done) done();
        continue;
      }
      // Carry the time past the end into the next pass.
      t.elapsed = pass > 0 ? std::fmod(t.elapsed, pass) : 0;
      // A remainder within the tolerance of a full pass would end the next pass immediately, so it
      // counts as 0. For example, 1.2 s into a 1 s pass carries on at 0.2 s.
      if (t.elapsed >= pass - eps) t.elapsed = 0;
      if (t.args.loop == Loop::PingPong) t.backwards = !t.backwards;
    }
    // A zero-length loop stays at its end value, while a zero-length ping-pong flips between both
    // ends every frame.
    float p = pass > 0 ? static_cast<float>(t.elapsed / pass) : 1.0f;
    apply(t, t.backwards ? 1.0f - p : p);
  }
}

}  // namespace engine::tween
