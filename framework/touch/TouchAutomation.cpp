/*
 * Plays scripted taps, long touches and drags through the engine's input. A script command turns
 * its arguments into points and a duration, builds a Gesture from them and gives it to Play, which
 * appends it to a queue kept with the current world. A hook in that world's input stage takes one
 * step a frame from the queue and injects it. Play returns the number of frames until the queue
 * has run out and been seen, and the command makes the script wait that long.
 */
#include "framework/touch/TouchAutomation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app/Input.h"
#include "engine/app/Script.h"
#include "engine/core/World.h"

namespace CommonMorvel {

namespace {
using Step = TouchAutomation::Step;
using Gesture = TouchAutomation::Gesture;

// The gestures still to play in one world, fed to the input one step a frame.
struct GestureQueue {
  // Shared by Play, which appends at the back, and the input hook, which takes from the front.
  Gesture steps;
  bool hooked = false;
};

GestureQueue& queue() {
  engine::World& world = engine::World::current();
  GestureQueue& q = world.extension<GestureQueue>();
  // The hook is added once per world; a second one would take two steps in a frame and halve the
  // length of the gestures. It holds references to the queue and the input, so both must stay in
  // place for as long as it can run.
  if (!q.hooked) {
    q.hooked = true;
    // The input's own hook comes first, so a step reaches the game in the frame after it is handed over.
    engine::Input& input = engine::Input::current();
    world.addHook(engine::Stage::Input, [&q, &input] {
      if (q.steps.empty()) return;
      Step s = q.steps.takeFirst();
      using A = engine::Input::PointerAction;
      switch (s.kind) {
        case Step::Kind::Press: input.injectPointer(A::Press, s.position); break;
        case Step::Kind::Move: input.injectPointer(A::Move, s.position); break;
        case Step::Kind::Release: input.injectPointer(A::Release, s.position); break;
        // The frame passes without word to the input, so after a Press the pointer stays down
        // where it was.
        case Step::Kind::Nothing: break;
      }
    });
  }
  return q;
}

std::int64_t framesFor(double seconds) {
  constexpr double longest = engine::kLongestScriptSeconds * 60.0;
  const double frames = std::round(seconds * 60.0);
  // The comparison is negated because a NaN compares false with everything. The limit also comes
  // before the cast, as a double too large for the integer type must not be converted.
  if (!(frames <= longest)) return static_cast<std::int64_t>(longest);  // a NaN too
  return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::max(frames, 0.0)));
}

// A coordinate: any number a float holds (off the window is allowed, an infinite point is not).
std::optional<double> number(const std::string& text) {
  // std::stod throws on text without a number and on values beyond a double; both end as nullopt.
  // It also accepts a leading number, so the used length is compared to turn down "12px", and it
  // reads "inf" and "nan", which the comparison with the largest float shuts out.
  try {
    std::size_t used = 0;
    double v = std::stod(text, &used);
    if (used == text.size() && std::abs(v) <= std::numeric_limits<float>::max()) return v;
  } catch (...) {
  }
  return std::nullopt;
}

std::optional<int> wholeNumber(const std::string& text) {
  try {
    std::size_t used = 0;
    long v = std::stol(text, &used);
    // The upper bound makes the cast to int lossless. -1 passes here, and the check of the penguin
    // commands turns it down.
    if (used == text.size() && v >= -1 && v <= 2147483647L) return static_cast<int>(v);
  } catch (...) {
  }
  return std::nullopt;
}

// The first `points` arguments are coordinates, an optional last one a duration.
std::optional<std::string> checkNumbers(const engine::ScriptLine& line, std::size_t points, bool duration) {
  for (std::size_t i = 0; i < line.args.size(); ++i) {
    // Arguments count from 0, so the duration sits right after the coordinates: for a drag with 4
    // of them it is args[4].
    if (duration && i == points) {
      if (!engine::parseScriptSeconds(line.args[i]))
        return "\"" + line.command + "\" needs a duration from 0 to " +
               std::to_string(static_cast<int>(engine::kLongestScriptSeconds)) + " seconds, not \"" + line.args[i] +
               "\"";
    } else if (!number(line.args[i])) {
      return "\"" + line.command + "\" needs numbers, not \"" + line.args[i] + "\"";
    }
  }
  return std::nullopt;
}

engine::Vec2 point(const engine::ScriptLine& line, std::size_t first) {
  // The dereferences count on checkNumbers having accepted these arguments before the command
  // runs.
  return {static_cast<float>(*number(line.args[first])), static_cast<float>(*number(line.args[first + 1]))};
}
}  // namespace

TouchAutomation::Gesture::Gesture(std::initializer_list<Step> steps) {
  for (const Step& s : steps) add(s);
}

void TouchAutomation::Gesture::add(Step step, std::int64_t frames) {
  // A run of no frames is never stored. takeFirst and removeLast rely on that, since each uses up
  // a frame of a run before testing whether it is finished.
  if (frames > 0) runs_.push_back({step.kind, step.position, step.position, frames, 0, frames});
}

void TouchAutomation::Gesture::addSlide(engine::Vec2 from, engine::Vec2 to, std::int64_t frames) {
  if (frames > 0) runs_.push_back({Step::Kind::Move, from, to, frames, 0, frames});
}

void TouchAutomation::Gesture::removeLast() {
  if (runs_.empty()) return;
  Run& last = runs_.back();
  // Only the end moves, while length keeps its value, so the remaining steps of a slide stay where
  // they were: 4 frames from x = 0 to 100 without the last still give 25, 50 and 75.
  if (--last.end == last.first) runs_.pop_back();
}

std::int64_t TouchAutomation::Gesture::frames() const {
  std::int64_t n = 0;
  for (const Run& r : runs_) n += r.end - r.first;
  return n;
}

