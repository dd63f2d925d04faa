/*
 * Draws each advertising view as a scene object with its own canvas, remembered by unit id.
 * Showing a unit first removes what it showed before, so an id has at most one view; hiding
 * destroys the object and forgets the id. Rectangles arrive in screen pixels from the top left and
 * are turned into the canvas's lower-left coordinates.
 */
#include "ads/AdHouseViewPresenter.h"

#include <algorithm>
#include <memory>

#include "engine/core/World.h"
#include "engine/platform/AdNetwork.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace SDKManagerBrellix {

void AdHouseViewPresenter::Install() { engine::AdViewUnit::setPresenter(std::make_shared<AdHouseViewPresenter>()); }

void AdHouseViewPresenter::show(const std::string& unitId, const engine::AdRect& rect, bool video) {
  hide(unitId);
  // The old view is already gone here, so an empty rectangle leaves the unit with nothing on
  // screen.
  if (rect.width <= 0 || rect.height <= 0) return;
  auto& root = engine::SceneObject::create(video ? "AdNativeView" : "AdBannerView");
  root.keepAcrossScenes();
  engine::ui::Canvas::setup(root, SortingOrder);
  // The SDK's rectangle is in screen pixels: one canvas unit a pixel.
  auto& scaler = *root.getComponent<engine::ui::CanvasScaler>();
  scaler.uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler.scaleFactor = 1;

  const float screenHeight = engine::ui::UiSystem::current().screenSize().y;
  auto& view = engine::SceneObject::create("View", &root.transform());
  auto& placed = view.addComponent<engine::ui::RectTransform>();
  placed.anchorMin = placed.anchorMax = {0, 0};
  placed.pivot = {0, 0};
  placed.sizeDelta = {rect.width, rect.height};
  // Anchor and pivot are both the lower left corner, so the position is that corner of the view.
  // On a screen 1280 high, a view 100 high at y = 0 lands at 1180, against the top edge.
  placed.setAnchoredPosition({rect.x, screenHeight - rect.y - rect.height});
  auto& picture = view.addComponent<engine::ui::Image>();
  picture.setSprite(video ? "Sprites/Ads/HouseNative" : "Sprites/Ads/HouseBanner");
  picture.raycastTarget = false;

  if (!video) {
    // The game's name on the strip, clear of the penguin at its left end.
    auto& title = engine::SceneObject::create("Title", &view.transform());
    title.addComponent<engine::ui::RectTransform>().stretch(rect.height * 1.1f, 0, rect.height * 0.3f, 0);
    auto& text = title.addComponent<engine::ui::Text>();
    text.setText(engine::World::current().extension<engine::AdNetwork>().settings().cardTitle);
    // The text grows with the strip but stays at 12 or more: a strip 50 high gives 23, and below
    // about 26 the lower limit takes over.
    text.fontSize = std::max(12.0f, rect.height * 0.46f);
    text.alignment = engine::ui::TextAnchor::MiddleCenter;
    text.color = {0.18f, 0.24f, 0.36f, 1};
    text.raycastTarget = false;
  }
  views[unitId] = engine::Ref<engine::SceneObject>(&root);
}

void AdHouseViewPresenter::hide(const std::string& unitId) {
  auto it = views.find(unitId);
  if (it == views.end()) return;
  // The object may have been destroyed elsewhere, which leaves the reference empty; the entry is
  // erased either way.
  if (auto* o = it->second.get()) o->destroy();
  views.erase(it);
}

}  // namespace SDKManagerBrellix
