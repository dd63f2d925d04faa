#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace SDKManagerBrellix {

// A frame of the game's interface that a native advertisement is shown in: a shutter over its content
// slides open before the video and closed after it.
class IMovieNativeFrame {
 public:
  virtual ~IMovieNativeFrame() = default;
  // Puts the shutter open or closed at once.
  virtual void Set(bool isOpen) = 0;
  // Animate the shutter; the handle ends with the move.
  virtual engine::RoutineHandle OpenAsync() = 0;
  virtual engine::RoutineHandle CloseAsync() = 0;
  // Screen pixels per unit of the enclosing canvas.
  virtual float GetCanvasScale() const = 0;
  // The content's size in canvas units.
  virtual engine::Vec2 GetContentSize() const = 0;
  // The content's centre in screen pixels (origin at the lower left).
  virtual engine::Vec2 GetContentCenter() const = 0;
  // Tells references to the frame when it is gone (a component's own life token).
  virtual std::weak_ptr<const void> lifeToken() const = 0;
};

}  // namespace SDKManagerBrellix
