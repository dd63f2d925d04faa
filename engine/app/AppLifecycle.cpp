/*
 * Maps SDL application and window events to a foreground or background state, and applies a change
 * by logging it and telling the current world. An event with no bearing on the state gives
 * nullopt, leaving the caller nothing to apply.
 */
#include "engine/app/AppLifecycle.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

std::optional<AppState> appStateAfter(const SDL_Event& event) {
  switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND: return AppState::Background;
    case SDL_APP_DIDENTERFOREGROUND: return AppState::Foreground;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: return AppState::Background;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: return AppState::Foreground;
        default: return std::nullopt;
      }
    default: return std::nullopt;
  }
}

void AppLifecycle::toBackground() { moveTo(AppState::Background); }

void AppLifecycle::toForeground() { moveTo(AppState::Foreground); }

void AppLifecycle::moveTo(AppState state) {
  if (state == state_) return;
  // Stored before the world is told, so a component that asks during the pause call already sees
  // the new state.
  state_ = state;
  const bool paused = state == AppState::Background;
  Log::info(paused ? kPausedLine : kResumedLine);
  World::current().sendApplicationPause(paused);
}

}  // namespace engine
