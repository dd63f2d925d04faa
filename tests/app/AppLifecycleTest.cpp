/*
 * Checks the way to the background and back in two halves: which SDL events mean a change of
 * state, and what a change sends to the game. The first half gives hand-made events to
 * appStateAfter, where an empty answer means that the state stays as it is. The second moves an
 * AppLifecycle by hand in a test world; a listener component there records the pauses it is told
 * of, and the matching log lines are counted.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/app/AppLifecycle.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "tests/support/WorldFixture.h"

using engine::AppLifecycle;
using engine::AppState;

namespace {

// Hears what every component of the game hears.
class PauseListener : public engine::Component {
 public:
  void OnApplicationPause(bool paused) override { heard.push_back(paused); }
  // Kept in order and with repeats, so a doubled or missing call shows when the lists are
  // compared.
  std::vector<bool> heard;
};

SDL_Event windowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  // The type says no more than that a window event came; what happened to the window is in this
  // field, so both must be set.
  e.window.event = static_cast<Uint8>(id);
  return e;
}

SDL_Event appEvent(SDL_EventType type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

int logged(const char* line) {
  int n = 0;
  // Compares whole lines, so a longer line that merely contains the text does not count.
  for (const auto& t : engine::Log::texts()) n += t == line ? 1 : 0;
  return n;
}

TEST(AppLifecycleEvents, MinimisedOrHiddenIsTheBackgroundButLosingTheFocusIsNot) {
  struct Case {
    const char* what;
    SDL_Event event;
    std::optional<AppState> state;
  } cases[] = {
      {"minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED), AppState::Background},
      {"hidden", windowEvent(SDL_WINDOWEVENT_HIDDEN), AppState::Background},
      {"app will enter background", appEvent(SDL_APP_WILLENTERBACKGROUND), AppState::Background},
      {"restored", windowEvent(SDL_WINDOWEVENT_RESTORED), AppState::Foreground},
      {"shown", windowEvent(SDL_WINDOWEVENT_SHOWN), AppState::Foreground},
      {"app did enter foreground", appEvent(SDL_APP_DIDENTERFOREGROUND), AppState::Foreground},
      {"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), std::nullopt},
      {"focus gained", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), std::nullopt},
      {"maximised", windowEvent(SDL_WINDOWEVENT_MAXIMIZED), std::nullopt},
      // Closing ends the run, and the end of a run takes the game to the background.
      {"close", windowEvent(SDL_WINDOWEVENT_CLOSE), std::nullopt},
      {"key", appEvent(SDL_KEYDOWN), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::appStateAfter(c.event), c.state) << c.what;
}

class AppLifecycleTest : public waddle::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    listener = &engine::SceneObject::create("Listener").addComponent<PauseListener>();
    frames(1);
    // Cleared last, so that lines written while the world starts are not counted.
    engine::Log::clear();
  }
  PauseListener* listener = nullptr;
  AppLifecycle lifecycle;
};

TEST_F(AppLifecycleTest, EachChangeIsSentAndLoggedOnceAndARepeatIsNotSentAgain) {
  EXPECT_EQ(lifecycle.state(), AppState::Foreground);
  // A window that is minimised and then hidden, shown again and restored, then left once more.
  for (AppState s : {AppState::Background, AppState::Background, AppState::Foreground, AppState::Foreground,
                     AppState::Background})
    lifecycle.moveTo(s);
  // Five moves but three changes: the second Background and the second Foreground repeat the
  // current state. That makes two pauses and one resume.
  EXPECT_EQ(listener->heard, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(lifecycle.inBackground());
  EXPECT_EQ(logged("app paused"), 2);
  EXPECT_EQ(logged("app resumed"), 1);
}

TEST_F(AppLifecycleTest, ComingBackWithoutHavingLeftSendsNothing) {
  // A new AppLifecycle is already in the foreground, so this is a repeat.
  lifecycle.toForeground();  // the window's first "shown"
  EXPECT_TRUE(listener->heard.empty());
  EXPECT_EQ(logged("app resumed"), 0);
}

}  // namespace
