#pragma once
// Observable values with subscriptions bound to an owner.
//
//   Observable<int> money{180};
//   money.subscribe(label, [&](int v) { label.setText(std::to_string(v)); });  // gets 180 at once
//   money = 200;  // subscribers get 200
//   money = 200;  // same value: nothing is sent
//
// A subscription ends when its owner (a scene object or component, anything with a life token) is gone,
// or when it is disposed. Values are compared with ==.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/reactive/Subscription.h"

namespace engine::reactive {

template <class T>
class ReadOnlyObservable {
 public:
  using Handler = std::function<void(const T&)>;

  const T& value() const { return state_->value; }

  // The handler gets the current value at once, then every different value while the owner lives.
  template <class Owner>
  Subscription subscribe(const Owner& owner, Handler handler) const {
    return subscribeUntil(owner.lifeToken(), std::move(handler));
  }
  Subscription subscribeUntil(std::weak_ptr<const void> life, Handler handler) const {
    auto& s = *state_;
    auto cancelled = std::make_shared<bool>(false);
    s.entries.push_back({std::move(life), cancelled, handler});
    Subscription sub(cancelled);
    T now = s.value;
    handler(now);
    return sub;
  }
  std::size_t subscriberCount() const {
    prune();
    return state_->entries.size();
  }

 protected:
  explicit ReadOnlyObservable(T initial) : state_(std::make_shared<State>(std::move(initial))) {}
  ReadOnlyObservable(const ReadOnlyObservable&) = delete;
  ReadOnlyObservable& operator=(const ReadOnlyObservable&) = delete;

  void assign(T v) {
    auto& s = *state_;
    if (s.value == v) return;
    s.value = std::move(v);
    prune();
    // A copy: handlers may subscribe, dispose or assign again while they run.
    auto entries = s.entries;
    T sent = s.value;
    for (auto& e : entries)
      if (e.live()) e.handler(sent);
  }

 private:
  struct Entry {
    std::weak_ptr<const void> owner;
    std::shared_ptr<bool> cancelled;
    Handler handler;
    bool live() const { return !owner.expired() && !*cancelled; }
  };
  struct State {
    explicit State(T v) : value(std::move(v)) {}
    T value;
    std::vector<Entry> entries;
  };
  void prune() const {
    auto& e = state_->entries;
    std::erase_if(e, [](const Entry& x) { return !x.live(); });
  }
  std::shared_ptr<State> state_;
};

template <class T>
class Observable : public ReadOnlyObservable<T> {
 public:
  explicit Observable(T initial = T{}) : ReadOnlyObservable<T>(std::move(initial)) {}
  void setValue(T v) { this->assign(std::move(v)); }
  Observable& operator=(T v) {
    setValue(std::move(v));
    return *this;
  }
  const ReadOnlyObservable<T>& readOnly() const { return *this; }
};

using ObservableInt = Observable<int>;
using ReadOnlyObservableInt = ReadOnlyObservable<int>;

}  // namespace engine::reactive