TouchAutomation::Step TouchAutomation::Gesture::takeFirst() {
  if (runs_.empty()) return {};
  Run& r = runs_.front();
  // Counting from first + 1 makes the first step leave the starting point and the last one land
  // exactly on the target: with a length of 4, t runs 0.25, 0.5, 0.75, 1.
  const float t = static_cast<float>(r.first + 1) / static_cast<float>(r.length);
  Step s{r.kind, r.from + (r.to - r.from) * t};
  // The step is worked out before this, because r refers to the front run, which may be removed
  // here.
  if (++r.first == r.end) runs_.pop_front();
  return s;
}

void TouchAutomation::Gesture::append(const Gesture& other) {
  runs_.insert(runs_.end(), other.runs_.begin(), other.runs_.end());
}

TouchAutomation::Gesture TouchAutomation::Tap(engine::Vec2 p) { return {{Step::Kind::Press, p}, {Step::Kind::Release, p}}; }

// The second press comes two frames after the first, about 0.033 s at 60 frames a second, well
// within TouchManager's DoubleTapSecond.
TouchAutomation::Gesture TouchAutomation::DoubleTap(engine::Vec2 p) {
  Gesture g = Tap(p);
  g.append(Tap(p));
  return g;
}

TouchAutomation::Gesture TouchAutomation::LongTouch(engine::Vec2 p, double seconds) {
  Gesture g{{Step::Kind::Press, p}};
  // The hold consists of Nothing steps between press and release, so 1 s takes 1 + 60 + 1 = 62
  // frames.
  g.add({Step::Kind::Nothing, p}, framesFor(seconds));
  g.add({Step::Kind::Release, p});
  return g;
}

TouchAutomation::Gesture TouchAutomation::Drag(engine::Vec2 from, engine::Vec2 to, double seconds) {
  Gesture g{{Step::Kind::Press, from}};
  // The slide already ends at the target, so the release adds no movement of its own. A drag of
  // 0.5 s takes 1 + 30 + 1 = 32 frames.
  g.addSlide(from, to, framesFor(seconds));
  g.add({Step::Kind::Release, to});
  return g;
}

std::int64_t TouchAutomation::Play(const Gesture& gesture) {
  GestureQueue& q = queue();
  q.steps.append(gesture);
  // The extra frame is the one in which the game sees the last step handed over. A tap on an empty
  // queue gives 2 + 1 = 3; frames left from earlier gestures are counted too.
  return q.steps.frames() + 1;
}

std::int64_t TouchAutomation::Pending() {
  // Looks for the queue without creating it, so asking does not add a hook to a world that has
  // played no gesture.
  auto* q = engine::World::current().findExtension<GestureQueue>();
  return q ? q->steps.frames() : 0;
}

void TouchAutomation::Register(PenguinLocator locator) {
  using engine::ScriptCommands;
  using engine::ScriptContext;
  using engine::ScriptLine;
  ScriptCommands::add("tap", {2, 2, [](const ScriptLine& l) { return checkNumbers(l, 2, false); },
                              [](const ScriptLine& l, ScriptContext& c) { c.waitFrames(Play(Tap(point(l, 0)))); }});
  ScriptCommands::add("double-tap", {2, 2, [](const ScriptLine& l) { return checkNumbers(l, 2, false); },
                                     [](const ScriptLine& l, ScriptContext& c) {
                                       c.waitFrames(Play(DoubleTap(point(l, 0))));
                                     }});
  ScriptCommands::add("long-touch", {3, 3, [](const ScriptLine& l) { return checkNumbers(l, 2, true); },
                                     [](const ScriptLine& l, ScriptContext& c) {
                                       auto seconds = *engine::parseScriptSeconds(l.args[2]);
                                       c.waitFrames(Play(LongTouch(point(l, 0), seconds)));
                                     }});
  ScriptCommands::add("drag", {5, 5, [](const ScriptLine& l) { return checkNumbers(l, 4, true); },
                               [](const ScriptLine& l, ScriptContext& c) {
                                 auto seconds = *engine::parseScriptSeconds(l.args[4]);
                                 c.waitFrames(Play(Drag(point(l, 0), point(l, 2), seconds)));
                               }});
  // Builds the specification for both penguin commands, which differ only in the gesture they
  // play.
  auto penguinCommand = [locator](bool twice) {
    engine::ScriptCommandSpec spec;
    spec.minArgs = spec.maxArgs = 1;
    spec.check = [](const ScriptLine& l) -> std::optional<std::string> {
      auto id = wholeNumber(l.args[0]);
      if (id && *id >= 0) return std::nullopt;
      return "\"" + l.command + "\" needs a penguin id, not \"" + l.args[0] + "\"";
    };
    spec.run = [locator, twice](const ScriptLine& l, ScriptContext& c) {
      int id = *wholeNumber(l.args[0]);
      // The penguin is located when the command runs, and once: both taps of a double tap go to
      // that point even if it moves meanwhile. An empty locator and a locator's message both make
      // the command fail before anything is queued.
      auto where = locator ? locator(id) : std::variant<engine::Vec2, std::string>(std::string("no penguins here"));
      if (auto* err = std::get_if<std::string>(&where)) {
        c.fail(l.command + ": " + *err);
        return;
      }
      engine::Vec2 p = std::get<engine::Vec2>(where);
      c.waitFrames(Play(twice ? DoubleTap(p) : Tap(p)));
    };
    return spec;
  };
  ScriptCommands::add("tap-penguin", penguinCommand(false));
  ScriptCommands::add("double-tap-penguin", penguinCommand(true));
}

}  // namespace CommonMorvel
