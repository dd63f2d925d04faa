/*
 * Builds and runs the screen where the player picks a language. Register finds the widgets and
 * fills in the texts; Start then runs a routine that loads the policy scene hidden, opens the
 * fade, connects the buttons and shows the current language. After that the callbacks drive
 * everything: pick changes only this screen and currIdx, showPolicy reads currIdx, and onConfirm
 * applies it to the game and leaves for home.
 */
#include "scenes/languageselect/LanguageSelectManager.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"
#include "framework/scene/FadeManager.h"
#include "framework/scene/SceneLoader.h"
#include "framework/scene/SceneName.h"
#include "framework/sound/SoundManager.h"
#include "framework/text/FontChecker.h"
#include "framework/text/IngameTextManager.h"
#include "scenes/ScreenLayout.h"
#include "scenes/policy/PolicyManager.h"
#include "scenes/policy/PrivacyPolicyUnit.h"

namespace LanguageSelectScene {

using CommonMorvel::IngameTextManager;
using Language = CommonMorvel::IngameTextManager::Language;

namespace {
constexpr int kLanguageSelectSortingOrder = 20;
constexpr int kJapanese = static_cast<int>(Language::Japanese);
constexpr int kEnglish = static_cast<int>(Language::English);

void playConfirmSe() { CommonMorvel::SoundManager::Instance().PlaySe(CommonMorvel::SE::PonConfirm); }
}  // namespace

void LanguageSelectManager::Register() {
  engine::SceneRegistry::instance().add(CommonMorvel::SceneName::LanguageSelect, [](engine::Scene&) {
    engine::SceneObject& root = ScreenLayout::BuildRoot(LayoutName, kLanguageSelectSortingOrder);
    root.addComponent<CommonMorvel::FontChecker>();
    auto& man = root.addComponent<LanguageSelectManager>();
    // Widgets are kept as references that may be empty, so later code tests each one before use
    // and a layout lacking one still runs.
    man.titleText = ScreenLayout::Find<engine::ui::Text>(root, "TitleText");
    // The order must follow the values of Language, because pick uses the language number as the
    // index. The buttons and check marks below use the same numbering.
    man.titleStrs = {"言語を選んでください", "请选择语言", "Choose your language"};
    for (int i = 0; i < LanguageCount; ++i) {
      auto* button = ScreenLayout::Find<engine::ui::Button>(root, "LanguageButton" + std::to_string(i));
      man.selectButtons[i] = button;
      if (button) man.checkMarks[i] = engine::ui::findByName(button->object(), "Check");
    }
    man.confirmButton = ScreenLayout::Find<engine::ui::Button>(root, "ConfirmButton");
    man.confirmText = ScreenLayout::Find<engine::ui::Text>(root, "ConfirmText");
    man.confirmStrs = {"けってい", "确定", "OK"};
    if (auto* unit = engine::ui::findByName(root, "PolicyUnit")) man.policyUnit = &PolicyScene::PrivacyPolicyUnit::Bind(*unit);
  });
}

void LanguageSelectManager::Start() { startRoutine(corStart()); }

engine::Routine LanguageSelectManager::corStart() {
  // 1. The policy screen, loaded hidden over this one.
  // The flag outlives this routine: the load reports on the global host even if this scene is gone.
  auto policyReady = std::make_shared<bool>(false);
  // The callbacks hold this reference instead of a bare this, and test it first, since they can
  // run after the component is gone.
  engine::Ref<LanguageSelectManager> self(this);
  CommonMorvel::SceneLoader::Instance().LoadSceneAsyncAdditive(
      CommonMorvel::SceneName::Policy, [self, policyReady](CommonMorvel::SceneBase& base) {
        *policyReady = true;
        if (!self) return;
        // If the scene is not run by a PolicyManager, policyMan stays empty and showPolicy does
        // nothing; the loaded scene is hidden all the same.
        if (auto* man = dynamic_cast<PolicyScene::PolicyManager*>(&base)) {
          self->policyMan = man;
          man->Init();
        }
        base.SetActive(false);
      });
  // A policy scene that never reports (its loader has said why) must not leave the player in the dark.
  for (int frame = 0; !*policyReady && frame < PolicyWaitFrames; ++frame) co_await engine::nextFrame();
  if (!*policyReady) engine::Log::error("ScenePolicy が読み込めないまま言語選択を始めます");

  // 2.
  auto& fade = CommonMorvel::FadeManager::Instance();
  // The cover is set to full before it opens, so the screen fades in from covered.
  fade.SetAlphaOne();
  fade.Open(nullptr, FadeSeconds);

  // 3.
  for (int i = 0; i < LanguageCount; ++i) {
    // The index is captured by value, so each button keeps its own language after the loop has
    // ended.
    if (auto* b = selectButtons[i].get()) b->onClick.add([self, i] {
      if (!self) return;
      playConfirmSe();
      self->pick(i);
    });
  }
  if (auto* b = confirmButton.get()) b->onClick.add([self] {
    if (self) self->onConfirm();
  });
  if (auto* unit = policyUnit.get()) {
    // The policy is looked up when the button is pressed, not here, because it may not have loaded
    // yet.
    unit->cbBtn = [self] {
      if (self) self->showPolicy();
    };
    unit->Init();
  }

  // 4.
  pick(static_cast<int>(IngameTextManager::CurrSettingLanguage()));
}

// Shows a language on this screen without saving it. It runs once at the start and again on each
// press, so the title, buttons, marks and policy notice stay in step with currIdx.
void LanguageSelectManager::pick(int language) {
  // A stored value that is no language picks English, the language whose texts it shows.
  if (language < 0 || language >= LanguageCount) language = kEnglish;
  currIdx = language;
  if (auto* t = titleText.get()) t->setText(titleStrs[language]);
  if (auto* t = confirmText.get()) t->setText(confirmStrs[language]);
  for (int i = 0; i < LanguageCount; ++i) {
    // The picked language's button is the one that cannot be pressed, so picking another makes it
    // available again.
    if (auto* b = selectButtons[i].get()) b->setInteractable(i != language);
    if (auto* mark = checkMarks[i].get()) mark->setActive(i == language);
  }
  // The notice knows only Japanese or not, so Chinese and English share one form.
  if (auto* unit = policyUnit.get()) unit->SetLanguage(language == kJapanese);
}

void LanguageSelectManager::showPolicy() {
  auto* man = policyMan.get();
  // Empty when the policy scene has not loaded or has failed; the press then has no effect.
  if (!man) return;
  // The language is set before the screen is made active, so it does not appear in the one used
  // last time.
  man->Setup(currIdx == kJapanese);
  man->SetLanguage(currIdx);
  man->SetActive(true);
}

void LanguageSelectManager::onConfirm() {
  // The home is on its way: a second press would start a second load.
  if (confirming_) return;
  confirming_ = true;
  playConfirmSe();
  // The language buttons are locked too, so currIdx cannot change while the screen fades out.
  for (auto& ref : selectButtons)
    if (auto* b = ref.get()) b->setInteractable(false);
  if (auto* b = confirmButton.get()) b->setInteractable(false);
  // Applied before the home scene is loaded, so that home starts in the chosen language.
  IngameTextManager::ChangeLanguage(static_cast<Language>(currIdx));
  // LogoManager reads this flag at the next start and then goes straight home.
  CommonMorvel::SaveManager::Instance().SaveBool(CommonMorvel::SaveKeyDefine::KEY_IS_DONE_SET_LANGUAGE, true);
  auto& fade = CommonMorvel::FadeManager::Instance();
  fade.SetAlphaOne();
  // The load is the fade's callback, so it is not started at the press itself. The callback
  // captures nothing and does not depend on this component.
  fade.Close([] { engine::World::current().scenes().loadScene(CommonMorvel::SceneName::Home); }, FadeSeconds);
}

}  // namespace LanguageSelectScene
