#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

// The running tweens of one object; added to the object by the first tween started on it.
class Tweener : public Component {
 public:
  std::uint64_t add(Kind kind, const Axes& value, Args args);
  bool running(std::uint64_t id) const;
  void stop(std::uint64_t id);
  void stopAll();
  std::size_t count() const { return tweens_.size(); }

  void Update() override;

 private:
  enum class Channel { Position, Rotation, Scale };
  struct Running {
    std::uint64_t id;
    Kind kind;
    Axes value;
    Args args;
    std::int64_t createdFrame;
    double delayLeft;
    double elapsed = 0;  // seconds into the current pass
    bool begun = false;
    bool backwards = false;  // the return half of a ping-pong
    Vec3 from{0}, to{0};
  };
  static Channel channelOf(Kind kind);
  void begin(Running& t);
  void apply(const Running& t, float progress);
  Vec3 read(Channel c) const;
  void write(Channel c, const Vec3& v, bool world);

  std::vector<Running> tweens_;
  std::uint64_t nextId_ = 1;
};

}  // namespace engine::tween
