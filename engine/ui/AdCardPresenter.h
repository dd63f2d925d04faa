#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/platform/AdHouseCard.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class Text;

// Draws the advertising stand-in's full-screen house "video" card: a dimmed screen, a card with the
// title, the text and the countdown, and a close button once the countdown is over. The card sits on its
// own canvas above everything else (the fade included) and survives scene changes while it is up.
class UiAdCardPresenter : public AdCardPresenter {
 public:
  static constexpr int SortingOrder = 1000;
  void show(const AdCardView& view, std::function<void()> close) override;
  void update(const AdCardView& view) override;
  void hide() override;

  // Installs this presenter for the house card.
  static void install();

 private:
  Ref<SceneObject> canvas_;
  Ref<Text> title_, text_, countdown_;
  Ref<SceneObject> closeButton_;
  std::function<void()> close_;
};

}  // namespace engine::ui
