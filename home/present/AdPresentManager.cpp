/*
 * Opens the present button when two waits are over: a video is ready, and the date given by
 * AdRewardGetChecker has passed. Init polls for the video, then checkCanPush either enables the
 * button or starts the countdown, whose end polls for a video again. isWaiting marks a running
 * countdown and holds back enabling from elsewhere; isPlayerGetMax keeps SetActiveUI from showing
 * the button once the limit is reached.
 */
#include "home/present/AdPresentManager.h"

#include "ads/SDKManagerBrellixMovieReward.h"
#include "economy/reward/AdRewardGetChecker.h"
#include "engine/app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/time/TimeManager.h"
#include "home/present/AdPresentUI.h"

namespace Common {

namespace {
// HasInstance is asked first, so Instance is not called before the SDK manager exists.
bool adVideoReady() {
  return SDKManagerBrellix::SDKManagerBrellixMovieReward::HasInstance() &&
         SDKManagerBrellix::SDKManagerBrellixMovieReward::Instance().IsReady();
}
}  // namespace

void AdPresentManager::Init(std::function<void()> cb) {
  isInitialized = true;
  if (auto* ui = adPresentUI.get()) ui->Init(std::move(cb));
  engine::Ref<AdPresentManager> self(this);
  startRoutine(corCheckAdReady([self] {
    if (self) self->checkCanPush();
  }));
}

void AdPresentManager::SetActiveUI(bool isActive) {
  if (auto* ui = adPresentUI.get()) ui->SetActive(isActive && !isPlayerGetMax);
}

void AdPresentManager::SetInteractableUI(bool isInteractable) {
  auto* ui = adPresentUI.get();
  if (!ui) return;
  if (!isInteractable || isWaiting) {
    ui->SetInteractable(false);
    return;
  }
  engine::Ref<AdPresentUI> view(ui);
  startRoutine(corCheckAdReady([view, self = engine::Ref<AdPresentManager>(this)] {
    // A countdown that began meanwhile keeps the button waiting.
    if (view && self && !self->isWaiting) view->SetInteractable(true);
  }));
}

void AdPresentManager::StartCanPushTimeCheck() {
  auto& checker = AdRewardGetChecker::Instance();
  if (!checker.CanPushBtn()) {
    engine::Log::info("限界回数に達した");
    isPlayerGetMax = true;
    if (auto* ui = adPresentUI.get()) {
      ui->SetInteractable(false);
      ui->SetActive(false);
    }
    return;
  }
  canPushDateTime = checker.CanPushDateTime();
  if (auto* ui = adPresentUI.get()) {
    ui->SetInteractable(false);
    ui->SetCanPushDate(canPushDateTime);
    ui->SetActiveTimeLabel(true);
  }
  // A new call replaces the running countdown; left alive, the old one would read the new date too
  // and start a second video wait at its end.
  stopRoutine(routineCanPushCheck);
  isWaiting = true;
  routineCanPushCheck = startRoutine(corCheckCanPushDate());
}

void AdPresentManager::checkCanPush() {
  if (AdRewardGetChecker::Instance().IsSavedLastDate()) {
    StartCanPushTimeCheck();
    return;
  }
  if (auto* ui = adPresentUI.get()) ui->SetInteractable(true);
}

// cb is taken by value because the coroutine must own it across the waits. It runs once, on the
// first check that finds a video; the error mark shows until then.
engine::Routine AdPresentManager::corCheckAdReady(std::function<void()> cb) {
  while (true) {
    if (adVideoReady()) {
      engine::Log::info("再生準備完了");
      if (auto* ui = adPresentUI.get()) ui->SetActiveErrorMark(false);
      if (cb) cb();
      co_return;
    }
    engine::Log::info("再生準備完了を待機中...");
    if (auto* ui = adPresentUI.get()) ui->SetActiveErrorMark(true);
    co_await engine::seconds(WaitSeconds);
  }
}

// Looks at the clock once per WaitSeconds, so the end is noticed up to about a second late. A date
// already past skips the wait.
engine::Routine AdPresentManager::corCheckCanPushDate() {
  isWaiting = true;
  while (canPushDateTime > CommonMorvel::TimeManager::Instance().Now()) co_await engine::seconds(WaitSeconds);
  // The wait is over, but the button is only usable with a video to show.
  isWaiting = false;
  if (auto* ui = adPresentUI.get()) ui->SetActiveTimeLabel(false);
  engine::Ref<AdPresentUI> view(adPresentUI.get());
  startRoutine(corCheckAdReady([view, self = engine::Ref<AdPresentManager>(this)] {
    // StartCanPushTimeCheck stops only the countdown, not this video wait, so a countdown begun
    // meanwhile is caught by isWaiting here.
    if (view && self && !self->isWaiting) view->SetInteractable(true);
  }));
}

std::string AdPresentManager::StateName() const {
  const auto* ui = adPresentUI.get();
  // The first match wins: usedUp must come before hidden, since reaching the limit also hides the
  // button. What remains at the end is a shown button that is off with no countdown or error mark,
  // so SetInteractableUI(false) can also lead to "pressed".
  if (isPlayerGetMax) return "usedUp";
  if (!ui || !ui->IsShown()) return "hidden";
  if (isWaiting) return "waiting";
  if (ui->IsErrorMarkShown()) return "notReady";
  if (ui->IsInteractable()) return "usable";
  return "pressed";
}

void AdPresentManager::RegisterDump() {
  engine::StateDump::add("adPresent", []() -> engine::StateDump::Json {
    using Json = engine::StateDump::Json;
    auto* m = engine::World::current().findFirstActive<AdPresentManager>();
    if (!m) return nullptr;
    const auto* ui = m->adPresentUI.get();
    Json j;
    j["shown"] = ui && ui->IsShown();
    j["interactable"] = ui && ui->IsInteractable();
    j["state"] = m->StateName();
    j["countdown"] = ui && ui->IsTimeLabelShown() ? Json(ui->TimeText()) : Json(nullptr);
    return j;
  });
}

}  // namespace Common
