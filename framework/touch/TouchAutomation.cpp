#include "framework/touch/TouchAutomation.h"

#include <cmath>
#include <deque>
#include <memory>

#include "engine/app/Input.h"
#include "engine/app/Script.h"
#include "engine/core/World.h"

namespace CommonMorvel {

namespace {
using Step = TouchAutomation::Step;

// The gestures still to play in one world, fed to the input one step a frame.
struct GestureQueue {
  std::deque<Step> steps;
  bool hooked = false;
};

GestureQueue& queue() {
  engine::World& world = engine::World::current();
  GestureQueue& q = world.extension<GestureQueue>();
  if (!q.hooked) {
    q.hooked = true;
    // The input's own hook comes first, so a step reaches the game in the frame after it is handed over.
    engine::Input& input = engine::Input::current();
    world.addHook(engine::Stage::Input, [&q, &input] {
      if (q.steps.empty()) return;
      Step s = q.steps.front();
      q.steps.pop_front();
      using A = engine::Input::PointerAction;
      switch (s.kind) {
        case Step::Kind::Press: input.injectPointer(A::Press, s.position); break;
        case Step::Kind::Move: input.injectPointer(A::Move, s.position); break;
        case Step::Kind::Release: input.injectPointer(A::Release, s.position); break;
        case Step::Kind::Nothing: break;
      }
    });
  }
  return q;
}

int framesFor(double seconds) { return std::max(1, static_cast<int>(std::lround(seconds * 60.0))); }

std::optional<double> number(const std::string& text) {
  try {
    std::size_t used = 0;
    double v = std::stod(text, &used);
    if (used == text.size() && std::isfinite(v)) return v;
  } catch (...) {
  }
  return std::nullopt;
}

std::optional<int> wholeNumber(const std::string& text) {
  try {
    std::size_t used = 0;
    long v = std::stol(text, &used);
    if (used == text.size() && v >= -1 && v <= 2147483647L) return static_cast<int>(v);
  } catch (...) {
  }
  return std::nullopt;
}

// The first `points` arguments are coordinates, an optional last one a duration of at least 0.
std::optional<std::string> checkNumbers(const engine::ScriptLine& line, std::size_t points, bool duration) {
  for (std::size_t i = 0; i < line.args.size(); ++i) {
    auto v = number(line.args[i]);
    if (!v) return "\"" + line.command + "\" needs numbers, not \"" + line.args[i] + "\"";
    if (duration && i == points && *v < 0)
      return "\"" + line.command + "\" needs a duration of at least 0 seconds, not \"" + line.args[i] + "\"";
  }
  return std::nullopt;
}

engine::Vec2 point(const engine::ScriptLine& line, std::size_t first) {
  return {static_cast<float>(*number(line.args[first])), static_cast<float>(*number(line.args[first + 1]))};
}
}  // namespace

TouchAutomation::Gesture TouchAutomation::Tap(engine::Vec2 p) { return {{Step::Kind::Press, p}, {Step::Kind::Release, p}}; }

TouchAutomation::Gesture TouchAutomation::DoubleTap(engine::Vec2 p) {
  Gesture g = Tap(p);
  Gesture second = Tap(p);
  g.insert(g.end(), second.begin(), second.end());
  return g;
}

TouchAutomation::Gesture TouchAutomation::LongTouch(engine::Vec2 p, double seconds) {
  Gesture g{{Step::Kind::Press, p}};
  for (int i = 0; i < framesFor(seconds); ++i) g.push_back({Step::Kind::Nothing, p});
  g.push_back({Step::Kind::Release, p});
  return g;
}

TouchAutomation::Gesture TouchAutomation::Drag(engine::Vec2 from, engine::Vec2 to, double seconds) {
  Gesture g{{Step::Kind::Press, from}};
  int n = framesFor(seconds);
  for (int i = 1; i <= n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(n);
    g.push_back({Step::Kind::Move, from + (to - from) * t});
  }
  g.push_back({Step::Kind::Release, to});
  return g;
}

int TouchAutomation::Play(Gesture gesture) {
  GestureQueue& q = queue();
  q.steps.insert(q.steps.end(), gesture.begin(), gesture.end());
  return static_cast<int>(q.steps.size()) + 1;
}

std::size_t TouchAutomation::Pending() {
  auto* q = engine::World::current().findExtension<GestureQueue>();
  return q ? q->steps.size() : 0;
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
                                       c.waitFrames(Play(LongTouch(point(l, 0), *number(l.args[2]))));
                                     }});
  ScriptCommands::add("drag", {5, 5, [](const ScriptLine& l) { return checkNumbers(l, 4, true); },
                               [](const ScriptLine& l, ScriptContext& c) {
                                 c.waitFrames(Play(Drag(point(l, 0), point(l, 2), *number(l.args[4]))));
                               }});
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
