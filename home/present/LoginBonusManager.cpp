/*
 * Decides whether a daily bonus is due and, if so, runs a routine that polls until a video is
 * ready and the common dialogs are free, then puts up a two-button choice. The answer goes
 * straight to the caller's callbacks: the code here reads the time of the last bonus but neither
 * writes it nor pays anything out. The dialogShown flag follows the dialog from display to answer
 * or hiding, and feeds the state dump.
 */
#include "home/present/LoginBonusManager.h"

#include "ads/SDKManagerBrellixMovieReward.h"
#include "economy/item/CommonImageDataBase.h"
#include "economy/login/PlayerLoginDateTimeManager.h"
#include "engine/app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/dialog/GlobalDialog.h"
#include "framework/dialog/GlobalTextEditDialog.h"
#include "framework/text/IngameTextManager.h"
#include "framework/time/TimeManager.h"

namespace Common {

namespace {
const char* boolText(bool b) { return b ? "True" : "False"; }

bool otherDialogShowing() {
  return (CommonMorvel::GlobalDialog::HasInstance() && CommonMorvel::GlobalDialog::Instance().IsShown()) ||
         (CommonMorvel::GlobalTextEditDialog::HasInstance() && CommonMorvel::GlobalTextEditDialog::Instance().IsShown());
}
}  // namespace

// Both tests are needed. Last bonus at 23:59 and now 00:01 the next day gives true, though two
// minutes passed; a clock set back to yesterday differs in date but is not later, so it gives
// false.
bool LoginBonusManager::IsDue(bool isLog) {
  const CommonMorvel::DateTime last = PlayerLoginDateTimeManager::Instance().LoginBonusGetDateTime();
  const CommonMorvel::DateTime now = CommonMorvel::TimeManager::Instance().Now();
  const bool isPast = now > last;
  // The whole calendar date, year included: the same day a year later is another day.
  const bool isDiffDate = now.Date() != last.Date();
  if (isPast && isDiffDate) return true;
  if (isLog)
    engine::Log::info(std::string("ログインボーナス取得不可!  取得が過去か:") + boolText(isPast) +
                    "   日付は異なるか:" + boolText(isDiffDate));
  return false;
}

// When no bonus is due, none of the three callbacks runs.
void LoginBonusManager::RequestShowDialog(std::function<void()> cb, std::function<void()> cbConfirm,
                                          std::function<void()> cbWatchAd) {
  if (!IsDue()) return;
  startRoutine(corShowDialog(std::move(cb), std::move(cbConfirm), std::move(cbWatchAd)));
}

engine::Routine LoginBonusManager::corShowDialog(std::function<void()> cb, std::function<void()> cbConfirm,
                                                 std::function<void()> cbWatchAd) {
  using Movie = SDKManagerBrellix::SDKManagerBrellixMovieReward;
  // HasInstance is asked first because the movie object may not exist yet; the test repeats every
  // WaitSeconds with no upper limit.
  while (!(Movie::HasInstance() && Movie::Instance().IsReady())) {
    engine::Log::info("ログインボーナスマネージャ: 再生準備完了を待機中...");
    co_await engine::seconds(WaitSeconds);
  }
  engine::Log::info("ログインボーナスマネージャ: 再生準備完了");
  // The common dialog shows one thing at a time: another one showing now would be replaced.
  while (otherDialogShowing()) co_await engine::seconds(WaitSeconds);
  const auto& texts = CommonMorvel::IngameTextManager::Instance().Dialog.LoginBonus;
  CommonMorvel::GlobalDialog::ImageElement picture;
  // Without the image database the dialog still opens, with a default picture element.
  if (auto* images = CommonImageDataBase::Instance()) picture = images->BlueCoin();
  // The button callbacks can outlive this component, so they go through a Ref and touch the flag
  // only while it is alive; the caller's callback runs either way.
  engine::Ref<LoginBonusManager> self(this);
  dialogShown = true;
  CommonMorvel::GlobalDialog::Instance().DisplaySelectDialog(
      picture, texts.Main, texts.Confirm, texts.WatchAd,
      [self, cbConfirm] {
        if (self) self->dialogShown = false;
        if (cbConfirm) cbConfirm();
      },
      [self, cbWatchAd] {
        if (self) self->dialogShown = false;
        if (cbWatchAd) cbWatchAd();
      });
  // Called once the dialog has been put up, not when the player answers it.
  if (cb) cb();
}

void LoginBonusManager::SetActiveDialog(bool isActive) {
  if (!isActive) dialogShown = false;
  if (CommonMorvel::GlobalDialog::HasInstance()) CommonMorvel::GlobalDialog::Instance().SetActiveCanvas(isActive);
}

void LoginBonusManager::RegisterDump() {
  engine::StateDump::add("loginBonus", []() -> engine::StateDump::Json {
    using Json = engine::StateDump::Json;
    auto* m = engine::World::current().findFirstActive<LoginBonusManager>();
    if (!m) return nullptr;
    Json j;
    j["due"] = LoginBonusManager::IsDue(false);
    // The flag alone is not enough: the common dialog must also report itself as showing.
    j["dialogShown"] = m->IsDialogShown() && CommonMorvel::GlobalDialog::HasInstance() &&
                       CommonMorvel::GlobalDialog::Instance().IsShown();
    const char* g = m->GrantedKind() == Granted::Plain ? "plain" : m->GrantedKind() == Granted::Video ? "video" : "none";
    j["granted"] = g;
    return j;
  });
}

}  // namespace Common
