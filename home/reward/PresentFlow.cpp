/*
 * Runs two ways to a reward, a present picked after an ad movie and a login bonus taken plainly or
 * after a movie, and passes both to the home's getReward. The present route goes from the button
 * through a confirm dialog and the movie to the present screen, which has to be loaded beforehand
 * through RequestPresentScene. The login route goes through its own dialog and locks the home's
 * buttons meanwhile. The callbacks can run much later, so they hold a Ref to this object and test
 * it before use.
 */
#include "home/reward/PresentFlow.h"

#include "ads/SDKManagerBrellixMovieReward.h"
#include "economy/item/CommonImageDataBase.h"
#include "economy/login/PlayerLoginDateTimeManager.h"
#include "economy/reward/AdRewardGetChecker.h"
#include "economy/reward/RewardImageBase.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/dialog/GlobalDialog.h"
#include "framework/scene/SceneLoader.h"
#include "framework/scene/SceneName.h"
#include "framework/sound/SoundManager.h"
#include "framework/text/IngameTextManager.h"
#include "home/HomeManager.h"
#include "home/HomeUI.h"
#include "home/present/AdPresentManager.h"
#include "home/present/LoginBonusManager.h"
#include "home/present/PresentManager.h"
#include "simulation/field/UnchiManager.h"
#include "simulation/population/Population.h"

