#include "home/label/PenNameLabel.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "framework/utility/StringExtension.h"

namespace HomeScene {

namespace {
// The pill behind the text: the text's width plus this much on each side, and round caps of the pill's height.
constexpr float kPenNameLabelPillPadding = 10.0f;
}  // namespace

void PenNameLabel::Init(engine::ui::RectTransform& canvas) {
  canvasRectTran = &canvas;
  penId = -1;
  nameFontSize = label ? static_cast<int>(label->fontSize) - 4 : 0;
  SetActive(false);
}

void PenNameLabel::SetInfo(const std::string& text, int lv, int id, engine::SceneObject* tran) {
  penName = text;
  penLv = lv;
  penId = id;
  targetTran = tran;
  isUpdatePos = false;
}

void PenNameLabel::ShowTextAll() {
  // The name is the player's text: tags in it are shown as typed.
  setLabelText(CommonMorvel::StringExtension::ToFormat(
      TextAllFormat, {engine::ui::escapeRichText(penName), std::to_string(nameFontSize), std::to_string(penLv)}));
  isUpdatePos = true;
  updatePos();
  SetActive(true);
}

void PenNameLabel::ShowNameOnly() {
  setLabelText(engine::ui::escapeRichText(penName));
  isUpdatePos = true;
  updatePos();
  SetActive(true);
}

void PenNameLabel::SetActive(bool isActive) { object().setActive(isActive); }

void PenNameLabel::SetDisable() {
  penId = -1;
  targetTran = nullptr;
  isUpdatePos = false;
  SetActive(false);
}

bool PenNameLabel::IsShown() const { return object().activeInHierarchy(); }

void PenNameLabel::setLabelText(const std::string& richText) {
  auto* text = label.get();
  if (!text) return;
  text->setText(richText);
  // The pill fits the text: a plain middle between two round caps.
  const engine::Vec2 size = text->preferredSize();
  const float h = selfRectTran ? selfRectTran->sizeDelta.y : size.y;
  const float w = std::max(size.x + 2 * kPenNameLabelPillPadding, 1.0f);
  if (auto* rt = text->object().getComponent<engine::ui::RectTransform>()) rt->sizeDelta = {w, h};
  if (auto* b = back.get())
    if (auto* rt = b->object().getComponent<engine::ui::RectTransform>()) rt->sizeDelta = {w, h};
  if (auto* c = capLeft.get())
    if (auto* rt = c->object().getComponent<engine::ui::RectTransform>()) rt->setAnchoredPosition({-w / 2, 0});
  if (auto* c = capRight.get())
    if (auto* rt = c->object().getComponent<engine::ui::RectTransform>()) rt->setAnchoredPosition({w / 2, 0});
  if (selfRectTran) selfRectTran->sizeDelta = {w + h, h};
}

bool PenNameLabel::FollowTarget() {
  auto* target = targetTran.get();
  auto* canvas = canvasRectTran.get();
  if (!target || !canvas || !selfRectTran) return false;
  // A penguin just past the screen's edge still has its label at the edge: the point is taken even
  // outside the camera's part of the screen, as long as it lies in front of the camera.
  const auto* camera = engine::Camera::main();
  if (!camera) return false;
  const engine::Vec3 screen = camera->worldToScreenPoint(target->transform().position());
  if (!(screen.z > 0)) return false;
  screenPos = {screen.x, screen.y};
  engine::ui::Placement placement;
  if (!canvas->placement(placement)) return false;
  engine::Vec2 local;
  if (!placement.screenToLocal(screenPos, local)) return false;
  // A penguin at the edge of the screen keeps its whole label on the screen.
  const engine::ui::Rect area = canvas->rect();
  const float half = Size().x / 2;
  if (area.width > 2 * half) local.x = std::clamp(local.x, area.x + half, area.xMax() - half);
  setPos = local;
  return true;
}

engine::Vec2 PenNameLabel::Size() const { return selfRectTran ? selfRectTran->sizeDelta : engine::Vec2(0); }

void PenNameLabel::PlaceAt(engine::Vec2 pos) {
  if (selfRectTran) selfRectTran->setAnchoredPosition(pos);
}

void PenNameLabel::updatePos() {
  if (FollowTarget()) PlaceAt(setPos);
}

}  // namespace HomeScene
