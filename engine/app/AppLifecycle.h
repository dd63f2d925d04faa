#pragma once
// Whether the game is in the foreground or in the background, and the one step between the two. Each
// change is logged ("app paused", "app resumed") and sent to every component (OnApplicationPause) once:
// asking for the state the game is already in does nothing, so no component hears a pause twice in a row.
#include <optional>

union SDL_Event;

namespace engine {

enum class AppState { Foreground, Background };

// Where a window or application event takes the game: minimised or hidden goes to the background,
// restored or shown comes back. A window that only loses or gains the focus stays where it is (the game
// is still on screen).
std::optional<AppState> appStateAfter(const SDL_Event& event);

class AppLifecycle {
 public:
  void toBackground();
  void toForeground();
  void moveTo(AppState state);
  AppState state() const { return state_; }
  bool inBackground() const { return state_ == AppState::Background; }

  static constexpr const char* kPausedLine = "app paused";
  static constexpr const char* kResumedLine = "app resumed";

 private:
  AppState state_ = AppState::Foreground;
};

}  // namespace engine
