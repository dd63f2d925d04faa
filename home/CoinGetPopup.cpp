/*
 * Shows a rising, fading label with the gained value over the place it came from. Build loads the
 * layouts and hooks cbGetValue, which calls Show and then bumps the score. Show takes a label from
 * a limited pool, and Update advances it each frame until it is hidden for reuse. Both position it
 * through place, which derives everything from the label's frame count.
 */
#include "home/CoinGetPopup.h"

#include <algorithm>
#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "home/MoneyScore.h"
#include "simulation/field/ProductManager.h"

namespace HomeScene {

namespace {

std::optional<engine::ui::LayoutFile> loadPopupLayout(const char* name) {
  auto loaded = engine::ui::LayoutFile::load(name);
  if (auto* err = std::get_if<std::string>(&loaded)) {
    engine::Log::error(*err);
    return std::nullopt;
  }
  return std::get<engine::ui::LayoutFile>(std::move(loaded));
}

}  // namespace

CoinGetPopup* CoinGetPopup::Build(ProductManager& products, MoneyScore* score) {
  auto canvasLayout = loadPopupLayout(LayoutName);
  auto valueLayout = loadPopupLayout(ValueLayoutName);
  // Leaves before anything is built or hooked: cbGetValue stays as it was, so the score gets no
  // bump from here either.
  if (!canvasLayout || !valueLayout) return nullptr;
  auto& popup = canvasLayout->build(nullptr).addComponent<CoinGetPopup>();
  popup.valueLayout = std::move(valueLayout);
  // The callback is stored in products and could outlive the popup or the score, so it holds
  // references that it checks on each call.
  engine::Ref<CoinGetPopup> shown(&popup);
  engine::Ref<MoneyScore> bumped(score);
  products.cbGetValue = [shown, bumped](int value, engine::Vec3 at) {
    if (auto* p = shown.get()) p->Show(value, at);
    if (auto* s = bumped.get()) s->Bump();
  };
  return &popup;
}

CoinGetPopup::Rising* CoinGetPopup::freeLabel() {
  for (auto& label : labels)
    if (!label.shown && label.rect) return &label;
  // The pool grows on demand up to MaxShown; finished labels are hidden, not removed, and serve
  // later values.
  if (labels.size() < MaxShown && valueLayout) {
    engine::SceneObject& o = valueLayout->build(&object().transform());
    Rising label;
    label.rect = o.getComponent<engine::ui::RectTransform>();
    auto& group = o.getOrAddComponent<engine::ui::CanvasGroup>();
    group.blocksRaycasts = false;  // a finger on a pill still reaches the coins below it
    label.group = &group;
    if (auto* text = engine::ui::findByName(o, "ValueText")) label.text = text->getComponent<engine::ui::Text>();
    labels.push_back(label);
    return &labels.back();
  }
  // All in use: the one shown longest gives way.
  auto oldest = std::min_element(labels.begin(), labels.end(),
                                 [](const Rising& a, const Rising& b) { return a.order < b.order; });
  // With no label at all, as when the value layout is absent, Show drops the value.
  return oldest == labels.end() ? nullptr : &*oldest;
}

void CoinGetPopup::Show(int value, const engine::Vec3& worldPosition) {
  Rising* label = freeLabel();
  if (!label || !label->rect) return;
  if (auto* text = label->text.get()) text->setText("+" + std::to_string(value));
  label->at = worldPosition;
  label->frame = 0;
  label->shown = true;
  // A running number, so that labels shown in the same frame still have a definite oldest.
  label->order = ++shownSoFar;
  // Drawn last among its siblings, so the newest value is on top.
  label->rect->transform().setAsLastSibling();
  // Placed before it is activated, so a reused label does not appear at its last position. If the
  // place cannot be found on the canvas, the label stays free.
  if (!place(*label)) label->shown = false;
  label->rect->object().setActive(label->shown);
}

std::size_t CoinGetPopup::ShownCount() const {
  return static_cast<std::size_t>(std::count_if(labels.begin(), labels.end(), [](const Rising& l) { return l.shown; }));
}

bool CoinGetPopup::place(Rising& label) {
  // The coin's place on the screen now (the camera may move meanwhile), in the canvas's own units.
  const auto screen = engine::Camera::mainScreenPoint(label.at);
  engine::ui::Placement canvas;
  if (!screen || !engine::ui::UiSystem::current().placementOf(object(), canvas)) return false;
  engine::Vec2 local;
  if (!canvas.screenToLocal(*screen, local)) return false;
  // t is the share of ShowFrames gone by. The rise eases out as 1 - (1 - t)^2: at t = 0.5 it has
  // already covered 0.75 of RiseHeight.
  const float t = static_cast<float>(label.frame) / ShowFrames;
  const float rise = RiseHeight * (1.0f - (1.0f - t) * (1.0f - t));
  // Taking off the canvas rectangle's x and y makes the point an offset from that corner.
  label.rect->setAnchoredPosition(local - engine::Vec2(canvas.rect.x, canvas.rect.y) +
                                  engine::Vec2(0, LiftAboveCoin + rise));
  const float grow = std::min(1.0f, static_cast<float>(label.frame) / GrowFrames);
  // The same easing from StartScale to full size, held at 1 once GrowFrames have passed.
  const float scale = StartScale + (1.0f - StartScale) * (1.0f - (1.0f - grow) * (1.0f - grow));
  label.rect->transform().setLocalScale({scale, scale, 1});
  // The clamp keeps alpha at 1 until fewer than FadeFrames remain; with half of those left it is
  // 0.5.
  if (auto* group = label.group.get())
    group->alpha = std::clamp(static_cast<float>(ShowFrames - label.frame) / FadeFrames, 0.0f, 1.0f);
  return true;
}

void CoinGetPopup::Update() {
  for (auto& label : labels) {
    if (!label.shown || !label.rect) continue;
    ++label.frame;
    // The limit is tested before place runs, so t stays below 1 there; a label whose place can no
    // longer be found is hidden early.
    if (label.frame >= ShowFrames || !place(label)) {
      label.shown = false;
      label.rect->object().setActive(false);
    }
  }
}

}  // namespace HomeScene
