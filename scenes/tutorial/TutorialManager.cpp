/*
 * Runs a paged tutorial whose length comes from the layout. The builder collects descriptions and
 * pages in parallel lists; Init fills in the texts, wires the buttons and shows the first page.
 * Page changes go through showPage, which keeps the visible page, the arrows and the counter in
 * step with currPage_. The screen is left either by confirming, which hides it, or by the language
 * button, which closes the fade and then calls the handler supplied from outside.
 */
#include "scenes/tutorial/TutorialManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"
#include "framework/scene/FadeManager.h"
#include "framework/scene/SceneName.h"
#include "framework/sound/SoundManager.h"
#include "framework/text/FontChecker.h"
#include "framework/text/IngameTextManager.h"
#include "scenes/ScreenLayout.h"

namespace TutorialScene {

namespace {
constexpr int kTutorialSortingOrder = 100;
void playTutorialSe(CommonMorvel::SE se) { CommonMorvel::SoundManager::Instance().PlaySe(se); }
}  // namespace

void TutorialManager::Register() {
  engine::SceneRegistry::instance().add(CommonMorvel::SceneName::Tutorial, [](engine::Scene&) {
    engine::SceneObject& root = ScreenLayout::BuildRoot(LayoutName, kTutorialSortingOrder);
    root.addComponent<CommonMorvel::FontChecker>();
    auto& man = root.addComponent<TutorialManager>();
    // Every description the layout holds, by index, and the page that holds it.
    for (int i = 0;; ++i) {
      // The numbering must have no gaps: with descriptions 0 to 4 the search ends at 5, and a
      // missing 2 would drop 3 and 4 as well.
      auto* text = ScreenLayout::Find<engine::ui::Text>(root, "TutorialDescription" + std::to_string(i));
      if (!text) break;
      man.descriptionTexts.emplace_back(text);
      // A page is added even if it was not found, as an empty reference, so that both lists keep
      // the same indices.
      man.pages.emplace_back(engine::ui::findByName(root, "Page" + std::to_string(i)));
    }
    man.confirmBtn = ScreenLayout::Find<engine::ui::Button>(root, "TutorialConfirmButton");
    man.languageBtn = ScreenLayout::Find<engine::ui::Button>(root, "TutorialLanguageButton");
    man.prevBtn = ScreenLayout::Find<engine::ui::Button>(root, "PrevButton");
    man.nextBtn = ScreenLayout::Find<engine::ui::Button>(root, "NextButton");
    man.pageText = ScreenLayout::Find<engine::ui::Text>(root, "PageText");
  });
}

void TutorialManager::Init() {
  const auto& descriptions = CommonMorvel::IngameTextManager::Instance().Tutorial.Descriptions;
  // A widget without its text stays empty rather than reading past the list.
  if (descriptions.size() < descriptionTexts.size())
    engine::Log::warning("チュートリアルの説明文が足りません: " + std::to_string(descriptions.size()) + " / " +
                         std::to_string(descriptionTexts.size()));
  for (std::size_t i = 0; i < descriptionTexts.size(); ++i)
    if (auto* t = descriptionTexts[i].get()) t->setText(i < descriptions.size() ? descriptions[i] : std::string());

  engine::Ref<TutorialManager> self(this);
  // Each button gets a handler that first checks that the manager still exists; a button missing
  // from the layout is skipped.
  auto wire = [self](const engine::Ref<engine::ui::Button>& button, auto action) {
    if (auto* b = button.get()) b->onClick.add([self, action] {
      if (self) action(*self);
    });
  };
  wire(confirmBtn, [](TutorialManager& m) { m.onConfirm(); });
  wire(languageBtn, [](TutorialManager& m) { m.onLanguage(); });
  // The step may go past the first or last page, since showPage limits the index.
  wire(prevBtn, [](TutorialManager& m) {
    playTutorialSe(CommonMorvel::SE::PonCancel);
    m.showPage(m.currPage_ - 1);
  });
  wire(nextBtn, [](TutorialManager& m) {
    playTutorialSe(CommonMorvel::SE::PonConfirm);
    m.showPage(m.currPage_ + 1);
  });
  showPage(0);
}

void TutorialManager::SetActive(bool active) {
  SceneBase::SetActive(active);
  if (active) showPage(0);
}

void TutorialManager::showPage(int page) {
  const int count = static_cast<int>(pages.size());
  if (count == 0) return;
  // With five pages, a request for 5 becomes 4 and -1 becomes 0. The early return above matters
  // here, because clamp needs an upper bound that is not below the lower one.
  currPage_ = std::clamp(page, 0, count - 1);
  for (int i = 0; i < count; ++i)
    if (auto* p = pages[i].get()) p->setActive(i == currPage_);
  // The arrows stay in place, unusable at either end.
  if (auto* b = prevBtn.get()) b->setInteractable(currPage_ > 0);
  if (auto* b = nextBtn.get()) b->setInteractable(currPage_ < count - 1);
  // The index starts at 0 but the player sees pages from 1: index 4 of five reads "5 / 5".
  if (auto* t = pageText.get()) t->setText(std::to_string(currPage_ + 1) + " / " + std::to_string(count));
}

// When no confirmation is pending, as on a repeated viewing, this just plays the sound and hides
// the screen, and the save is not touched.
void TutorialManager::onConfirm() {
  playTutorialSe(CommonMorvel::SE::PonConfirm);
  if (cbConfirm) {
    // Saved before the callback runs, so the confirmation is already recorded when the home reacts
    // to it.
    CommonMorvel::SaveManager::Instance().SaveBool(CommonMorvel::SaveKeyDefine::KEY_PLAYER_CONFIRM_TUTORIAL, true);
    // Cleared first: the home's confirmation runs once, whatever it does.
    auto confirm = std::move(cbConfirm);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly for the test
    // above to work next time.
    cbConfirm = nullptr;
    confirm();
  }
  SetActive(false);
}

void TutorialManager::onLanguage() {
  if (leaving_) return;
  // Without a way back to the language selection the fade would stay black for good.
  if (!cbLanguage) {
    engine::Log::warning("チュートリアルの言語ボタンに行き先がありません");
    return;
  }
  // Set before the fade starts, so a second press cannot begin another one. Both buttons are
  // disabled too, which keeps the player from confirming while the screen is going dark.
  leaving_ = true;
  playTutorialSe(CommonMorvel::SE::PonConfirm);
  if (auto* b = languageBtn.get()) b->setInteractable(false);
  if (auto* b = confirmBtn.get()) b->setInteractable(false);
  // The home's handler outlives this scene, which the language selection replaces.
  CommonMorvel::FadeManager::Instance().Close([language = cbLanguage] { language(); }, FadeSeconds);
}

}  // namespace TutorialScene
