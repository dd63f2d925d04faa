/*
 * The entry points for starting, stopping and counting tweens, which pass the work on to a Tweener
 * component on the target object. A parameter table is first translated into the same axes and
 * arguments that direct callers supply, so both routes end in one start function. A completion
 * given as a method name becomes a closure that sends a message to the receiver's components when
 * the tween ends.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweener.h"

namespace engine::tween {

bool Handle::running() const {
  // The handle does not keep its tween going: once the owner is gone or has dropped the id, this
  // is simply false.
  Tweener* t = owner_.get();
  return t && !t->destroyed() && t->running(id_);
}

void Handle::stop() {
  if (Tweener* t = owner_.get()) t->stop(id_);
}

Handle start(SceneObject& target, Kind kind, const Axes& value, Args args) {
  if (target.destroyed()) return {};
  // The first tween of an object adds the component that drives it. The stop and count functions
  // only look for that component, so they never add one.
  auto& tweener = target.getOrAddComponent<Tweener>();
  return Handle(Ref<Tweener>(&tweener), tweener.add(kind, value, std::move(args)));
}

void stopAll(SceneObject& target) {
  if (auto* t = target.getComponent<Tweener>()) t->stopAll();
}

std::size_t runningCount(const SceneObject& target) {
  auto* t = target.getComponent<Tweener>();
  return t ? t->count() : 0;
}

namespace {

void warnType(const std::string& name) { Log::warning("tween parameter \"" + name + "\" has the wrong type; ignored"); }

// A missing entry and one of the wrong type both give nothing, so the caller's default stands;
// only the latter warns. Integers are accepted, so a table may say 1 instead of 1.0f.
std::optional<float> number(const Table& table, const char* name) {
  auto it = table.find(name);
  if (it == table.end()) return std::nullopt;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
  warnType(name);
  return std::nullopt;
}

std::optional<Ease> easeOf(const Table& table) {
  auto it = table.find(key::easeType);
  if (it == table.end()) return std::nullopt;
  if (auto* e = std::get_if<Ease>(&it->second)) return *e;
  if (auto* s = std::get_if<std::string>(&it->second)) {
    static const std::pair<const char*, Ease> names[] = {{"linear", Ease::Linear},
                                                         {"easeInSine", Ease::EaseInSine},
                                                         {"easeOutSine", Ease::EaseOutSine},
                                                         {"easeInCubic", Ease::EaseInCubic},
                                                         {"easeOutCubic", Ease::EaseOutCubic}};
    // Names must match exactly, including case. An unknown name falls through to the same warning
    // as a wrong type.
    for (auto& [n, e] : names)
      if (*s == n) return e;
  }
  warnType(key::easeType);
  return std::nullopt;
}

std::optional<Loop> loopOf(const Table& table) {
  auto it = table.find(key::loopType);
  if (it == table.end()) return std::nullopt;
  if (auto* l = std::get_if<Loop>(&it->second)) return *l;
  if (auto* s = std::get_if<std::string>(&it->second)) {
    if (*s == "none") return Loop::None;
    if (*s == "loop") return Loop::Loop;
    if (*s == "pingPong") return Loop::PingPong;
  }
  warnType(key::loopType);
  return std::nullopt;
}

}  // namespace

// Each entry found overrides one default. A MoveTo table with only "x" = 2 and "time" = 0.5 keeps
// y and z, has no delay and runs linearly. No entry sets the world flag, so table moves are always
// in the parent's space.
Handle start(SceneObject& target, Kind kind, const Table& table) {
  Axes axes(number(table, key::x), number(table, key::y), number(table, key::z));
  Args args;
  if (auto t = number(table, key::time)) args.time = *t;
  if (auto d = number(table, key::delay)) args.delay = *d;
  if (auto e = easeOf(table)) args.ease = *e;
  if (auto l = loopOf(table)) args.loop = *l;
  if (auto it = table.find(key::onComplete); it != table.end()) {
    if (auto* fn = std::get_if<std::function<void()>>(&it->second)) {
      args.onComplete = *fn;
    } else if (auto* method = std::get_if<std::string>(&it->second)) {
      Ref<SceneObject> receiver(&target);
      if (auto t = table.find(key::onCompleteTarget); t != table.end()) {
        if (auto* r = std::get_if<Ref<SceneObject>>(&t->second)) {
          receiver = *r;
        } else {
          warnType(key::onCompleteTarget);
        }
      }
      // Without a parameter entry the receiver gets the integer 0.
      Value parameter = 0;
      if (auto p = table.find(key::onCompleteParams); p != table.end()) parameter = p->second;
      // Everything is captured by value because the table may be gone when the tween ends. The
      // receiver is held as a Ref and checked again at that point, since it may be destroyed in
      // the meantime; the message is then dropped silently.
      args.onComplete = [receiver, name = *method, parameter] {
        if (SceneObject* o = receiver.get(); o && !o->destroyed()) sendMessage(*o, name, parameter);
      };
    } else {
      warnType(key::onComplete);
    }
  }
  return start(target, kind, axes, std::move(args));
}

void sendMessage(SceneObject& target, const std::string& method, const Value& parameter) {
  bool taken = false;
  // A copy: a receiver may add or remove components.
  std::vector<Ref<Component>> components;
  for (auto& c : target.components())
    if (!c->destroyed()) components.emplace_back(c.get());
  for (auto& ref : components) {
    Component* c = ref.get();
    // An earlier receiver in this loop may have destroyed this component.
    if (!c || c->destroyed()) continue;
    // The call stands before the "or" so that it is made even when the message was already taken;
    // swapped, the first taker would keep it from the rest.
    if (auto* r = dynamic_cast<MessageReceiver*>(c)) taken = r->receiveMessage(method, parameter) || taken;
  }
  if (!taken) Log::warning("no component of \"" + target.name() + "\" takes the message \"" + method + "\"");
}

}  // namespace engine::tween
