/*
 * Gathers window events and injected ones in one queue and turns them, once a frame, into pointer,
 * wheel, key and text state. A window listener feeds handleEvent, which converts positions to
 * drawable pixels with y pointing up; the inject methods queue their values as given. A world hook
 * in the Input stage runs beginFrame, which drains the queue but may leave events for the next
 * frame, so that a quick press and release are both seen. The hook is added by the first call of
 * current() in a world.
 */
#include "engine/app/Input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/app/App.h"
#include "engine/app/Window.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// The world whose Input-stage hook drives this input; one hook per world.
struct InputHook {
  bool added = false;
};
}  // namespace

Input& Input::current() {
  World& world = World::current();
  Input& in = world.extension<Input>();
  InputHook& hook = world.extension<InputHook>();
  // Without this flag every call would add a hook, and a second beginFrame in the same frame would
  // wipe the presses, keys and text the first had just set.
  if (!hook.added) {
    hook.added = true;
    world.addHook(Stage::Input, [&in] {
      // Tried each frame until a window turns up, so an input created before the window still gets
      // attached. Without a window only injected events arrive.
      if (!in.window_) {
        if (App* app = App::current(); app && app->window()) in.attach(*app->window());
      }
      in.beginFrame();
    });
  }
  return in;
}

// A lifetime token: the window listener holds it weakly, and it expires together with this input.
Input::Input() : self_(std::make_shared<Input*>(this)) {}

Input::~Input() { detach(); }

void Input::attach(Window& window) {
  // Drops the earlier listener first; attaching twice to one window would otherwise deliver each
  // event twice.
  detach();
  window_ = &window;
  // The listener may outlive this input (a window kept across worlds): it reaches it only while it lives.
  listener_ = window.addListener([alive = std::weak_ptr<Input*>(self_)](const SDL_Event& e) {
    if (auto self = alive.lock()) (*self)->handleEvent(e);
  });
}

void Input::detach() {
  // The window may already be gone at the end of a run: only a window the app still holds is touched.
  if (window_ && App::current() && App::current()->window() == window_) window_->removeListener(listener_);
  window_ = nullptr;
  listener_ = 0;
}

// Names match exactly, case included: "Left" is found, "left" gives nullopt.
std::optional<InputKey> inputKeyNamed(std::string_view name) {
  struct Named {
    std::string_view name;
    InputKey key;
  };
  static constexpr Named kKeys[] = {{"Backspace", InputKey::Backspace}, {"Delete", InputKey::Delete},
                                    {"Left", InputKey::Left},           {"Right", InputKey::Right},
                                    {"Home", InputKey::Home},           {"End", InputKey::End},
                                    {"Enter", InputKey::Enter},         {"Escape", InputKey::Escape},
                                    {"M", InputKey::M},                 {"W", InputKey::W},
                                    {"S", InputKey::S},                 {"B", InputKey::B},
                                    {"C", InputKey::C},                 {"Z", InputKey::Z},
                                    {"F11", InputKey::F11}};
  for (const auto& k : kKeys)
    if (k.name == name) return k.key;
  return std::nullopt;
}

bool Input::keyPressed(InputKey key) const { return std::find(keys_.begin(), keys_.end(), key) != keys_.end(); }

void Input::startTextInput(float x, float y, float width, float height) {
  // Set even without a window, so the input counts as taking text when only injected text can
  // arrive.
  textInputOn_ = true;
  if (!window_) return;
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_->handle(), &ww, &wh);
  SDL_GL_GetDrawableSize(window_->handle(), &dw, &dh);
  float sx = dw > 0 ? static_cast<float>(ww) / static_cast<float>(dw) : 1.0f;
  float sy = dh > 0 ? static_cast<float>(wh) / static_cast<float>(dh) : 1.0f;
  // The rectangle comes in drawable pixels with y up from the bottom, while SDL wants window units
  // with y down, so its top edge (y + height) is what gets flipped. With a 1080x1920 drawable in a
  // 540x960 window, y 100 and height 40 give (1920 - 140) * 0.5 = 890. The size is kept at 1 or
  // more so that rounding down cannot empty the rectangle.
  SDL_Rect r{static_cast<int>(x * sx), static_cast<int>((static_cast<float>(dh) - (y + height)) * sy),
             std::max(1, static_cast<int>(width * sx)), std::max(1, static_cast<int>(height * sy))};
  SDL_SetTextInputRect(&r);
  SDL_StartTextInput();
}

void Input::stopTextInput() {
  if (textInputOn_ && window_) SDL_StopTextInput();
  textInputOn_ = false;
  // An unfinished composition is dropped, not committed as text.
  composition_ = {};
}

