/*
 * Builds and runs the credit screen. The builder given to the registry creates the layout, adds
 * the manager and stores the widgets it finds; Init then starts corSetup, which loads the policy
 * scene, waits for it, fades in and fills the captions and button handlers. A widget the layout
 * lacks is skipped. The policy button shows the loaded scene, while either back button fades out,
 * unloads both scenes and calls cbClosed. `closing_` stops both kinds of press once closing has
 * begun.
 */
#include "scenes/credit/CreditManager.h"

#include <algorithm>
#include <memory>

#include "AppVersion.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/scene/FadeManager.h"
#include "framework/scene/SceneLoader.h"
#include "framework/scene/SceneName.h"
#include "framework/sound/SoundManager.h"
#include "framework/text/FontChecker.h"
#include "framework/text/IngameTextManager.h"
#include "framework/utility/StringExtension.h"
#include "scenes/ScreenLayout.h"
#include "scenes/credit/OpenStorePageButton.h"
#include "scenes/credit/OpenWebsiteButton.h"
#include "scenes/credit/StorePageSettings.h"
#include "scenes/policy/PolicyManager.h"
#include "scenes/policy/PrivacyPolicyUnit.h"

namespace CreditScene {

using CommonMorvel::IngameTextManager;
using CommonMorvel::SceneName;

namespace {
// Reaches only the empty canvas that BuildRoot sets up when the layout cannot be read.
constexpr int kCreditSortingOrder = 200;
}  // namespace

void CreditManager::Register() {
  engine::SceneRegistry::instance().add(SceneName::Credit, [](engine::Scene&) {
    engine::SceneObject& root = ScreenLayout::BuildRoot(LayoutName, kCreditSortingOrder);
    root.addComponent<CommonMorvel::FontChecker>();
    auto& man = root.addComponent<CreditManager>();
    man.backCoverBtn = ScreenLayout::Find<engine::ui::Button>(root, "BackCoverButton");
    man.backBtn = ScreenLayout::Find<engine::ui::Button>(root, "BackButton");
    man.textVesion = ScreenLayout::Find<engine::ui::Text>(root, "TextVesion");
    man.textTitle = ScreenLayout::Find<engine::ui::Text>(root, "TextTitle");
    man.textCenter = ScreenLayout::Find<engine::ui::Text>(root, "TextCenter");
    man.textReviewBtn = ScreenLayout::Find<engine::ui::Text>(root, "TextReviewBtn");
    man.textSupportBtn = ScreenLayout::Find<engine::ui::Text>(root, "TextSupportBtn");
    man.backText = ScreenLayout::Find<engine::ui::Text>(root, "BackText");
    // corSetup indexes these by the numeric value of the language, so their order must follow that
    // enumeration. The last entry also serves values past the end.
    man.backStrs = {"もどる", "返回", "Back"};
    if (auto* unit = engine::ui::findByName(root, "PolicyUnit")) man.policyUnit = &PolicyScene::PrivacyPolicyUnit::Bind(*unit);
    if (auto* o = engine::ui::findByName(root, "StorePageButton")) {
      // Only attached here. Setup adds the press handler once corSetup has read the addresses.
      auto& store = o->addComponent<OpenStorePageButton>();
      store.button = o->getComponent<engine::ui::Button>();
      man.storePageButton = &store;
    }
    if (auto* o = engine::ui::findByName(root, "WebsiteButton")) {
      auto& site = o->addComponent<OpenWebsiteButton>();
      site.button = o->getComponent<engine::ui::Button>();
      man.websiteButton = &site;
    }
  });
}

// Call it once per screen: a second run would load the policy scene again and add the click
// handlers again.
void CreditManager::Init() { startRoutine(corSetup()); }

engine::Routine CreditManager::corSetup() {
  // 1.
  const auto language = IngameTextManager::CurrSettingLanguage();
  const bool isJapanese = language == IngameTextManager::Language::Japanese;
  // 2., 3. The flag outlives this routine: the load reports on the global host.
  auto policyReady = std::make_shared<bool>(false);
  // The callbacks hold this Ref instead of `this` and test it first, because a load or a press may
  // report after the manager is gone.
  engine::Ref<CreditManager> self(this);
  CommonMorvel::SceneLoader::Instance().LoadSceneAsyncAdditive(
      SceneName::Policy, [self, policyReady, isJapanese, language](CommonMorvel::SceneBase& base) {
        *policyReady = true;
        // The flag is already set at this point, so a scene with another kind of manager ends the
        // wait too; policyMan then stays null.
        if (auto* man = dynamic_cast<PolicyScene::PolicyManager*>(&base)) {
          man->Init();
          man->Setup(isJapanese);
          man->SetLanguage(static_cast<int>(language));
          if (self) self->policyMan = man;
        }
        // Loaded ahead of time but kept hidden until onPolicyButton shows it.
        base.SetActive(false);
      });
  // Waits at most 120 frames, about two seconds at 60 frames per second, so a failed load cannot
  // keep the screen black. A load that finishes later still fills policyMan through its callback.
  for (int frame = 0; !*policyReady && frame < PolicyWaitFrames; ++frame) co_await engine::nextFrame();
  if (!*policyReady) engine::Log::error("ScenePolicy が読み込めないままクレジットを開きます");
  // 4.
  CommonMorvel::FadeManager::Instance().Open(nullptr, FadeSeconds);
  // 5.
  if (auto* t = textVesion.get()) t->setText(CommonMorvel::StringExtension::ToFormat(VersionFormat, {AppVersion}));
  // 6.
  for (auto* ref : {&backCoverBtn, &backBtn}) {
    if (auto* b = ref->get()) b->onClick.add([self] {
      if (self) self->closeScene();
    });
  }
  // 7.
  if (auto* unit = policyUnit.get()) {
    unit->cbBtn = [self] {
      if (self) self->onPolicyButton();
    };
    unit->Init();
    unit->SetLanguage(isJapanese);
  }
  // 8.
  const auto& texts = IngameTextManager::Instance().Credit;
  // No co_await follows the wait above, so the steps from the fade onwards run in one go and the
  // captions are set as the fade begins.
  if (auto* t = textTitle.get()) t->setText(texts.Title);
  if (auto* t = textCenter.get()) t->setText(texts.Center);
  if (auto* t = textReviewBtn.get()) t->setText(texts.Review);
  if (auto* t = textSupportBtn.get()) t->setText(texts.Support);
  // A stored value that is no language shows the English caption, as the texts do.
  const auto backIdx = std::min<std::size_t>(static_cast<std::size_t>(IngameTextManager::Instance().LanguageInUse()),
                                              backStrs.size() - 1);
  // With three captions the index is capped at 2: a stored 7 gives "Back", and a negative value
  // turns into a huge size_t and ends there too.
  if (auto* t = backText.get()) t->setText(backStrs[backIdx]);
  // The two outside addresses, checked as they are read.
  const auto settings = StorePageSettings::Load();
  if (auto* store = storePageButton.get()) store->Setup(settings);
  if (auto* site = websiteButton.get()) site->Setup(settings.website);
}

void CreditManager::onPolicyButton() {
  if (closing_) return;
  CommonMorvel::SoundManager::Instance().PlaySe(CommonMorvel::SE::PonConfirm);
  // Null while the policy scene has not reported; the press then only makes its sound.
  if (auto* man = policyMan.get()) man->SetActive(true);
}

void CreditManager::closeScene() {
  // The first press closes; the buttons are unusable from then on, so a second press during the fade
  // cannot start a second unload.
  if (closing_) return;
  // Stops onPolicyButton as well, so the policy scene is not shown while it is about to be
  // unloaded. It is never reset, as the manager goes with its scene.
  closing_ = true;
  CommonMorvel::SoundManager::Instance().PlaySe(CommonMorvel::SE::PonCancel);
  for (auto* ref : {&backCoverBtn, &backBtn})
    if (auto* b = ref->get()) b->setInteractable(false);
  // What runs after the unload must not reach into this scene, which is gone by then.
  auto closed = cbClosed;
  CommonMorvel::FadeManager::Instance().Close(
      [closed] {
        auto& loader = CommonMorvel::SceneLoader::Instance();
        // The policy scene this screen loaded goes with it: each visit would otherwise leave one behind.
        if (engine::World::current().scenes().sceneByName(SceneName::Policy))
          loader.UnloadAddSceneAsync(SceneName::Policy);
        // The fade back in and `closed` wait for the credit scene's unload only, not for the
        // policy scene's.
        loader.UnloadAddSceneAsync(SceneName::Credit, [closed] {
          CommonMorvel::FadeManager::Instance().Open(nullptr, FadeSeconds);
          // Calling an empty std::function would throw, and cbClosed may be unset.
          if (closed) closed();
        });
      },
      FadeSeconds);
}

}  // namespace CreditScene
