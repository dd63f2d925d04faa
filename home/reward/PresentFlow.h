#pragma once
// The home's present and login-bonus flows: the present button's confirm dialog, the video, the present
// screen and its grant; the daily login bonus, plain or by video. Whatever a failed video took away (the
// present button, the usual buttons) it gives back.
#include "economy/reward/RewardDataBase.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace PresentScene {
class PresentManager;
}
namespace Common {
class AdPresentManager;
class LoginBonusManager;
}  // namespace Common

namespace HomeScene {

class HomeManager;

class PresentFlow : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<HomeManager> home;
  engine::Ref<Common::AdPresentManager> adPresentManager;
  engine::Ref<Common::LoginBonusManager> loginBonusManager;
  // Set when the present scene has loaded.
  engine::Ref<PresentScene::PresentManager> presentManager;

  // Load step 1: the present button waits for a video, hidden until control is given.
  void InitAdPresent();
  // Asks for the present scene over the home.
  void RequestPresentScene();
  void SetActiveAdPresentUI(bool isActive);
  void SetInteractableAdPresentUI(bool isInteractable);
  void RequestLoginBonusDialog();
  bool IsPresentShown() const;
  void SetActivePresent(bool isActive);

 private:
  void onPresentLoaded(PresentScene::PresentManager& manager);
  void onPressAdPresent();
  void onStartAdMovie();
  void onFinishedPlayAdMovieAdPresent();
  void onFailedAdMovieAdPresent();
  void onGetReward(const Common::RewardDataBase::RewardParam& param, const engine::ui::Sprite& sprite);
  void onGetLoginBonus(const Common::RewardDataBase::RewardParam& param);
  void onUserCloseAdMovieLoginBonus();
  void interactableBtnsLoginDialog(bool isInteractable);

  bool isLoginBonusGet = false;
  bool isLoginBonusOffered = false;
};

}  // namespace HomeScene