// The position is queued unconverted, so callers give it in the space that toPixels produces:
// drawable pixels, y up.
void Input::injectPointer(PointerAction action, Vec2 position) {
  Event e{};
  e.kind = action == PointerAction::Press ? Event::Kind::Press
           : action == PointerAction::Move ? Event::Kind::Move
                                           : Event::Kind::Release;
  e.value = position;
  push(std::move(e));
}

void Input::injectWheel(Vec2 steps) {
  Event e{};
  e.kind = Event::Kind::Wheel;
  e.value = steps;
  push(std::move(e));
}

void Input::injectKey(InputKey key) {
  Event e{};
  e.kind = Event::Kind::Key;
  e.key = key;
  push(std::move(e));
}

void Input::injectText(const std::string& utf8) {
  Event e{};
  e.kind = Event::Kind::Text;
  e.text = utf8;
  push(std::move(e));
}

void Input::injectComposition(const std::string& utf8, int cursor) {
  Event e{};
  e.kind = Event::Kind::Compose;
  e.text = utf8;
  e.cursor = cursor;
  push(std::move(e));
}

// A held pointer is let go without up_ being set, and a Release that arrives later is ignored
// because held_ is false. The last position stays.
void Input::clear() {
  queue_.clear();
  down_ = held_ = up_ = moved_ = false;
  wheel_ = {0, 0};
  keys_.clear();
  text_.clear();
  composition_ = {};
  fingerDown_ = mouseDown_ = false;
}

Vec2 Input::toPixels(float windowX, float windowY) const {
  if (!window_) return {windowX, windowY};
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_->handle(), &ww, &wh);
  SDL_GL_GetDrawableSize(window_->handle(), &dw, &dh);
  // Window units and drawable pixels differ on high-density screens. With a 540x960 window and a
  // 1080x1920 drawable, a click at (100, 200) becomes (200, 1920 - 400) = (200, 1520). A window
  // size of zero falls back to a scale of 1 instead of dividing by it.
  float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
  float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
  return {windowX * sx, static_cast<float>(dh) - windowY * sy};
}

Vec2 Input::fromTouch(float nx, float ny) const {
  if (!window_) return {nx, ny};
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(window_->handle(), &dw, &dh);
  // SDL gives touches as fractions of the window, 0 to 1 from the top left, so they scale by the
  // drawable size directly: (0.25, 0.25) on 1080x1920 is (270, 1440).
  return {nx * static_cast<float>(dw), (1.0f - ny) * static_cast<float>(dh)};
}

void Input::handleEvent(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches also arrive as synthetic mouse events; the finger events below already carry them.
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return;
      bool press = ev.type == SDL_MOUSEBUTTONDOWN;
      mouseDown_ = press;
      Event e{};
      e.kind = press ? Event::Kind::Press : Event::Kind::Release;
      e.value = toPixels(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
      push(std::move(e));
      return;
    }
    case SDL_MOUSEMOTION: {
      // While a finger is the pointer, mouse motion must not pull the position away from it.
      if (ev.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) return;
      Event e{};
      e.kind = Event::Kind::Move;
      e.value = toPixels(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
      push(std::move(e));
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (ev.type == SDL_FINGERDOWN) {
        if (fingerDown_ || mouseDown_) return;  // only the first finger acts as the pointer
        fingerDown_ = true;
        finger_ = static_cast<long long>(ev.tfinger.fingerId);
      } else if (!fingerDown_ || static_cast<long long>(ev.tfinger.fingerId) != finger_) {
        return;
      }
      Event e{};
      e.kind = ev.type == SDL_FINGERDOWN ? Event::Kind::Press
               : ev.type == SDL_FINGERUP ? Event::Kind::Release
                                         : Event::Kind::Move;
      e.value = fromTouch(ev.tfinger.x, ev.tfinger.y);
      e.touch = true;
      if (ev.type == SDL_FINGERUP) fingerDown_ = false;
      push(std::move(e));
      return;
    }
    case SDL_MOUSEWHEEL: {
      float x = ev.wheel.preciseX, y = ev.wheel.preciseY;
      // A flipped wheel reports its steps with the sign reversed; negating them gives both
      // settings the same sense.
      if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        x = -x;
        y = -y;
      }
      injectWheel({x, y});
      return;
    }
    case SDL_KEYDOWN: {
      // This switch also runs on key repeats, so holding Backspace or an arrow keeps acting.
      switch (ev.key.keysym.sym) {
        case SDLK_BACKSPACE: injectKey(InputKey::Backspace); break;
        case SDLK_DELETE: injectKey(InputKey::Delete); break;
        case SDLK_LEFT: injectKey(InputKey::Left); break;
        case SDLK_RIGHT: injectKey(InputKey::Right); break;
        case SDLK_HOME: injectKey(InputKey::Home); break;
        case SDLK_END: injectKey(InputKey::End); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: injectKey(InputKey::Enter); break;
        case SDLK_ESCAPE: injectKey(InputKey::Escape); break;
        default: break;
      }
      // Shortcuts act once per press, not again while the key is held down.
      if (ev.key.repeat) return;
      switch (ev.key.keysym.sym) {
        case SDLK_m: injectKey(InputKey::M); break;
        case SDLK_w: injectKey(InputKey::W); break;
        case SDLK_s: injectKey(InputKey::S); break;
        case SDLK_b: injectKey(InputKey::B); break;
        case SDLK_c: injectKey(InputKey::C); break;
        case SDLK_z: injectKey(InputKey::Z); break;
        case SDLK_F11: injectKey(InputKey::F11); break;
        default: break;
      }
      return;
    }
    case SDL_TEXTINPUT: injectText(ev.text.text); return;
    case SDL_TEXTEDITING: injectComposition(ev.edit.text, ev.edit.start); return;
    case SDL_WINDOWEVENT:
      // The real release may go to another window, which would leave the pointer held, so one is
      // queued at the last known position. If the real one does arrive later, it finds nothing
      // held and changes nothing.
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST && (mouseDown_ || fingerDown_)) {
        mouseDown_ = fingerDown_ = false;
        Event e{};
        e.kind = Event::Kind::Release;
        e.value = position_;
        push(std::move(e));
      }
      return;
    default: return;
  }
}

