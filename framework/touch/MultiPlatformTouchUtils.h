#pragma once
// The first touch's phase and screen position. A finger on a touchscreen is read as a device touch
// (moved or still); the left mouse button stands in for it the way a development build reads it (held
// frames count as moved, whether or not the mouse moves). Touches that began over an interface element
// read as None until the finger is lifted.
#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "framework/touch/TouchInfo.h"

namespace CommonMorvel {

// The primary pointer as the input layer saw it in this frame (screen pixels, origin lower left).
struct PointerFrame {
  bool pressed = false;   // went down in this frame
  bool held = false;      // down now (also in the frame it went down)
  bool released = false;  // went up in this frame
  bool moved = false;     // its position changed in this frame
  bool isTouch = false;   // a finger rather than the mouse
  engine::Vec2 position{0, 0};
};

class MultiPlatformTouchUtils {
 public:
  // The last touch position read from a finger, and the last one read from the mouse.
  static inline engine::Vec3 TouchPosition{0, 0, 0};
  static inline engine::Vec3 PreviousPosition{0, 0, 0};
  // The current touch began over an interface element.
  static inline bool isObjCovering = false;

  static int touchCount();
  static TouchInfo GetTouch(int i);
  static TouchInfo GetTouchWithGUI(int i);
  static engine::Vec3 GetTouchPosition(int i);

  // Where the pointer comes from and who says whether it is over the interface: the engine's input and
  // the interface's event system unless set here (tests may drive their own). A hit test that answers
  // nullopt has no event system to ask.
  using PointerReader = std::function<PointerFrame()>;
  using InterfaceHitTest = std::function<std::optional<bool>()>;
  static void SetPointerReader(PointerReader reader);
  static void SetInterfaceHitTest(InterfaceHitTest hitTest);
  // Forgets the process-wide values (a new run, a test).
  static void Reset();

 private:
  static PointerFrame read();
  static std::optional<bool> overInterface();
};

}  // namespace CommonMorvel
