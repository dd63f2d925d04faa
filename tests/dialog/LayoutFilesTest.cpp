// Every layout file the game ships, held to the rules of a screen: it reads, it holds the widgets its
// screen's code looks for, nothing lies outside the reference canvas, and no two buttons that can show at
// the same time overlap or are too small for a finger.
#include <gtest/gtest.h>

#include <array>

#include <filesystem>
#include <map>
#include <set>
#include <variant>
#include <vector>

#include "engine/platform/Assets.h"
#include "engine/ui/LayoutFile.h"
#include "framework/dialog/GlobalDialog.h"
#include "framework/dialog/GlobalTextEditDialog.h"
#include "framework/keyboard/KeyHints.h"
#include "home/CoinGetPopup.h"
#include "economy/event/EventNoticeManager.h"
#include "home/HomeUI.h"
#include "home/shop/ItemShopManager.h"
#include "home/shop/ShopScrollNode.h"
#include "home/label/PenNameLabel.h"
#include "framework/keyboard/KeyHints.h"
#include "home/MorvelAppNoticeChecker.h"
#include "home/review/ReviewRewardUI.h"
#include "home/screenshot/ScreenShotResultUI.h"
#include "scenes/credit/CreditManager.h"
#include "scenes/languageselect/LanguageSelectManager.h"
#include "scenes/logo/LogoManager.h"
#include "scenes/policy/PolicyManager.h"
#include "scenes/tutorial/TutorialManager.h"
#include "scenes/eggtransfer/EggTransferManager.h"
#include "home/item/ItemSlotManager.h"
#include "home/put/ItemPutUI.h"

using engine::ui::LayoutFile;
using engine::ui::LayoutElement;
using engine::ui::Rect;

