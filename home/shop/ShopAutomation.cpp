/*
 * Lets scripts see and move the shop. The dump walks from the home to the shop manager, its scroll
 * view and the rows, and writes what each row in use currently shows. The scroll command takes the
 * same path to the view, after checkNo has accepted its argument. Both look the shop up afresh on
 * each call, so neither holds a pointer that could outlive the scene.
 */
#include "home/shop/ShopAutomation.h"

#include <string>

#include "engine/app/Script.h"
#include "engine/app/StateDump.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "home/HomeManager.h"
#include "home/shop/ItemShopManager.h"
#include "home/shop/ShopScrollNode.h"
#include "home/shop/ShopScrollView.h"
#include "home/shop/TipsManager.h"

namespace ItemShopScene::ShopAutomation {

namespace {

using Json = engine::StateDump::Json;

// Null when no active home exists or the home has no shop; both callers handle that.
ItemShopManager* shop() {
  auto* home = engine::World::current().findFirstActive<HomeScene::HomeManager>();
  return home ? home->itemShopMan.get() : nullptr;
}

const char* stateName(ShopScrollNode::State s) {
  switch (s) {
    case ShopScrollNode::State::Selling: return "Selling";
    case ShopScrollNode::State::ComingSoon: return "ComingSoon";
    case ShopScrollNode::State::OutDated: return "OutDated";
  }
  return "Selling";
}

bool overlaps(const engine::SceneObject& a, const engine::SceneObject& b) {
  auto& ui = engine::ui::UiSystem::current();
  engine::ui::Placement pa, pb;
  // An object without a placement counts as not overlapping.
  if (!ui.placementOf(a, pa) || !ui.placementOf(b, pb)) return false;
  return !pa.screenBounds().intersect(pb.screenBounds()).empty();
}

Json dump() {
  Json out = Json::object();
  ItemShopManager* manager = shop();
  // These three members are written before the first return, so a reader finds "shown", "rows" and
  // "tip" even when there is no shop.
  out["shown"] = manager && manager->IsActive() && manager->object().activeInHierarchy();
  out["rows"] = Json::array();
  out["tip"] = nullptr;
  if (!manager) return out;
  if (auto* tips = engine::ui::findByName(manager->object(), "TipsText"))
    if (auto* text = tips->getComponent<engine::ui::Text>()) out["tip"] = text->text();
  ShopScrollView* view = manager->scrollView.get();
  if (!view) return out;
  // Without a viewport the whole view object serves as the area for the "visible" test.
  const engine::SceneObject* viewport =
      view->scrollRect && view->scrollRect->viewport ? &view->scrollRect->viewport->object() : &view->object();
  const int count = static_cast<int>(view->items().size());
  for (ShopScrollNode* row : view->rows()) {
    // Skips rows that are switched off or point outside the list: with 5 items only indices 0 to 4
    // pass.
    if (!row->object().activeSelf() || row->itemIndex() < 0 || row->itemIndex() >= count) continue;
    Json r;
    r["path"] = engine::ui::pathOf(row->object());
    r["no"] = row->itemParam().no;
    r["state"] = stateName(row->currState());
    r["buyInteractable"] = row->buyButton && row->buyButton->isInteractable();
    // Null for an item on permanent sale, so a script can tell it from a limited one whose
    // countdown stands at zero.
    r["countdown"] = row->isLimitItem() && row->txtTimeLimit ? Json(row->txtTimeLimit->text()) : Json(nullptr);
    auto clock = row->clockColourName();
    r["clock"] = clock ? Json(*clock) : Json(nullptr);
    // The text counts only while the cover is up, because a row that goes on sale hides its cover
    // but keeps the old message in the text widget.
    r["cover"] = row->iconCover && row->iconCover->activeSelf() && row->txtCoverMessage
                     ? Json(row->txtCoverMessage->text())
                     : Json(nullptr);
    // An active row may still be scrolled out of sight, so this is measured on the screen and not
    // taken from the active flag.
    r["visible"] = overlaps(row->object(), *viewport);
    out["rows"].push_back(std::move(r));
  }
  return out;
}

std::optional<std::string> checkNo(const engine::ScriptLine& line) {
  const std::string& n = line.args[0];
  // Digits only, nine at most: the largest value, 999999999, fits a 32-bit int, so the std::stoi
  // in the command cannot throw. Signs and spaces are refused as well.
  if (n.empty() || n.size() > 9 || n.find_first_not_of("0123456789") != std::string::npos)
    return "\"shop-scroll-to\" needs an item number, not \"" + n + "\"";
  return std::nullopt;
}

}  // namespace

void Register() {
  engine::StateDump::add("shop", [] { return dump(); });
  engine::ScriptCommands::add("shop-scroll-to", {1, 1, checkNo, [](const engine::ScriptLine& l, engine::ScriptContext& c) {
                                                   ItemShopManager* manager = shop();
                                                   ShopScrollView* view = manager ? manager->scrollView.get() : nullptr;
                                                   const int no = std::stoi(l.args[0]);
                                                   // A missing shop and an item that is not in the list
                                                   // end in the same failure message.
                                                   if (!view || !view->ScrollTo(no)) {
                                                     c.fail("shop-scroll-to: the shop sells no item " + l.args[0]);
                                                     return;
                                                   }
                                                   // Gives the list a frame after the scroll before the
                                                   // script goes on.
                                                   c.waitFrames(1);
                                                 }});
}

}  // namespace ItemShopScene::ShopAutomation
