#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

// An event with any number of handlers, added and removed by id. Handlers added or removed while it is
// raised take effect from the next time.
template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;
  int add(Handler h) {
    int id = next_++;
    handlers_.emplace_back(id, std::move(h));
    return id;
  }
  void remove(int id) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](auto& p) { return p.first == id; }),
                    handlers_.end());
  }
  void removeAll() { handlers_.clear(); }
  std::size_t size() const { return handlers_.size(); }
  void invoke(Args... args) const {
    auto copy = handlers_;
    for (auto& [id, h] : copy)
      if (h) h(args...);
  }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int next_ = 1;
};

}  // namespace engine::ui
