/*
 * Decides whether to recommend an app, puts up its button and handles the answer. CheckShow runs
 * through conditions on the saved data and, if none stops it, keeps the app in currParam and
 * starts corShow, which waits and then calls Show. A press opens a dialog whose two callbacks both
 * record the time through save and hide the button. Init attaches the press handler, so it has to
 * follow the binding of the button in Create.
 */
#include "home/MorvelAppNoticeChecker.h"

#include <string>
#include <variant>

#include "economy/login/PlayerLoginDateTimeManager.h"
#include "economy/promo/DataManagerMorvelAppShow.h"
#include "economy/promo/MasterMorvelApp.h"
#include "engine/app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFile.h"
#include "framework/dialog/GlobalDialog.h"
#include "framework/sound/SoundManager.h"
#include "framework/text/IngameTextManager.h"
#include "framework/time/TimeManager.h"
#include "framework/time/TimeUtility.h"
#include "framework/utility/StringExtension.h"

namespace HomeScene {

namespace {

using CommonMorvel::SE;

std::uint32_t unixNow() {
  return CommonMorvel::TimeUtility::AsUnixTime(CommonMorvel::TimeManager::Instance().Now());
}

void playNoticeSe(SE se) { CommonMorvel::SoundManager::Instance().PlaySe(se); }

}  // namespace

MorvelAppNoticeChecker* MorvelAppNoticeChecker::Create() {
  auto loaded = engine::ui::LayoutFile::load(LayoutName);
  if (auto* err = std::get_if<std::string>(&loaded)) {
    engine::Log::error(*err);
    return nullptr;
  }
  // A widget name absent from the layout leaves its reference empty; the other methods test for
  // that and do without the widget.
  engine::SceneObject& root = std::get<engine::ui::LayoutFile>(loaded).build(nullptr);
  auto& checker = root.addComponent<MorvelAppNoticeChecker>();
  if (auto* b = engine::ui::findByName(root, ButtonName)) checker.button = b->getComponent<engine::ui::Button>();
  if (auto* i = engine::ui::findByName(root, ButtonImageName)) checker.buttonImage = i->getComponent<engine::ui::Image>();
  return &checker;
}

void MorvelAppNoticeChecker::Init() {
  // The handler tests this reference, so a press after the checker is gone does nothing. Each call
  // adds another handler, so Init belongs once per checker.
  engine::Ref<MorvelAppNoticeChecker> self(this);
  if (auto* b = button.get()) {
    b->onClick.add([self] {
      if (self) self->onButton();
    });
  }
  hideButton();
}

void MorvelAppNoticeChecker::CheckShow(float delay) {
  // 1.
  auto& data = Common::DataManagerMorvelAppShow::Instance();
  data.LoadSaveData();
  // 2.
  if (!data.HasData() || Common::PlayerLoginDateTimeManager::Instance().LoadLoginCount() <= LoginCountShow) return;
  // 3.
  const auto info = data.GetUrgeAppInfo();
  if (!info) return;
  const auto [no, urgeTime] = *info;
  // 4. A recommendation that lies in the future means the clock was set back: the interval starts again
  // from now instead of the unsigned difference wrapping round into "long ago".
  const std::uint32_t now = unixNow();
  if (urgeTime > now) {
    engine::Log::warning(std::string(ClockBackWarning) + std::to_string(no));
    data.SetInfo(no, now, true);
    return;
  }
  // Exactly the interval still counts as too early: if three days are 259200 seconds, a difference
  // of 259200 returns and 259201 goes on.
  if (now - urgeTime <= static_cast<std::uint32_t>(CommonMorvel::TimeUtility::GetSecondsFromDays(IntervalDay))) return;
  // 5.
  const auto* param = MasterData::MasterMorvelApp::Instance().GetParam(no);
  if (!param) return;
  // Kept by value because corShow reads it only after the delay, when the local pointer is out of
  // scope.
  currParam = *param;
  // 6.
  startRoutine(corShow(delay));
}

engine::Routine MorvelAppNoticeChecker::corShow(float delay) {
  co_await engine::seconds(delay);
  if (currParam) Show(*currParam);
}

void MorvelAppNoticeChecker::Show(const MasterData::EntityMorvelApp::Param& param) {
  // corShow passes currParam itself; with another param, this assignment makes a later press and
  // save refer to the app now on the button.
  currParam = param;
  if (auto* image = buttonImage.get()) image->sprite = param.GetImage();
  if (auto* b = button.get()) b->object().setActive(true);
}

bool MorvelAppNoticeChecker::IsShown() const {
  const auto* b = button.get();
  return b && b->object().activeInHierarchy();
}

void MorvelAppNoticeChecker::onButton() {
  playNoticeSe(SE::PonConfirm);
  if (!currParam) return;
  const auto& texts = CommonMorvel::IngameTextManager::Instance().Dialog.MorvelApp;
  const std::string text = CommonMorvel::StringExtension::ToFormat(texts.Main, {currParam->GetName()});
  engine::Ref<MorvelAppNoticeChecker> self(this);
  CommonMorvel::GlobalDialog::Instance().DisplaySelectDialog(
      currParam->GetImageElement(), text, texts.CancelBtn, texts.OKBtn,
      [self] {
        playNoticeSe(SE::PonCancel);
        if (!self) return;
        self->save();
        self->hideButton();
      },
      [self] {
        if (!self) return;
        // Recorded before the address is looked up, so an app with nothing to open also waits out
        // the interval.
        self->save();
        self->hideButton();
        // An identifier or address unfit to be opened has been logged and gives nothing to open.
        const std::string url = self->currParam ? self->currParam->GetStoreURL() : std::string();
        if (!url.empty()) engine::PlatformServices::openUrl(url);
      });
}

// Stores the moment of the answer, so the interval counts from there; a button left unpressed
// records nothing.
void MorvelAppNoticeChecker::save() {
  if (currParam) Common::DataManagerMorvelAppShow::Instance().SetInfo(currParam->no, unixNow(), true);
}

void MorvelAppNoticeChecker::hideButton() {
  if (auto* b = button.get()) b->object().setActive(false);
}

void MorvelAppNoticeChecker::RegisterDump() {
  engine::StateDump::add("crossPromo", [] {
    engine::StateDump::Json j;
    auto list = engine::StateDump::Json::array();
    if (Common::DataManagerMorvelAppShow::HasInstance())
      for (const auto& e : Common::DataManagerMorvelAppShow::Instance().list)
        list.push_back({{"AppNo", e.AppNo}, {"UrgeTime", e.UrgeTime}});
    j["list"] = std::move(list);
    const auto* checker = engine::World::current().findFirstActive<MorvelAppNoticeChecker>();
    j["shown"] = checker && checker->IsShown();
    // An answer does not clear currParam, so appNo can still name an app while shown is false; -1
    // means no active checker or no app chosen.
    j["appNo"] = checker && checker->currParam ? static_cast<int>(checker->currParam->no) : -1;
    return j;
  });
}

}  // namespace HomeScene
