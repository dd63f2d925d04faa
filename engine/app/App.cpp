/*
 * Runs the program from command line to exit status. Setup registers commands and scenes, loads
 * the script, takes the data folder, sets clock and seed, opens the window, attaches graphics and
 * starts the game, each step able to end the run with its own status. The loop then alternates
 * script, frame and pacing until something asks it to stop. Shutdown goes through the background
 * state, writes the requested screenshot and dump, stops the game and tears down the world before
 * graphics and window.
 */
#include "engine/app/App.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <random>
#include <thread>

#include "engine/app/Input.h"
#include "engine/app/Script.h"
#include "engine/app/StateDump.h"
#include "engine/app/Window.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/MomentRange.h"
#include "engine/platform/NotificationStoreJson.h"
#include "engine/platform/PlatformServices.h"

namespace engine {

namespace {
App* currentApp = nullptr;
// A signal handler may do very little, so it just sets this flag, and the loop looks at it between
// frames.
volatile std::sig_atomic_t signalled = 0;
void onSignal(int) { signalled = 1; }

// A static inside a function is built on first use, so a handler can be registered from another
// file's static initialiser whatever the order of initialisation. The graphics hooks are kept the
// same way.
App::ScreenshotHandler& screenshotHandler() {
  static App::ScreenshotHandler h;
  return h;
}

App::GraphicsHooks& graphicsHooks() {
  static App::GraphicsHooks h;
  return h;
}

// Detaches the renderer when the run ends, whichever way it ends, while the window still exists.
struct GraphicsAttachment {
  bool attached = false;
  ~GraphicsAttachment() {
    if (attached && graphicsHooks().detach) graphicsHooks().detach();
  }
};

std::optional<std::string> checkInt(const ScriptLine& line, std::int64_t min) {
  try {
    std::size_t used = 0;
    long long v = std::stoll(line.args[0], &used);
    // Comparing the consumed length refuses trailing text: for "12x", stoll reads 12 and uses 2 of
    // 3 characters. The throw lands in the same catch as stoll's own errors for text that is no
    // number or is out of range.
    if (used != line.args[0].size() || v < min) throw std::invalid_argument("");
  } catch (...) {
    return "\"" + line.command + "\" needs a whole number of at least " + std::to_string(min) + ", not \"" +
           line.args[0] + "\"";
  }
  return std::nullopt;
}
}  // namespace

App* App::current() { return currentApp; }

// The newest App becomes the current one, which is how script commands without a captured pointer
// reach it.
App::App(AppOptions options) : options_(std::move(options)) { currentApp = this; }

App::~App() {
  // Cleared only if it still points here, so destroying an older App does not unregister a newer
  // one.
  if (currentApp == this) currentApp = nullptr;
}

// The attach hook is read once during run, so hooks have to be set before that to take effect.
void App::setGraphicsHooks(GraphicsHooks hooks) { graphicsHooks() = std::move(hooks); }

void App::setScreenshotHandler(ScreenshotHandler handler) { screenshotHandler() = std::move(handler); }

std::optional<std::string> App::screenshot(const std::string& path) {
  // Having no handler is an ordinary failure with a message, so both the script command and the
  // command line option can report it.
  if (!screenshotHandler()) return std::string("screenshots need the renderer, which this run does not have");
  return screenshotHandler()(path);
}

// The values go into the world's time, where the loop reads them for pacing. Without a window,
// nothing more happens, as headless frames are not paced.
void App::setTargetFrameRate(int fps, int vsyncCount) {
  auto& t = World::current().time();
  t.targetFrameRate = fps;
  t.vSyncCount = vsyncCount;
  if (window_) window_->setVsync(vsyncCount > 0);
}

// Adds the engine's own script commands and dump members. The game's registration comes after this
// in run, and both precede loading the script.
void App::registerBuiltins() {
  constexpr std::size_t any = SIZE_MAX;
  (void)any;
  ScriptCommands::add("frames", {1, 1, [](const ScriptLine& l) { return checkInt(l, 0); },
                                 [](const ScriptLine& l, ScriptContext& c) { c.waitFrames(std::stoll(l.args[0])); }});
  ScriptCommands::add("seconds", {1, 1,
                                  [](const ScriptLine& l) -> std::optional<std::string> {
                                    // The check and the action parse the same text separately. The
                                    // action dereferences its result untested, so it relies on
                                    // this check having passed; the clock commands below follow
                                    // the same pattern.
                                    if (parseScriptSeconds(l.args[0])) return std::nullopt;
                                    return "\"seconds\" needs a number of seconds from 0 to " +
                                           std::to_string(static_cast<int>(kLongestScriptSeconds)) + ", not \"" +
                                           l.args[0] + "\"";
                                  },
                                  [](const ScriptLine& l, ScriptContext& c) {
                                    c.waitSeconds(*parseScriptSeconds(l.args[0]));
                                  }});
  ScriptCommands::add("clock", {1, 1,
                                [](const ScriptLine& l) -> std::optional<std::string> {
                                  auto t = DeviceClock::read(l.args[0]);
                                  if (auto* why = std::get_if<std::string>(&t)) return "\"" + l.args[0] + "\" " + *why;
                                  return std::nullopt;
                                },
                                [](const ScriptLine& l, ScriptContext&) {
                                  DeviceClock::instance().set(*DeviceClock::parse(l.args[0]));
                                }});
  ScriptCommands::add("advance-clock", {1, 1,
                                        [](const ScriptLine& l) -> std::optional<std::string> {
                                          if (parseDuration(l.args[0])) return std::nullopt;
                                          return "\"" + l.args[0] + "\" is not a duration such as 90s, 31m, 2h or 3d";
                                        },
                                        [](const ScriptLine& l, ScriptContext& c) {
                                          // Where the clock lands is known only now, from where it stands.
                                          auto by = *parseDuration(l.args[0]);
                                          auto& clock = DeviceClock::instance();
                                          // The target is tested before the clock moves, so a
                                          // refused command leaves the time unchanged and fails
                                          // the script with the range in its message.
                                          if (!MomentRange::holds(MomentRange::moved(clock.now(), by))) {
                                            c.fail("\"advance-clock " + l.args[0] + "\" would move the clock from " +
                                                   DeviceClock::format(clock.now()) + " out of its range " +
                                                   MomentRange::text());
                                            return;
                                          }
                                          clock.advance(by);
                                        }});
  ScriptCommands::add("background", {0, 0, nullptr, [](const ScriptLine&, ScriptContext&) {
                                       App::current()->lifecycle().toBackground();
                                     }});
  ScriptCommands::add("foreground", {0, 0, nullptr, [](const ScriptLine&, ScriptContext&) {
                                       App::current()->lifecycle().toForeground();
                                     }});
  ScriptCommands::add("dump", {1, 1, nullptr, [](const ScriptLine& l, ScriptContext& c) {
                                 if (auto err = StateDump::write(l.args[0])) c.fail(*err);
                               }});
  ScriptCommands::add("screenshot", {1, 1, nullptr, [](const ScriptLine& l, ScriptContext& c) {
                                       if (auto err = App::screenshot(l.args[0])) c.fail(*err);
                                     }});
  ScriptCommands::add("quit", {0, 0, nullptr, [](const ScriptLine&, ScriptContext& c) { c.quit(); }});

  // Dump members are callbacks, so their values are those of the moment the dump is written, not
  // of registration.
  StateDump::add("frame", [] { return StateDump::Json(World::current().time().frameCount); });
  StateDump::add("clock", [] { return StateDump::Json(DeviceClock::format(DeviceClock::instance().now())); });
  StateDump::add("scenes", [] { return StateDump::Json(World::current().scenes().loadedSceneNames()); });
  StateDump::add("log", [] { return StateDump::Json(Log::texts()); });
  StateDump::add("notifications", [] {
    auto& service = PlatformServices::notifications();
    return notificationStoreJson(service.channels(), service.pending());
  });
}

int App::main(int argc, char** argv, const GameSetup& setup) {
  auto parsed = parseCommandLine(argc, argv);
  if (auto* exit = std::get_if<CommandLineExit>(&parsed)) {
    (exit->status == 0 ? std::cout : std::cerr) << exit->message << (exit->message.ends_with('\n') ? "" : "\n");
    // Asking for information, with status 0, prints to standard output, and a bad command line to
    // standard error. Neither creates an App.
    return exit->status;
  }
  App app(std::get<AppOptions>(std::move(parsed)));
  return app.run(setup);
}

int App::run(const GameSetup& setup) {
  // A dump to standard output must stay clean JSON: the log then goes to standard error only.
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  registerBuiltins();
  if (setup.registerGame) setup.registerGame();

  // Scenes are looked up after the game has registered its own, and before a folder is taken or a
  // window opened, so a mistyped name costs nothing.
  if (!SceneRegistry::instance().has(options_.scene)) {
    std::cerr << "waddle: there is no scene \"" << options_.scene << "\"\n";
    return kBadCommandLine;
  }

  std::optional<ScriptRunner> script;
  if (options_.script) {
    auto loaded = ScriptRunner::load(*options_.script);
    if (auto* err = std::get_if<std::string>(&loaded)) {
      std::cerr << "waddle: " << *err << "\n";
      return kBadScript;
    }
    // The runner is kept in an optional, and the loop treats an empty one as a run without a
    // script.
    script.emplace(std::get<ScriptRunner>(std::move(loaded)));
  }

  auto dir = DataDir::resolve(options_.dataDir);
  // The folder is acquired before the game starts, so two runs cannot share one store. A folder
  // already in use has its own exit status, apart from other failures.
  if (auto refusal = DataDir::acquire(dir)) {
    std::cerr << "waddle: " << refusal->message << "\n";
    return refusal->reason == DataDirRefusal::Reason::InUse ? kDataDirInUse : kFailure;
  }

  // Clock and seed.
  auto& clock = DeviceClock::instance();
  if (options_.clock) {
    // A clock given on the command line moves with game time, so frames advance it and not the
    // time that really passes. It takes precedence in windowed runs too.
    clock.setFollowingGameTime(*DeviceClock::parse(*options_.clock));
  } else if (options_.headless) {
    // A headless run without a given clock starts from the present whole second and then also
    // follows game time.
    clock.setFollowingGameTime(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
  } else {
    clock.useRealTime();
  }
  // A given seed wins, even 0. Otherwise headless runs use 0, so that they repeat, and windowed
  // ones a fresh random seed.
  Random::seed(options_.seed ? *options_.seed : (options_.headless ? 0 : std::random_device{}()));

  if (!options_.headless) {
    auto opened = Window::open("Waddle", options_.windowWidth, options_.windowHeight);
    if (auto* err = std::get_if<std::string>(&opened)) {
      std::cerr << "waddle: " << *err << " (use --headless to run without a window)\n";
      return kFailure;
    }
    window_ = std::get<std::unique_ptr<Window>>(std::move(opened));
    // Vsync starts off and the sleep at the end of the loop does the pacing, until
    // setTargetFrameRate turns vsync on.
    window_->setVsync(false);
    // Minimised or hidden is the desktop's "in the background"; the listener goes with the window.
    window_->addListener([this](const SDL_Event& e) {
      // Events that do not change the app state give no value and are passed over.
      if (auto state = appStateAfter(e)) lifecycle_.moveTo(*state);
    });
  }
  // Declared before attaching, so each later return detaches through its destructor. The window is
  // a member of App and outlives this local.
  GraphicsAttachment graphics;
  if (window_ && graphicsHooks().attach) {
    if (auto err = graphicsHooks().attach(*window_)) {
      std::cerr << "waddle: " << *err << " (use --headless to run without a window)\n";
      return kFailure;
    }
    // Set only after attach succeeded; a failed attach is not followed by a detach.
    graphics.attached = true;
  }

  // The game starts with its data folder, clock, seed and graphics in place, but before any scene
  // is loaded.
  if (setup.start) {
    if (auto exit = setup.start(options_)) {
      std::cerr << "waddle: " << exit->message << "\n";
      return exit->status;
    }
  }

  // A colony job uses the started game but loads no scene and runs no frames. It returns here,
  // past the screenshot, dump and stop steps below.
  if (options_.isColonyJob()) {
    // Failure is the starting value, so a setup without a job handler reports an error status.
    int jobStatus = kFailure;
    if (setup.colonyJob) {
      jobStatus = setup.colonyJob(options_);
    } else {
      std::cerr << "waddle: this build cannot export or import a colony\n";
    }
    World::reset();
    DataDir::release();
    return jobStatus;
  }

  World& world = World::current();
  // F11 switches full screen in every scene; headless runs keep the state and say it, like a window would.
  Input::current();  // reads its keys before the hook below looks at them
  world.addHook(Stage::Input, [this] {
    if (!Input::current().keyPressed(InputKey::F11)) return;
    fullscreen_ = !fullscreen_;
    if (window_) window_->setFullscreen(fullscreen_);
    Log::info(fullscreen_ ? "full screen on" : "full screen off");
  });
  world.scenes().loadSceneNow(options_.scene);

  int status = kOk;
  using clock_t = std::chrono::steady_clock;
  auto last = clock_t::now();
  // Both conditions are checked only between frames, so a frame that has begun is finished before
  // the run ends.
  while (!quitRequested_ && !signalled) {
    if (script) {
      // The script is pumped before the frame, so what its commands change is seen by the frame
      // that follows. Waiting in seconds is measured in game time, the value passed here.
      auto s = script->pump(world.time().time);
      if (s == ScriptRunner::Status::Failed) {
        std::cerr << "waddle: " << script->failure() << "\n";
        status = kBadScript;
        // The break skips the move to the background, but a requested screenshot or dump and the
        // stop hook still run.
        break;
      }
      if (s == ScriptRunner::Status::Quit) break;
      // A finished script ends the run unless a frame limit was given; then the frames go on until
      // that limit.
      if (s == ScriptRunner::Status::Done && !options_.frames) break;
    }
    // Tested before the frame runs, so a limit of 0 runs none.
    if (options_.frames && world.time().frameCount >= *options_.frames) break;

    if (options_.headless) {
      // Every headless frame has the same length and there is no sleep, so a run goes as fast as
      // the machine allows without its game timing depending on that speed.
      world.runFrame(Time::kFixedDelta);
    } else {
      if (!window_->pumpEvents()) break;
      auto now = clock_t::now();
      float dt = std::chrono::duration<float>(now - last).count();
      last = now;
      // A stall is cut short: after two seconds without a frame, the game advances by just 0.1
      // seconds instead of leaping ahead.
      dt = std::clamp(dt, 0.0f, 0.1f);
      // The first frame gets the fixed step, since the time measured so far reflects startup and
      // not play.
      if (world.time().frameCount == 0) dt = Time::kFixedDelta;
      if (graphics.attached && graphicsHooks().beforeFrame) {
        // With a renderer attached, its hook prepares the frame. Otherwise the window is cleared
        // here, so that swap does not show old contents.
        graphicsHooks().beforeFrame(world);
      } else {
        glViewport(0, 0, window_->width(), window_->height());
        glClearColor(0.09f, 0.13f, 0.22f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      }
      world.runFrame(dt);
      window_->swap();
      // A target of 0 or less means 60. At a target of 30 the budget is about 33 ms, so a frame
      // that took 10 ms sleeps for roughly 23.
      int fps = world.time().targetFrameRate > 0 ? world.time().targetFrameRate : 60;
      auto budget = std::chrono::duration<double>(1.0 / fps);
      auto spent = clock_t::now() - now;
      // With vsync on there is no sleep, since waiting in the swap already sets the pace and a
      // second wait would add to it.
      if (world.time().vSyncCount == 0 && spent < budget)
        std::this_thread::sleep_for(budget - spent);
    }
    // Reported after the frame is complete, so a wait counted in frames covers whole frames.
    if (script) script->frameDone();
  }

  // However a run ends well (quit, the script's or the frames' end, the window closed, a signal), the game
  // leaves the way it leaves a phone screen: what it does on the way into the background lands in the
  // dump and in the final save. A run stopped by a bad script just stops.
  if (status == kOk) lifecycle_.toBackground();

  if (options_.screenshot) {
    if (auto err = screenshot(*options_.screenshot)) {
      std::cerr << "waddle: " << *err << "\n";
      // Only a good status is replaced, here and below, so the exit code names the first thing
      // that went wrong while later messages still appear.
      if (status == kOk) status = kFailure;
    }
  }
  // The dump is written before the stop hook and the reset, while the world its callbacks read
  // still exists.
  if (options_.dump) {
    if (auto err = StateDump::write(*options_.dump)) {
      std::cerr << "waddle: " << *err << "\n";
      if (status == kOk) status = kFailure;
    }
  }
  if (setup.stop) {
    // The game stops before the world is torn down, so its final work can still use it.
    if (auto exit = setup.stop()) {
      std::cerr << "waddle: " << exit->message << "\n";
      if (status == kOk) status = exit->status;
    }
  }
  // The world goes first, so objects that hold graphics resources can free them while the renderer
  // and window still exist.
  World::reset();
  if (graphics.attached && graphicsHooks().detach) graphicsHooks().detach();
  // Cleared so that the destructor of the attachment does not detach a second time.
  graphics.attached = false;
  window_.reset();
  // The folder is released last, after the stop hook and the teardown, so that another run cannot
  // take it while this one may still write.
  DataDir::release();
  return status;
}

}  // namespace engine