void Input::beginFrame() {
  // Only what belongs to a single frame is reset; held_, position_ and composition_ carry over.
  down_ = up_ = moved_ = false;
  wheel_ = {0, 0};
  keys_.clear();
  text_.clear();
  bool pressed = false, released = false;
  // In this loop `break` consumes the event, while `return` leaves it at the front with everything
  // behind it, so order is kept across frames. From an idle pointer, Press, Release, Press,
  // Release takes four frames: each one stops at the event that would undo its own change.
  while (!queue_.empty()) {
    Event& e = queue_.front();
    switch (e.kind) {
      case Event::Kind::Press:
        if (held_) break;          // a second press without a release: nothing new
        if (released) return;      // down and up again in one frame: the press waits for the next one
        held_ = down_ = pressed = true;
        touch_ = e.touch;
        known_ = true;
        moved_ = moved_ || position_ != e.value;
        position_ = e.value;
        break;
      case Event::Kind::Release:
        if (!held_) break;
        if (pressed) return;  // the frame that saw the press keeps the pointer down
        held_ = false;
        up_ = released = true;
        moved_ = moved_ || position_ != e.value;
        position_ = e.value;
        break;
      case Event::Kind::Move:
        moved_ = moved_ || position_ != e.value;
        position_ = e.value;
        known_ = true;
        break;
      case Event::Kind::Wheel: wheel_ += e.value; break;
      case Event::Kind::Key: keys_.push_back(e.key); break;
      case Event::Kind::Text:
        // Text made up only of control characters adds no entry, yet still ends the composition.
        if (auto clean = sanitizeTypedText(e.text); !clean.empty()) text_.push_back(std::move(clean));
        // A commit ends the composition it came from.
        composition_ = {};
        break;
      case Event::Kind::Compose:
        composition_.text = sanitizeTypedText(e.text);
        composition_.cursor = std::max(0, e.cursor);
        break;
    }
    queue_.pop_front();
  }
}

// Decodes UTF-8 by hand and copies only well-formed characters that are not controls. A malformed
// sequence costs one byte, then decoding resumes at the next: 0xE2 followed by "ab" loses 0xE2 and
// keeps "ab".
std::string sanitizeTypedText(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte give the length; 0 marks a byte that cannot start a character,
    // such as a stray continuation byte.
    std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = true;
    for (std::size_t k = 1; k < len; ++k) {
      auto c = static_cast<unsigned char>(s[i + k]);
      if ((c >> 6) != 0x2) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: for C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 is
      // 0xE9.
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are not text.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // kMin is indexed by sequence length: C0 80 decodes to 0, below the 0x80 that two bytes must
    // reach, and is refused.
    if (!ok || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      ++i;
      continue;
    }
    // Covers tab and line breaks as well, so typed text stays on one line as far as these
    // characters go.
    bool control = cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0);
    if (!control) out.append(s, i, len);
    i += len;
  }
  return out;
}

}  // namespace engine
