#pragma once
// Pointer, wheel, key and text input of one frame, shared by the interface and the touch layer.
//
// The primary pointer is the left mouse button or the first finger on a touchscreen. Positions are
// window pixels of the drawable, origin at the lower left corner, y up. Events arrive from the window
// (SDL) or from automation and tests (inject*); they are queued and turned into the state of a frame at
// the start of each frame (Stage::Input). A frame sees at most one press and one release: a release that
// follows a press queued for the same frame waits for the next frame, so a quick click still shows a
// frame with the pointer down and a later one with it up.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

union SDL_Event;

namespace engine {

class Window;
class World;

// Editing keys for text fields, then the desktop's shortcuts (letters only act outside text fields).
enum class InputKey { Backspace, Delete, Left, Right, Home, End, Enter, Escape, M, W, S, B, C, Z, F11 };

// A key by the name scripts use ("Enter", "Escape", "M", ...), or nothing for an unknown name.
std::optional<InputKey> inputKeyNamed(std::string_view name);

// The IME's text being composed (not yet committed), with the cursor as a code point index into it.
struct TextComposition {
  std::string text;
  int cursor = 0;
  bool active() const { return !text.empty(); }
};

class Input {
 public:
  // The input of the current world; created (and hooked into its frames) on first use.
  static Input& current();

  Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;
  ~Input();

  // Primary pointer in this frame.
  bool pointerDown() const { return down_; }   // pressed in this frame
  bool pointerHeld() const { return held_; }   // pressed now (also in the frame it went down)
  bool pointerUp() const { return up_; }       // released in this frame
  bool pointerMoved() const { return moved_; }
  bool pointerKnown() const { return known_; }  // a position has been seen (mouse in the window, a finger)
  Vec2 pointerPosition() const { return position_; }
  bool pointerIsTouch() const { return touch_; }
  // Wheel steps in this frame: y > 0 scrolls towards the top of the content, x > 0 to the right.
  Vec2 wheel() const { return wheel_; }

  // Keyboard and text in this frame.
  const std::vector<InputKey>& keysPressed() const { return keys_; }
  bool keyPressed(InputKey key) const;
  const std::vector<std::string>& textCommitted() const { return text_; }  // valid UTF-8, in order
  const TextComposition& composition() const { return composition_; }

  // Text entry: while on, the platform's IME composes into the rectangle (window pixels, lower left origin).
  void startTextInput(float x, float y, float width, float height);
  void stopTextInput();
  bool textInputOn() const { return textInputOn_; }

  // Automation and tests.
  enum class PointerAction { Press, Move, Release };
  void injectPointer(PointerAction action, Vec2 position);
  void injectWheel(Vec2 steps);
  void injectKey(InputKey key);
  void injectText(const std::string& utf8);
  void injectComposition(const std::string& utf8, int cursor);
  // Drops everything queued and held (a lost window focus, a test's reset).
  void clear();

  // Feeding from the window.
  void attach(Window& window);
  void handleEvent(const SDL_Event& event);
  // Turns the queue into this frame's state; run by the Stage::Input hook.
  void beginFrame();

 private:
  struct Event {
    enum class Kind { Press, Move, Release, Wheel, Key, Text, Compose } kind;
    Vec2 value{0, 0};
    InputKey key = InputKey::Enter;
    std::string text;
    int cursor = 0;
    bool touch = false;
  };
  void push(Event e) { queue_.push_back(std::move(e)); }
  Vec2 toPixels(float windowX, float windowY) const;
  Vec2 fromTouch(float nx, float ny) const;
  void detach();

  std::deque<Event> queue_;
  bool down_ = false, held_ = false, up_ = false, moved_ = false, known_ = false, touch_ = false;
  Vec2 position_{0, 0};
  Vec2 wheel_{0, 0};
  std::vector<InputKey> keys_;
  std::vector<std::string> text_;
  TextComposition composition_;
  bool textInputOn_ = false;
  bool fingerDown_ = false;
  long long finger_ = 0;
  bool mouseDown_ = false;
  Window* window_ = nullptr;
  int listener_ = 0;
  std::shared_ptr<Input*> self_;
};

// Keeps the valid, printable part of UTF-8 text: bad sequences and control characters are dropped.
std::string sanitizeTypedText(const std::string& utf8);

}  // namespace engine
