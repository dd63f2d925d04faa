#pragma once
// The game's main loop: a headless loop (frames of exactly 1/60 s, as fast as the machine allows) or
// a window loop (SDL2, 60 frames per second), the automation script, the state dump and the exit status.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/AppLifecycle.h"
#include "engine/app/AppOptions.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Window;
class World;

struct AppExit {
  int status;
  std::string message;
};

// What the game plugs into the app.
struct GameSetup {
  // Registers scenes, templates, dump members and script commands. Runs before anything else.
  std::function<void()> registerGame;
  // Runs once the data dir is held and the clock set, before the first scene loads; an exit stops the run
  // (a store that cannot be read, for instance).
  std::function<std::optional<AppExit>(const AppOptions&)> start;
  // Runs after the run has ended (after the dump is written); an exit (a final save that failed, for
  // instance) turns a run that would have ended well into a failure.
  std::function<std::optional<AppExit>()> stop;
  // A job of the command line that runs instead of the game once `start` has run (the colony's export and
  // import): its exit status. Nothing is saved after it but what it saves itself.
  std::function<int(const AppOptions&)> colonyJob;
};

class App {
 public:
  static int main(int argc, char** argv, const GameSetup& setup);
  static App* current();

  const AppOptions& options() const { return options_; }
  bool headless() const { return options_.headless; }
  Window* window() const { return window_.get(); }
  void requestQuit() { quitRequested_ = true; }
  // Foreground or background: the window's events, the script's background and foreground, and the end
  // of a run move it.
  AppLifecycle& lifecycle() { return lifecycle_; }

  void setTargetFrameRate(int fps, int vsyncCount);

  // The renderer plugs in here (this module cannot depend on it): `attach` runs once the window and its
  // GL context are up (an error stops the run), `beforeFrame` before every window frame (the renderer
  // then clears and draws in the frame's Draw stage), `detach` before the window closes. Without hooks
  // the window loop only clears the screen.
  struct GraphicsHooks {
    std::function<std::optional<std::string>(Window&)> attach;
    std::function<void(World&)> beforeFrame;
    std::function<void()> detach;
  };
  static void setGraphicsHooks(GraphicsHooks hooks);

  // Capture of the last frame into a PNG file; the renderer provides it. Returns an error text.
  using ScreenshotHandler = std::function<std::optional<std::string>(const std::string& path)>;
  static void setScreenshotHandler(ScreenshotHandler handler);
  static std::optional<std::string> screenshot(const std::string& path);

  // Exit statuses.
  static constexpr int kOk = 0, kFailure = 1, kBadCommandLine = 2, kBadScript = 3, kDataDirInUse = 4,
                       kBadStore = 5, kRefusedEggCode = 6;

  App(AppOptions options);
  ~App();

 private:
  int run(const GameSetup& setup);
  void registerBuiltins();

  AppOptions options_;
  std::unique_ptr<Window> window_;
  bool quitRequested_ = false;
  bool fullscreen_ = false;
  AppLifecycle lifecycle_;
};

}  // namespace engine
