/*
 * Builds the event notice scene and switches it between banner and open view. The registered
 * builder creates the manager, reads the authored texts and binds the layout's widgets; `Init`
 * then picks the language, checks the event period and either unloads the scene or connects the
 * two buttons. `isShowDate` carries the decision from the file through the period check to that
 * choice. Widgets are held as references that may be empty, and each use tests them.
 */
#include "economy/event/EventNoticeManager.h"

#include <yaml-cpp/yaml.h>

#include <variant>

#include "economy/event/EventBannerSetting.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/Text.h"
#include "framework/scene/SceneLoader.h"
#include "framework/scene/SceneName.h"
#include "framework/sound/SoundManager.h"
#include "framework/text/IngameTextManager.h"

namespace EventNotice {

namespace {

// Gives null both when no object has the name and when the object lacks the component.
template <class T>
T* noticeWidget(engine::SceneObject& root, const char* name) {
  auto* o = engine::ui::findByName(root, name);
  return o ? o->getComponent<T>() : nullptr;
}

// The authored notice: whether it is offered and its texts per language. A file that is missing or
// wrong offers nothing (the error line names it).
void loadNotice(EventNoticeManager& man) {
  auto text = engine::Assets::readText(EventNoticeManager::SettingPath, {".yaml"});
  if (!text) {
    engine::Log::error(std::string("イベントのお知らせがありません: ") + EventNoticeManager::SettingPath);
    return;
  }
  try {
    YAML::Node root = YAML::Load(*text);
    auto titles = root["titleStrs"], contents = root["contentStrs"];
    // The sizes must be exactly 3 because the loop below fills fixed arrays of three, indexed by
    // language.
    if (!titles.IsSequence() || !contents.IsSequence() || titles.size() != 3 || contents.size() != 3) {
      engine::Log::error(std::string("イベントのお知らせには3言語の titleStrs と contentStrs が要ります: ") +
                         EventNoticeManager::SettingPath);
      return;
    }
    for (std::size_t i = 0; i < 3; ++i) {
      man.titleStrs[i] = titles[i].as<std::string>();
      man.contentStrs[i] = contents[i].as<std::string>();
    }
    // Set last on purpose of order: a text that fails to convert throws before this line, so
    // `isShowDate` keeps its default false and the notice is not offered.
    man.isShowDate = root["isShowDate"].as<bool>(false);
  } catch (const YAML::Exception& ex) {
    engine::Log::error(std::string("イベントのお知らせが読めません: ") + EventNoticeManager::SettingPath + ": " + ex.what());
  }
}

}  // namespace

void EventNoticeManager::RegisterScene() {
  engine::SceneRegistry::instance().add(CommonMorvel::SceneName::EventNotice, [](engine::Scene&) {
    auto& root = engine::SceneObject::create(CommonMorvel::SceneName::EventNotice);
    auto& man = root.addComponent<EventNoticeManager>();
    loadNotice(man);
    auto loaded = engine::ui::LayoutFile::load(LayoutName);
    if (auto* err = std::get_if<std::string>(&loaded)) {
      engine::Log::error(*err);
      // The manager stays in the scene with empty widget references, which the other methods
      // tolerate.
      return;
    }
    engine::SceneObject& canvas = std::get<engine::ui::LayoutFile>(loaded).build(nullptr);
    man.btnBanner = noticeWidget<engine::ui::Button>(canvas, "BtnBanner");
    man.view = engine::ui::findByName(canvas, "View");
    man.btnCover = noticeWidget<engine::ui::Button>(canvas, "BtnCover");
    man.titleText = noticeWidget<engine::ui::Text>(canvas, "TitleText");
    man.contentText = noticeWidget<engine::ui::Text>(canvas, "ContentText");
  });
}

void EventNoticeManager::Init() {
  // 1.
  if (auto* v = view.get()) v->setActive(false);
  setActiveBanner(false);
  engine::Log::warning(NoBannerLog);
  // 2.
  const auto lang = static_cast<std::size_t>(CommonMorvel::IngameTextManager::CurrSettingLanguage());
  // A language value outside the three texts, including a negative one that the cast makes huge,
  // leaves the layout's own text in place.
  if (lang < titleStrs.size()) {
    if (auto* t = titleText.get()) t->setText(titleStrs[lang]);
    if (auto* t = contentText.get()) t->setText(contentStrs[lang]);
  }
  // The authored notice is offered only while its period runs: outside it the banner would announce a
  // festival that is not on.
  if (isShowDate) checkLimitDate();
  // 3.
  if (!isShowDate) {
    // Returning right after the unload request leaves the buttons without handlers.
    CommonMorvel::SceneLoader::Instance().UnloadAddSceneAsync(CommonMorvel::SceneName::EventNotice);
    return;
  }
  // 4.
  engine::Ref<EventNoticeManager> self(this);
  // The canvas is built apart from the manager's object, so the handler holds a `Ref` and tests it
  // on each click instead of relying on `this`.
  if (auto* b = btnBanner.get()) b->onClick.add([self] {
    if (self) self->onBanner();
  });
  if (auto* b = btnCover.get()) b->onClick.add([self] {
    if (self) self->onCover();
  });
}

void EventNoticeManager::onBanner() {
  CommonMorvel::SoundManager::Instance().PlaySe(CommonMorvel::SE::PonConfirm);
  if (auto* v = view.get()) v->setActive(true);
  setActiveBanner(false);
  // The callback is looked up at the click, so it may be set after `Init`. It runs once the view
  // is already open.
  if (cbShow) cbShow();
}

void EventNoticeManager::onCover() {
  CommonMorvel::SoundManager::Instance().PlaySe(CommonMorvel::SE::PonCancel);
  if (auto* v = view.get()) v->setActive(false);
  setActiveBanner(true);
  if (cbHide) cbHide();
}

void EventNoticeManager::checkLimitDate() {
  auto* setting = Common::EventBannerSetting::Instance();
  // Overwrites the authored flag, so a later call cannot tell that the notice was once offered. A
  // missing setting component counts as no event.
  isShowDate = setting && setting->IsRunning();
  setActiveBanner(isShowDate);
}

void EventNoticeManager::setActiveBanner(bool isActive) {
  // Switches the button's whole object, not just the button component.
  if (auto* b = btnBanner.get()) b->object().setActive(isActive);
}

}  // namespace EventNotice
