#pragma once
// The home scene's controller: brings the scene up in a fixed order, hands control to the player once the
// opening camera move has run, wires the buttons to what they do, and reacts when the game goes to the
// background and comes back. Steps that belong to screens still to come keep their place in the order and
// do nothing while those screens are missing.
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "economy/reward/RewardDataBase.h"
#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"
#include "framework/pool/PoolManager.h"
#include "framework/screenshot/ScreenShotManager.h"
#include "simulation/population/PopulationData.h"

namespace Common {
class ImageDialog;
}
namespace EventNotice {
class EventNoticeManager;
}
namespace CommonMorvel {
class SceneBase;
}

namespace TutorialScene {
class TutorialManager;
}

namespace EggTransferScene {
class EggTransferManager;
}

namespace ItemSlotScene {
class ItemSlotManager;
}
namespace NengoCapture {
class NengoCaptureManager;
}
namespace ItemShopScene {
class ItemShopManager;
}
namespace Common {
struct ItemParam;
class PlayerShareScreenShotManager;
}

namespace HomeScene {

class AttractorManager;
class FocusPenLoveChecker;
class HomeCameraBehavior;
class HomeUI;
class ItemPutManager;
class MealManager;
class MoneyScore;
class MorvelAppNoticeChecker;
class PenNameEditManager;
class ReviewRewardUI;
class ScreenShotResultUI;
class PenNameLabelManager;
class Penguin;
class Population;
class PresentFlow;
class Title;

class HomeManager : public engine::Component {
 public:
  // The screen states the dump reports.
  enum class State { Loading, Title, Tutorial, Normal, Leaving };

  // Set in the scene.
  engine::Ref<CommonMorvel::PoolManager> poolManager;
  engine::Ref<Population> population;
  engine::Ref<HomeUI> homeUI;
  engine::Ref<MealManager> mealManager;
  engine::Ref<MoneyScore> moneyScore;
  engine::Ref<HomeCameraBehavior> homeCameraBehavior;
  engine::Ref<Title> title;
  engine::Ref<PenNameLabelManager> penNameLabelMan;
  engine::Ref<PenNameEditManager> penNameEditMan;
  engine::Ref<AttractorManager> attractorMan;
  engine::Ref<FocusPenLoveChecker> focusPenLoveChecker;
  engine::Ref<Common::ImageDialog> imageDialog;
  // Set when the notice scene has loaded and offers its notice; may be gone.
  engine::Ref<EventNotice::EventNoticeManager> eventNoticeMan;
  engine::Ref<CommonMorvel::ScreenShotManager> screenShotManager;
  engine::Ref<MorvelAppNoticeChecker> morvelAppNoticeChecker;
  // The camera picture's view, its sharing and the review reward's offer.
  engine::Ref<ScreenShotResultUI> screenShotResultUI;
  engine::Ref<Common::PlayerShareScreenShotManager> playerShareScreenShotManager;
  engine::Ref<ReviewRewardUI> reviewRewardUI;
  // Set when its scene has loaded.
  engine::Ref<TutorialScene::TutorialManager> tutoMan;
  engine::Ref<EggTransferScene::EggTransferManager> eggTransfetMan;
  engine::Ref<ItemPutManager> itemPutManager;
  // The side screens, kept as their scenes finish loading.
  engine::Ref<ItemSlotScene::ItemSlotManager> itemSlotManager;
  engine::Ref<NengoCapture::NengoCaptureManager> nengoCaptureManager;
  engine::Ref<ItemShopScene::ItemShopManager> itemShopMan;
  // The present button, the present screen and the login bonus.
  engine::Ref<PresentFlow> presentFlow;

  static constexpr float OpenFadeSeconds = 0.6f;
  static constexpr float LoadDoneCheckInterval = 0.1f;
  static constexpr float TitleWaitSeconds = 2.0f;

  void Start() override;
  void OnApplicationPause(bool paused) override;
  bool IsLoadDone() const { return isLoadDone; }
  State CurrentState() const { return state; }

  // The dump member "home".
  static void RegisterDump();

  // The egg transfer screen, as the item box's egg-transfer button opens it (and the script's
  // `open egg-transfer`). False while the screen is not loaded.
  bool OpenEggTransfer();

  // Grants one reward and shows it under "GET!!!" (coins and items at once; eggs recorded at once and
  // shown when the dialog closes); the usual buttons come back when it closes.
  void getReward(const Common::RewardDataBase::RewardParam& param, const engine::ui::Sprite& sprite, float delay);

 private:
  engine::Routine corLoad();
  engine::Routine corDisplay();
  void attachHandlers();
  // The pools are filled: the saved furniture is set up, then the colony.
  void onPoolsFilled();
  void onFurnitureSet();
  // Droppings and coins for the time the player was away.
  void scatterForTimeAway();
  void setup();
  bool isConfirmedTutorial() const;
  void permitControl();
  void showLocalPushNotificationPermit();
  void requestLoginBonusDialog();
  void disableControler();
  void transitionToLogoScene();
  // The tutorial's language button leads here.
  void transitionToLanguageSettingScene();
  void onTutorialLoaded(CommonMorvel::SceneBase& base);
  // The information button: the credits open over the home behind the fade.
  void openCredit();
  void registerLocalPushNotification();
  void resumeCheck();
  void createMeal();
  // Owned items: the side scenes, the box and the placement.
  void requestItemScenes();
  void onItemSlotLoaded(ItemSlotScene::ItemSlotManager& box);
  void onItemShopLoaded(ItemShopScene::ItemShopManager& shop);
  // A purchase from the shop: the price taken and the item added together, then the "GET!!" dialog.
  void onBuyItem(int itemNo);
  void showPurchased(const Common::ItemParam& param);
  // A side screen (shop, box) covers the home: its overlay and the event notice step aside.
  void hideHomeScreenForSideScreen();
  void readyPutItem(int no, int id);
  void initSetHatToPen(int itemId, Penguin& pen);
  void showHomeScreenAfterItems();
  void onZoomed(bool isZoom);
  void onZoomBeginPen(engine::SceneObject& object);
  void onEventNoticeLoaded(CommonMorvel::SceneBase& scene);
  void requestSubScenes();
  void onEggTransferBtn();
  void createPopulationFromTransferData(const PopulationData& data);
  // The camera button: the picture, its view and the offer to share it; leaving the view settles the
  // day's sharing reward and makes the button usable again.
  void initScreenShots();
  void attachScreenShotHandlers();
  void onTakeScreenShot();
  void onScreenShotTaken(const CommonMorvel::ScreenShotManager::Shot& shot);
  void hideBadgesForPicture();
  void showBadgesAfterPicture();
  void onScreenShotResultBack();
  void onGetSSShareReward();
  void onGetReviewReward();

  bool isLoadDone = false;
  bool isLoginBonusGet = false;
  State state = State::Loading;
  // When the game last went to the background: the time away decides a restart on return.
  std::optional<std::chrono::system_clock::time_point> leftAt;
  // The badges beside the overlay that were showing when the camera took its picture.
  std::vector<engine::Ref<engine::SceneObject>> badgesHiddenForPicture;
};

}  // namespace HomeScene