namespace {

// The widgets each screen's code finds by name. A new layout file needs its row.
const std::map<std::string, std::vector<std::string>>& requiredNames() {
  // Built once, on first use, and then returned by reference. The test compares an iterator from
  // one call with end() from another, which is valid only because both calls give the same map.
  static const std::map<std::string, std::vector<std::string>> names = [] {
    std::map<std::string, std::vector<std::string>> m;
    // The lists may be of different types and lengths, so the helper takes anything with begin()
    // and end() and copies it into strings. Adding the same file twice would replace the first
    // row.
    auto add = [&m](const char* file, const auto& list) { m[file] = {list.begin(), list.end()}; };
    // File and widget names come from the screen's own constants, so a name changed there is
    // looked for here without a second edit.
    add(CommonMorvel::GlobalDialog::TemplateName, CommonMorvel::GlobalDialog::ElementNames);
    add(CommonMorvel::GlobalTextEditDialog::TemplateName, CommonMorvel::GlobalTextEditDialog::ElementNames);
    add("HomeCanvas", HomeScene::HomeUI::ElementNames);
    add(ItemShopScene::ItemShopManager::LayoutName, ItemShopScene::ItemShopManager::ElementNames);
    // The node has its own layout file, but the list of its widgets belongs to ItemShopManager,
    // which is why the two names in this row come from different classes.
    add(ItemShopScene::ShopScrollNode::LayoutName, ItemShopScene::ItemShopManager::NodeElementNames);
    add("PenNameLabel", HomeScene::PenNameLabel::ElementNames);
    add(EventNotice::EventNoticeManager::LayoutName, EventNotice::EventNoticeManager::ElementNames);
    // This row and the next three are spelled out by hand, so they must be changed together with
    // the names in the layout files.
    m["PenNameLabelCanvas"] = {"PenNameLabels"};
    m["ImageDialog"] = {"ImageDialogPanel", "TitleText", "DescriptionText", "Image"};
    m["AdPresent"] = {"AdPresentButton", "PresentImage", "CmMark", "ErrorMark", "TimeLabel", "TimeText", "Coron"};
    m["Present"] = {"TitleText", "DescriptionText", "BoxLeft", "BoxCenter", "BoxRight", "PresentImage", "RewardImage",
                    "CountPanel", "CountText"};
    // The array type is written out because a bare braced list cannot be deduced for the helper's
    // generic parameter.
    add(CommonMorvel::KeyHints::TemplateName, std::array<std::string, 2>{"KeyHint", "Label"});
    add(HomeScene::MorvelAppNoticeChecker::LayoutName, HomeScene::MorvelAppNoticeChecker::ElementNames);
    add(HomeScene::ReviewRewardUI::LayoutName, HomeScene::ReviewRewardUI::ElementNames);
    add(HomeScene::ScreenShotResultUI::LayoutName, HomeScene::ScreenShotResultUI::ElementNames);
    add(HomeScene::CoinGetPopup::LayoutName, HomeScene::CoinGetPopup::ElementNames);
    add(HomeScene::CoinGetPopup::ValueLayoutName, HomeScene::CoinGetPopup::ValueElementNames);
    add(Logo::LogoManager::LayoutName, Logo::LogoManager::ElementNames);
    add(LanguageSelectScene::LanguageSelectManager::LayoutName, LanguageSelectScene::LanguageSelectManager::ElementNames);
    add(PolicyScene::PolicyManager::LayoutName, PolicyScene::PolicyManager::ElementNames);
    add(TutorialScene::TutorialManager::LayoutName, TutorialScene::TutorialManager::ElementNames);
    add(CreditScene::CreditManager::LayoutName, CreditScene::CreditManager::ElementNames);
    add(EggTransferScene::EggTransferManager::LayoutName, EggTransferScene::EggTransferManager::ElementNames);
    using ItemSlotScene::ItemSlotManager;
    // One manager works with three layout files, and each needs its own row, since the test looks
    // rows up by file name.
    add(ItemSlotManager::LayoutName, ItemSlotManager::ElementNames);
    add(ItemSlotManager::SlotLayoutName, ItemSlotManager::SlotElementNames);
    add(ItemSlotManager::BackLayoutName, ItemSlotManager::BackElementNames);
    add(HomeScene::ItemPutUI::LayoutName, HomeScene::ItemPutUI::ElementNames);
    return m;
  }();
  return names;
}

// Gives the names without folder or extension, the form in which both the loader and the map of
// required widgets take them.
std::vector<std::string> layoutFiles() {
  std::vector<std::string> out;
  // Only files directly in this folder are seen, not those in folders below it. A missing folder
  // throws, which fails the test.
  for (const auto& entry : std::filesystem::directory_iterator(engine::Assets::root() / "Layouts"))
    if (entry.path().extension() == ".yaml") out.push_back(entry.path().stem().string());
  // Directory order is unspecified; sorting keeps failures in the same order on each machine.
  std::sort(out.begin(), out.end());
  return out;
}

bool overlap(const Rect& a, const Rect& b) { return !a.intersect(b).empty(); }

TEST(LayoutFiles, EveryScreenReadsHoldsItsWidgetsStaysOnTheCanvasAndKeepsItsButtonsApart) {
  const auto files = layoutFiles();
  // Without this an empty folder would pass, as the loop would have nothing to check.
  ASSERT_FALSE(files.empty());
  for (const auto& name : files) {
    SCOPED_TRACE(name);
    auto loaded = LayoutFile::load(name);
    // The load gives either the file or an error text. The text is read only when the check fails,
    // so taking the string out of the variant is valid there. A failure ends the test, and later
    // files are not looked at.
    ASSERT_TRUE(std::holds_alternative<LayoutFile>(loaded)) << std::get<std::string>(loaded);
    const auto& file = std::get<LayoutFile>(loaded);
    const auto placed = file.placeAll();

    // Names are gathered from the whole tree, whatever their depth. A set drops repeats, so this
    // checks that a name exists, not how often.
    std::set<std::string> present;
    for (const auto& p : placed) present.insert(p.element->name);
    auto required = requiredNames().find(name);
    // A file without a row stops the test here, before the row is used below.
    ASSERT_NE(required, requiredNames().end()) << "no list of the widgets its screen looks for";
    for (const auto& widget : required->second) EXPECT_TRUE(present.contains(widget)) << "missing " << widget;

    const Rect canvas{0, 0, LayoutFile::ReferenceSize.x, LayoutFile::ReferenceSize.y};
    for (const auto& p : placed) {
      // The slack of 0.01 absorbs rounding in float positions. An element flush with the edge may
      // come out at -0.005 and still pass, while one at -0.02 fails.
      EXPECT_GE(p.rect.x, canvas.x - 0.01f) << p.path;
      EXPECT_GE(p.rect.y, canvas.y - 0.01f) << p.path;
      EXPECT_LE(p.rect.xMax(), canvas.xMax() + 0.01f) << p.path;
      EXPECT_LE(p.rect.yMax(), canvas.yMax() + 0.01f) << p.path;
      // An element squeezed to nothing could pass the four edge checks, so it is tested on its
      // own.
      EXPECT_FALSE(p.rect.empty()) << p.path;
    }

    // Buttons of two different forms never show together; all others may. A form names buttons, or the
    // groups that hold them (two notices that each carry their own button).
    std::map<std::string, std::string> formOf;
    // Turns the table round, from form to names into name to form. If a name stood in two forms,
    // the one visited last would win.
    for (const auto& [form, buttons] : file.forms())
      for (const auto& b : buttons) formOf[b] = form;
    // Finds the form a path belongs to, or an empty string if neither the element nor a group
    // above it is named by one.
    auto formOfPath = [&formOf](const std::string& path) {
      std::vector<std::string> names;
      // Splits the path at its slashes. For "A/B" the first round stores "A" and moves on to index
      // 2; the second finds no slash, stores "B" and ends.
      for (std::size_t from = 0;;) {
        const std::size_t slash = path.find('/', from);
        names.push_back(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
        if (slash == std::string::npos) break;
        from = slash + 1;
      }
      // Searched from the last name back, so the element's own entry wins over its group's, and an
      // inner group's over an outer one's.
      for (auto it = names.rbegin(); it != names.rend(); ++it)
        if (auto f = formOf.find(*it); f != formOf.end()) return f->second;
      return std::string();
    };
    // The pointers refer into the list of placed elements, which is const and outlives them.
    std::vector<const LayoutFile::Placed*> buttons;
    for (const auto& p : placed) {
      if (p.element->kind != LayoutElement::Kind::Button) continue;
      buttons.push_back(&p);
      // A finger finds it.
      EXPECT_GE(p.rect.width, 88) << p.path;
      EXPECT_GE(p.rect.height, 88) << p.path;
    }
    // The inner loop starts one past the outer, so each pair is compared once and no button with
    // itself: three buttons give three pairs.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      for (std::size_t j = i + 1; j < buttons.size(); ++j) {
        const auto fi = formOfPath(buttons[i]->path), fj = formOfPath(buttons[j]->path);
        // A pair is skipped only when both have a form and the forms differ. A button without a
        // form is compared with all the others, since it may show beside any form.
        if (!fi.empty() && !fj.empty() && fi != fj) continue;
        EXPECT_FALSE(overlap(buttons[i]->rect, buttons[j]->rect)) << buttons[i]->path << " and " << buttons[j]->path;
      }
    }
  }
}

}  // namespace
