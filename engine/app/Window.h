#pragma once
// The SDL2 window with its OpenGL 3.3 core context.
#include <functional>
#include <memory>
#include <variant>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace engine {

class Window {
 public:
  // Opens a window of the given size; an error text when no window or GL context can be had.
  static std::variant<std::unique_ptr<Window>, std::string> open(const std::string& title, int width, int height);
  ~Window();

  SDL_Window* handle() const { return window_; }
  void* glContext() const { return context_; }
  int width() const;   // drawable size in pixels
  int height() const;
  void swap();
  void setVsync(bool on);
  // Full screen on the window's display (at the desktop's resolution) or back to the window.
  void setFullscreen(bool on);

  // Reads pending events; listeners see every event. Returns false when the window was closed.
  bool pumpEvents();
  using Listener = std::function<void(const SDL_Event&)>;
  int addListener(Listener listener);
  void removeListener(int id);

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListener_ = 1;
};

}  // namespace engine
