/*
 * Offers a reward for a store review through a button, a confirm dialog and a short routine.
 * Create builds the layout with this component and its manager on one root; SetupStorePage and
 * Init then supply the page and the granting callback. CheckReviewReward decides whether the
 * button is shown or the whole object destroyed. A press hides the button and opens the dialog,
 * whose answer either starts corReceive or saves a postponement.
 */
#include "home/review/ReviewRewardUI.h"

#include <string>
#include <utility>
#include <variant>

#include "economy/item/ItemDataBase.h"
#include "economy/login/PlayerLoginDateTimeManager.h"
#include "economy/review/ReviewRewardManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/Sprite.h"
#include "framework/dialog/GlobalDialog.h"
#include "framework/sound/SoundManager.h"
#include "framework/text/IngameTextManager.h"
#include "scenes/credit/StorePageSettings.h"

namespace HomeScene {

namespace {

using CommonMorvel::SE;

void playReviewSe(SE se) { CommonMorvel::SoundManager::Instance().PlaySe(se); }

// A missing catalogue and a missing entry both end in one error line and an empty sprite; onButton
// still asks for the dialog then.
engine::ui::Sprite rewardItemSprite() {
  const Common::ItemParam* param = Common::ItemDataBase::HasInstance()
                                       ? Common::ItemDataBase::Instance()->GetItemParam(ReviewRewardUI::ItemNo)
                                       : nullptr;
  if (!param) {
    engine::Log::error("レビューリワードのアイテムがカタログにありません：" + std::to_string(ReviewRewardUI::ItemNo));
    return {};
  }
  return engine::ui::Sprite::load(param->sprite);
}

}  // namespace

ReviewRewardUI* ReviewRewardUI::Create() {
  auto loaded = engine::ui::LayoutFile::load(LayoutName);
  if (auto* err = std::get_if<std::string>(&loaded)) {
    engine::Log::error(*err);
    return nullptr;
  }
  engine::SceneObject& root = std::get<engine::ui::LayoutFile>(loaded).build(nullptr);
  auto& ui = root.addComponent<ReviewRewardUI>();
  ui.reviewRewardManager = &root.addComponent<Common::ReviewRewardManager>();
  if (auto* b = engine::ui::findByName(root, ButtonName)) ui.button = b->getComponent<engine::ui::Button>();
  ui.panel = engine::ui::findByName(root, PanelName);
  return &ui;
}

Common::ReviewRewardManager* ReviewRewardUI::ReviewRewardManager() const { return reviewRewardManager.get(); }

// Both checks run even when the first fails, so each bad setting gets its own error line. Until
// this is called storePageUsable is false and no page opens.
void ReviewRewardUI::SetupStorePage(int iosId, const std::string& androidId, const std::string& detailsPage) {
  iosID = iosId;
  androidID = androidId;
  storePageBase = detailsPage;
  storePageUsable = true;
  if (!CreditScene::StorePageSettings::IsValidStoreId(androidID)) {
    engine::Log::error("レビューのストアIDが不正なので、ストアページを開きません: \"" + androidID + "\"");
    storePageUsable = false;
  }
  if (!CreditScene::StorePageSettings::IsHttpsAddress(storePageBase)) {
    engine::Log::error("レビューのストアページのアドレスが https ではありません: \"" + storePageBase + "\"");
    storePageUsable = false;
  }
}

// Adds a click handler at each call, so a second call would make one press ask for the dialog
// twice.
void ReviewRewardUI::Init(std::function<void()> receive) {
  cbReceive = std::move(receive);
  engine::Ref<ReviewRewardUI> self(this);
  if (auto* b = button.get()) {
    b->onClick.add([self] {
      if (self) self->onButton();
    });
  }
}

void ReviewRewardUI::CheckReviewReward() {
  auto* manager = reviewRewardManager.get();
  // 1.
  const bool got = manager && manager->IsPlayerGetReward();
  // The comparison is strict: with LoginCountShow at 9, a count of 9 is refused and 10 passes.
  const bool logins = Common::PlayerLoginDateTimeManager::Instance().LoadLoginCount() > LoginCountShow;
  const bool dateOk = manager && manager->IsReviewRewardDisplayDate();
  // 2.
  if (manager && !got && logins && dateOk) {
    SetActive(true);
    return;
  }
  // 3.
  auto yesNo = [](bool b) { return std::string(b ? "True" : "False"); };
  engine::Log::info("レビューリワード: リワード取得済:" + yesNo(got) + "  ログイン回数を満たした:" + yesNo(logins) +
                    "  日時許可:" + yesNo(dateOk));
  engine::Log::info(RemovedLog);
  // The manager sits on the same root and goes with it. SetActive and IsShown ask destroyed()
  // first because they may be called after this.
  object().destroy();
}

void ReviewRewardUI::SetActive(bool isActive) {
  if (!object().destroyed()) object().setActive(isActive);
}

bool ReviewRewardUI::IsShown() const {
  const auto* b = button.get();
  return !object().destroyed() && b && b->object().activeInHierarchy();
}

void ReviewRewardUI::onButton() {
  playReviewSe(SE::PonConfirm);
  // Only the button and panel are hidden; the root is left alone, since this component still has
  // to handle the dialog's answer and run the routine.
  if (auto* b = button.get()) b->object().setActive(false);
  if (auto* p = panel.get()) p->setActive(false);
  const auto& texts = CommonMorvel::IngameTextManager::Instance().Dialog.ReviewReward;
  engine::Ref<ReviewRewardUI> self(this);
  CommonMorvel::GlobalDialog::Instance().DisplayConfirmDialog(
      rewardItemSprite(), texts.Main, texts.OKBtn,
      [self] {
        if (self) self->startRoutine(self->corReceive());
      },
      [self] {
        playReviewSe(SE::PonCancel);
        if (self && self->reviewRewardManager) self->reviewRewardManager->SaveReviewRewardDisplayDate(PostponeDays);
      });
}

engine::Routine ReviewRewardUI::corReceive() {
  playReviewSe(SE::PonConfirm);
  // The reward is granted before the wait and the store page, so it does not depend on whether a
  // page opens or a review is written.
  if (cbReceive) cbReceive();
  co_await engine::seconds(wait);
  if (storePageUsable) engine::PlatformServices::openUrl(StorePageAddress());
  // The reward's own dialog shows above; the common one is put away.
  if (CommonMorvel::GlobalDialog::HasInstance()) CommonMorvel::GlobalDialog::Instance().SetActiveCanvas(false);
}

}  // namespace HomeScene