namespace HomeScene {

namespace {
using Movie = SDKManagerBrellix::SDKManagerBrellixMovieReward;
void flowSound(CommonMorvel::SE se) { CommonMorvel::SoundManager::Instance().PlaySe(se); }
}  // namespace

void PresentFlow::InitAdPresent() {
  auto* ad = adPresentManager.get();
  if (!ad) return;
  engine::Ref<PresentFlow> self(this);
  ad->Init([self] {
    if (self) self->onPressAdPresent();
  });
  ad->SetActiveUI(false);
}

// Loads the present scene beside the current one; presentManager stays unset until the callback
// arrives. A root of another type fails the cast and is ignored, which also leaves it unset.
void PresentFlow::RequestPresentScene() {
  engine::Ref<PresentFlow> self(this);
  CommonMorvel::SceneLoader::Instance().LoadSceneAsyncAdditive(
      CommonMorvel::SceneName::Present, [self](CommonMorvel::SceneBase& root) {
        auto* manager = dynamic_cast<PresentScene::PresentManager*>(&root);
        if (self && manager) self->onPresentLoaded(*manager);
      });
}

void PresentFlow::onPresentLoaded(PresentScene::PresentManager& manager) {
  presentManager = &manager;
  engine::Ref<PresentFlow> self(this);
  // Connected before Init so that the manager has its callback from the start; the screen is then
  // hidden until a movie has been watched.
  manager.cbOpened = [self](const Common::RewardDataBase::RewardParam& param, const engine::ui::Sprite& sprite) {
    if (self) self->onGetReward(param, sprite);
  };
  manager.Init();
  manager.SetActive(false);
}

bool PresentFlow::IsPresentShown() const { return presentManager && presentManager->IsActive(); }

void PresentFlow::SetActivePresent(bool isActive) {
  if (auto* present = presentManager.get()) present->SetActive(isActive);
}

void PresentFlow::SetActiveAdPresentUI(bool isActive) {
  if (auto* ad = adPresentManager.get()) ad->SetActiveUI(isActive);
}

void PresentFlow::SetInteractableAdPresentUI(bool isInteractable) {
  if (auto* ad = adPresentManager.get()) ad->SetInteractableUI(isInteractable);
}

void PresentFlow::onPressAdPresent() {
  const auto& texts = CommonMorvel::IngameTextManager::Instance().Dialog.AdPresent;
  CommonMorvel::GlobalDialog::ImageElement picture;
  if (auto* images = Common::CommonImageDataBase::Instance()) picture = images->Present();
  engine::Ref<PresentFlow> self(this);
  CommonMorvel::GlobalDialog::Instance().DisplayConfirmDialog(
      picture, texts.Main, texts.OKBtn,
      [self] {
        if (!self) return;
        flowSound(CommonMorvel::SE::PonConfirm);
        // The button is hidden before the movie is requested, so that a finish or failure reported
        // straight away still has the last word on showing it.
        self->onStartAdMovie();
        Movie::Instance().Play(
            [self] {
              if (self) self->onFinishedPlayAdMovieAdPresent();
            },
            [self](const std::string&) {
              if (self) self->onFailedAdMovieAdPresent();
            });
      },
      [self] {
        flowSound(CommonMorvel::SE::PonCancel);
        if (self) self->SetInteractableAdPresentUI(true);
      });
}

void PresentFlow::onStartAdMovie() { SetActiveAdPresentUI(false); }

void PresentFlow::onFinishedPlayAdMovieAdPresent() {
  auto* present = presentManager.get();
  if (!present) {
    // Without the present screen there are no boxes to pick from: the button comes back instead.
    engine::Log::error("プレゼント画面がありません");
    onFailedAdMovieAdPresent();
    return;
  }
  Population* population = home ? home->population.get() : nullptr;
  // The present screen is prepared with the penguin count before it is shown; a missing home or
  // population counts as 0.
  present->Setup(population ? population->GetPenguinNum() : 0);
  present->SetActive(true);
  // Brings the button back into view but, unlike the failure path, does not make it pressable
  // here; StartCanPushTimeCheck is called once the reward is taken.
  SetActiveAdPresentUI(true);
}

void PresentFlow::onFailedAdMovieAdPresent() {
  // No present: the button comes back as it was before the press.
  SetActiveAdPresentUI(true);
  SetInteractableAdPresentUI(true);
}

void PresentFlow::onGetReward(const Common::RewardDataBase::RewardParam& param, const engine::ui::Sprite& sprite) {
  if (auto* present = presentManager.get()) present->SetActive(false);
  if (home) home->getReward(param, sprite, 0.1f);
  Common::AdRewardGetChecker::Instance().SaveUserGetAdReward();
  if (auto* ad = adPresentManager.get()) ad->StartCanPushTimeCheck();
}

void PresentFlow::RequestLoginBonusDialog() {
  auto* bonus = loginBonusManager.get();
  // Without a bonus manager the flag stays clear, so a later call can try again; once the flag is
  // set, further calls do nothing.
  if (!bonus || isLoginBonusOffered) return;
  isLoginBonusOffered = true;
  engine::Ref<PresentFlow> self(this);
  bonus->RequestShowDialog(
      [self] {
        if (!self) return;
        // The home's visibility is tested when this callback runs, not at the request, as another
        // screen may have opened in between.
        HomeUI* ui = self->home ? self->home->homeUI.get() : nullptr;
        if (ui && ui->object().activeInHierarchy()) {
          self->interactableBtnsLoginDialog(false);
          return;
        }
        // A side screen covers the home: the bonus waits for the next start.
        if (auto* b = self->loginBonusManager.get()) b->SetActiveDialog(false);
      },
      [self] {
        if (!self) return;
        flowSound(CommonMorvel::SE::PonConfirm);
        if (auto* rewards = Common::RewardDataBase::Instance()) self->onGetLoginBonus(rewards->GetLoginBonus(false));
        if (auto* b = self->loginBonusManager.get()) b->SetGranted(Common::LoginBonusManager::Granted::Plain);
        self->interactableBtnsLoginDialog(true);
      },
      [self] {
        if (!self) return;
        flowSound(CommonMorvel::SE::PonConfirm);
        self->SetActiveAdPresentUI(false);
        Movie::Instance().Play(
            [self] {
              if (self) self->onUserCloseAdMovieLoginBonus();
            },
            [self](const std::string&) {
              // No bonus this time (it is due again at the next start); the home screen comes back.
              if (!self) return;
              self->SetActiveAdPresentUI(true);
              self->interactableBtnsLoginDialog(true);
            });
      });
}

void PresentFlow::onUserCloseAdMovieLoginBonus() {
  // Guards against the movie reporting its close more than once: a second call returns before the
  // bonus is paid again.
  if (isLoginBonusGet) return;
  isLoginBonusGet = true;
  SetActiveAdPresentUI(true);
  if (auto* rewards = Common::RewardDataBase::Instance()) onGetLoginBonus(rewards->GetLoginBonus(true));
  if (auto* b = loginBonusManager.get()) b->SetGranted(Common::LoginBonusManager::Granted::Video);
  interactableBtnsLoginDialog(true);
}

void PresentFlow::onGetLoginBonus(const Common::RewardDataBase::RewardParam& param) {
  engine::ui::Sprite sprite;
  if (auto* present = presentManager.get())
    if (auto* images = present->RewardImageBase()) sprite = images->GetCoinSprite(Common::MoneyManager::CoinType::Rare);
  // The picture comes from the present screen when that is loaded and has a valid one; otherwise
  // it is loaded by path, so the bonus does not depend on that scene.
  if (!sprite.valid()) sprite = engine::ui::Sprite::load(Common::RewardImageBase::SpritePaths[1]);
  if (home) home->getReward(param, sprite, 0.1f);
  // Both the plain and the movie route pass here, so each records the time; a failed movie does
  // not.
  Common::PlayerLoginDateTimeManager::Instance().SaveLoginBonusGetTime();
}

void PresentFlow::interactableBtnsLoginDialog(bool isInteractable) {
  if (HomeUI* ui = home ? home->homeUI.get() : nullptr) {
    ui->InteractableUsualBtns(isInteractable);
    ui->PermitWashBtn(isInteractable);
    auto* unchi = UnchiManager::HasInstance() ? UnchiManager::Instance() : nullptr;
    // Wash is set last with its own condition: unlocking while IsExistUnchi is false still gives
    // false, and locking gives false whatever is there.
    ui->InteractableBtn(HomeUI::FooterBtnType::Wash, isInteractable && unchi && unchi->IsExistUnchi());
  }
  SetInteractableAdPresentUI(isInteractable);
}

}  // namespace HomeScene
