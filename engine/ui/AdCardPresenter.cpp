/*
 * Builds a full-screen card out of scene objects on its own canvas and keeps its texts and close
 * button up to date. show removes any earlier card, builds the new tree, stores references to the
 * parts that change and ends by calling update. update and hide reach the card only through those
 * references, so both do nothing visible when no card is up.
 */
#include "engine/ui/AdCardPresenter.h"

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

SceneObject& element(const char* name, SceneObject& parent, Vec2 anchor, Vec2 position, Vec2 size) {
  auto& o = SceneObject::create(name, &parent.transform());
  o.addComponent<RectTransform>().anchorAt(anchor, position, size);
  return o;
}

// The label is anchored at its parent's centre, so position is an offset from there, and it is
// kept out of hit testing.
Text& label(SceneObject& parent, const char* name, Vec2 position, Vec2 size, float fontSize, Color color) {
  auto& o = element(name, parent, {0.5f, 0.5f}, position, size);
  auto& t = o.addComponent<Text>();
  t.fontSize = fontSize;
  t.alignment = TextAnchor::MiddleCenter;
  t.color = color;
  t.raycastTarget = false;
  return t;
}

// A closable view reads "0" whatever secondsLeft holds: with 3 seconds left it gives "3" while not
// closable and "0" once closable.
std::string countdownText(const AdCardView& view) {
  return view.closable ? std::string("0") : std::to_string(view.secondsLeft);
}

}  // namespace

// hide must run before close_ is stored, because hide also clears close_.
void UiAdCardPresenter::show(const AdCardView& view, std::function<void()> close) {
  hide();
  close_ = std::move(close);
  auto& root = SceneObject::create("AdCardCanvas");
  root.keepAcrossScenes();
  Canvas::setup(root, SortingOrder);
  auto& scaler = *root.getComponent<CanvasScaler>();
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {750, 1335};
  scaler.matchWidthOrHeight = 0;

  // The dimmed screen takes every touch while the card is up.
  auto& shade = SceneObject::create("AdCardShade", &root.transform());
  shade.addComponent<RectTransform>().stretch();
  shade.addComponent<Image>().color = {0.05f, 0.08f, 0.16f, 0.92f};

  auto& card = element("AdCard", shade, {0.5f, 0.5f}, {0, 40}, {620, 760});
  auto& cardImage = card.addComponent<Image>();
  cardImage.color = {0.99f, 0.98f, 0.94f, 1};
  cardImage.raycastTarget = false;
  auto& stripe = element("AdCardStripe", card, {0.5f, 1}, {0, -60}, {620, 120});
  auto& stripeImage = stripe.addComponent<Image>();
  stripeImage.color = {0.36f, 0.62f, 0.91f, 1};
  stripeImage.raycastTarget = false;

  title_ = Ref<Text>(&label(stripe, "AdCardTitle", {0, 0}, {580, 100}, 40, {1, 1, 1, 1}));
  text_ = Ref<Text>(&label(card, "AdCardText", {0, 60}, {560, 360}, 34, {0.16f, 0.2f, 0.3f, 1}));
  countdown_ = Ref<Text>(&label(card, "AdCardCountdown", {0, -260}, {300, 120}, 88, {0.36f, 0.62f, 0.91f, 1}));

  auto& button = element("AdCardClose", shade, {1, 1}, {-70, -70}, {96, 96});
  auto& buttonImage = button.addComponent<Image>();
  buttonImage.color = {1, 1, 1, 1};
  buttonImage.setSprite("Sprites/UI/Close");
  // The handler holds a bare this, so the presenter must outlive the button. show may be given an
  // empty function, hence the test.
  button.addComponent<Button>().onClick.add([this] {
    if (close_) close_();
  });
  closeButton_ = Ref<SceneObject>(&button);
  canvas_ = Ref<SceneObject>(&root);
  // Comes last because update writes through the references stored above; it also hides the close
  // button at once when the view is not closable yet.
  update(view);
}

void UiAdCardPresenter::update(const AdCardView& view) {
  if (Text* t = title_.get()) t->setText(view.title);
  if (Text* t = text_.get()) t->setText(view.text);
  if (Text* t = countdown_.get()) t->setText(countdownText(view));
  if (SceneObject* b = closeButton_.get()) b->setActive(view.closable);
}

// With no card up this only resets empty references, which show relies on for its first call.
void UiAdCardPresenter::hide() {
  if (SceneObject* c = canvas_.get()) c->destroy();
  canvas_.reset();
  title_.reset();
  text_.reset();
  countdown_.reset();
  closeButton_.reset();
  close_ = nullptr;
}

void UiAdCardPresenter::install() { AdHouseCard::setPresenter(std::make_shared<UiAdCardPresenter>()); }

}  // namespace engine::ui
