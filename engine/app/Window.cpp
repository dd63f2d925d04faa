/*
 * Opens an SDL window with its OpenGL context and passes SDL's events on to registered listeners.
 * open() is the one way to get a window, so callers never hold one without a context. pumpEvents()
 * drains the event queue and hands each event to the listeners in the order they were added.
 */
#include "engine/app/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

namespace engine {

std::variant<std::unique_ptr<Window>, std::string> Window::open(const std::string& title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return std::string("cannot start the video system: ") + SDL_GetError();
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // Owned from here on, so the error returns below also destroy the window and release the
  // subsystems. The error text is built before that cleanup runs.
  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) return std::string("cannot open a window: ") + SDL_GetError();
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) return std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // Ends with text input off, so typed text is not reported until something starts it.
  SDL_StartTextInput();
  SDL_StopTextInput();
  return w;
}

Window::~Window() {
  // The context goes before its window. Either may be null after a failed open(); the last call
  // balances the init there.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::width() const {
  int w = 0, h = 0;
  // Pixels, not window units: on a display scaled by 2, a window 800 units wide gives 1600.
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

void Window::setVsync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

void Window::setFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

bool Window::pumpEvents() {
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // The loop goes on after a quit, so listeners still get this event and those queued behind it.
    if (e.type == SDL_QUIT) open = false;
    // A copy, so a listener may add or remove listeners while it runs. One removed meanwhile is
    // still called for the current event.
    auto listeners = listeners_;
    for (auto& [id, fn] : listeners) fn(e);
  }
  return open;
}

int Window::addListener(Listener listener) {
  int id = nextListener_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void Window::removeListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](auto& l) { return l.first == id; }),
                   listeners_.end());
}

}  // namespace engine
