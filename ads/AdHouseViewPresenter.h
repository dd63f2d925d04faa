#pragma once
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/platform/AdUnits.h"

namespace engine {
class SceneObject;
}

namespace SDKManagerBrellix {

// Draws the stand-in's banner and native views in window runs: the house banner strip and the house
// native video, each where the SDK was told to put it. Like a phone SDK's own views they lie above the
// game's interface and take no part in its hit testing.
class AdHouseViewPresenter : public engine::AdViewPresenter {
 public:
  static constexpr int SortingOrder = 950;

  void show(const std::string& unitId, const engine::AdRect& rect, bool video) override;
  void hide(const std::string& unitId) override;

  static void Install();

 private:
  std::map<std::string, engine::Ref<engine::SceneObject>> views;
};

}  // namespace SDKManagerBrellix
