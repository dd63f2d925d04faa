// The home controller's camera path and the two rewards next to it: the picture of a zoomed penguin, its
// view and sharing, the day's sharing reward, and the review reward's offer.
#include <optional>
#include <string>

#include "economy/item/ItemDataBase.h"
#include "economy/reward/RewardDataBase.h"
#include "economy/review/PlayerShareScreenShotManager.h"
#include "economy/review/ReviewRewardManager.h"
#include "engine/core/Log.h"
#include "framework/save/SaveManager.h"
#include "home/FocusPenLoveChecker.h"
#include "home/HomeManager.h"
#include "home/HomeUI.h"
#include "home/MorvelAppNoticeChecker.h"
#include "home/reward/PresentFlow.h"
#include "economy/event/EventNoticeManager.h"
#include "engine/ui/Button.h"
#include "home/review/ReviewRewardUI.h"
#include "home/screenshot/ScreenShotResultUI.h"
#include "simulation/population/Population.h"

namespace HomeScene {

namespace {
constexpr const char* kRareCoinPicture = "Sprites/Inline/coin02ui";
constexpr const char* kNoRewardTables = "報酬テーブルがないので、報酬を渡せません";
constexpr const char* kNoPictureLog = "スクリーンショットの画素がないので、結果画面を出さずにカメラボタンを戻します";
}  // namespace

void HomeManager::initScreenShots() {
  engine::Ref<HomeManager> self(this);
  if (auto* share = playerShareScreenShotManager.get()) {
    engine::Ref<FocusPenLoveChecker> love = focusPenLoveChecker;
    share->cbLovePair = [love]() -> std::optional<Common::PlayerShareScreenShotManager::LovePair> {
      if (!love || !love->IsExistLove()) return std::nullopt;
      return Common::PlayerShareScreenShotManager::LovePair{love->FirstPenName(), love->SecondPenName()};
    };
  }
  // The picture's path goes to the sharing service.
  if (auto* shots = screenShotManager.get()) {
    shots->Init([self](const std::string& path) {
      if (!self || !self->playerShareScreenShotManager) return;
      engine::Ref<Population> colony = self->population;
      self->playerShareScreenShotManager->Init(path, [colony] { return colony ? colony->GetPenguinNum() : 0; });
    });
  }
  if (auto* result = screenShotResultUI.get()) {
    result->cbBack = [self] {
      if (self) self->onScreenShotResultBack();
    };
    result->Init();
  }
}

void HomeManager::attachScreenShotHandlers() {
  engine::Ref<HomeManager> self(this);
  if (auto* ui = homeUI.get()) {
    const auto* share = playerShareScreenShotManager.get();
    ui->SetActiveAttentionCam(share && share->CanGetReward());
    ui->cbCameraBtn.add([self] {
      if (self) self->onTakeScreenShot();
    });
  }
  if (auto* review = reviewRewardUI.get()) {
    review->Init([self] {
      if (self) self->onGetReviewReward();
    });
    review->SetActive(false);
  }
}

void HomeManager::onTakeScreenShot() {
  auto* shots = screenShotManager.get();
  if (!shots) {
    if (auto* ui = homeUI.get()) ui->InteractableCameraBtn(true);
    return;
  }
  // 1. The picture is of the field alone: the overlay and the badges beside it step aside.
  if (auto* ui = homeUI.get()) ui->SetActive(false);
  hideBadgesForPicture();
  engine::Ref<HomeManager> self(this);
  shots->TakeScreenShot([self](const CommonMorvel::ScreenShotManager::Shot& shot) {
    if (self) self->onScreenShotTaken(shot);
  });
}

void HomeManager::hideBadgesForPicture() {
  badgesHiddenForPicture.clear();
  auto hide = [this](engine::SceneObject* badge) {
    if (!badge || !badge->activeSelf()) return;
    badge->setActive(false);
    badgesHiddenForPicture.emplace_back(badge);
  };
  if (auto* review = reviewRewardUI.get()) {
    if (auto* b = review->button.get()) hide(&b->object());
    hide(review->panel.get());
  }
  if (auto* notice = morvelAppNoticeChecker.get())
    if (auto* b = notice->button.get()) hide(&b->object());
  if (auto* notice = eventNoticeMan.get()) notice->SetActive(false);
  if (auto* flow = presentFlow.get()) flow->SetActiveAdPresentUI(false);
}

void HomeManager::showBadgesAfterPicture() {
  for (auto& badge : badgesHiddenForPicture)
    if (auto* b = badge.get()) b->setActive(true);
  badgesHiddenForPicture.clear();
  // The present button and the event notice come back as after every side screen.
  if (auto* notice = eventNoticeMan.get()) notice->SetActive(true);
  if (auto* flow = presentFlow.get()) flow->SetActiveAdPresentUI(true);
}

void HomeManager::onScreenShotTaken(const CommonMorvel::ScreenShotManager::Shot& shot) {
  showBadgesAfterPicture();
  auto* ui = homeUI.get();
  auto* result = screenShotResultUI.get();
  // Without pixels (a run without a window) there is nothing to show or share: the home comes back as it
  // was and the button can be pressed again.
  if (!shot.texture || !result) {
    engine::Log::warning(kNoPictureLog);
    if (ui) {
      ui->SetActive(true);
      ui->InteractableCameraBtn(true);
    }
    return;
  }
  // 2.
  engine::Ref<HomeManager> self(this);
  const engine::TexturePtr texture = shot.texture;
  const bool written = shot.written;
  result->SetSSRawImageWithAnimation(texture, [self, texture, written] {
    // 3. The view steps aside while the share dialog is open.
    if (!self || !self->playerShareScreenShotManager) return;
    engine::Ref<ScreenShotResultUI> view = self->screenShotResultUI;
    self->playerShareScreenShotManager->Check(texture, written, [view](bool isShowSS) {
      if (view) view->SetActive(isShowSS);
    });
  });
  if (ui) ui->SetActive(true);
}

void HomeManager::onScreenShotResultBack() {
  auto* share = playerShareScreenShotManager.get();
  if (share && share->IsPlayerConfirmShare()) {
    onGetSSShareReward();
    if (auto* ui = homeUI.get()) ui->SetActiveAttentionCam(false);
  }
  if (auto* ui = homeUI.get()) ui->InteractableCameraBtn(true);
}

// Each reward and the record that it was given reach the disk together, so that a kill between the two
// neither gives it twice nor loses it. Without the reward tables nothing is given and nothing recorded:
// the reward stays due.
void HomeManager::onGetSSShareReward() {
  if (!Common::RewardDataBase::HasInstance()) {
    engine::Log::error(kNoRewardTables);
    return;
  }
  CommonMorvel::SaveManager::Batch together;
  getReward(Common::RewardDataBase::Instance()->GetSSShareReward(), engine::ui::Sprite::load(kRareCoinPicture), 0.1f);
  if (auto* share = playerShareScreenShotManager.get()) share->SaveSSShareBonusGetTime();
}

void HomeManager::onGetReviewReward() {
  if (!Common::RewardDataBase::HasInstance()) {
    engine::Log::error(kNoRewardTables);
    return;
  }
  {
    CommonMorvel::SaveManager::Batch together;
    const auto& reward = Common::RewardDataBase::Instance()->GetReviewReward();
    const auto* item = Common::ItemDataBase::HasInstance() ? Common::ItemDataBase::Instance()->GetItemParam(reward.itemNo)
                                                           : nullptr;
    getReward(reward, item ? engine::ui::Sprite::load(item->sprite) : engine::ui::Sprite(), 1.0f);
    if (auto* review = reviewRewardUI.get())
      if (auto* manager = review->ReviewRewardManager()) manager->SavePlayerGetReward(true);
  }
  if (auto* ui = homeUI.get()) ui->SetActiveAttentionBox(false);
}

}  // namespace HomeScene
