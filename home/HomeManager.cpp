/*
 * Brings the home scene up and ties its managers together. Start runs two routines side by side:
 * corLoad prepares data, side scenes and handlers, then fills the pools, whose callback leads
 * through onPoolsFilled to onFurnitureSet, where isLoadDone is set. corDisplay waits for that
 * flag, fades the title and starts the camera's opening move, which calls setup on the way; setup
 * or the tutorial's confirmation then reaches permitControl. Later, a pause registers a
 * notification, and a return either restarts from the logo or scatters what the time away
 * produced.
 */
#include "home/HomeManager.h"

#include <algorithm>
#include <string>

#include "economy/event/EventNoticeManager.h"
#include "economy/event/ImageDialog.h"
#include "economy/login/PlayerLoginDateTimeManager.h"
#include "economy/money/MoneyManager.h"
#include "economy/reward/RewardDataBase.h"
#include "economy/reward/RewardTableFile.h"
#include "home/reward/PresentFlow.h"
#include "home/reward/RewardGranter.h"
#include "economy/notify/DataManagerLocalNotifyInvite.h"
#include "economy/notify/LocalNotificationManager.h"
#include "engine/app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceClock.h"
#include "framework/dialog/GlobalDialog.h"
#include "framework/dialog/GlobalTextEditDialog.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"
#include "framework/scene/FadeManager.h"
#include "framework/scene/SceneLoader.h"
#include "framework/scene/SceneName.h"
#include "framework/text/IngameTextManager.h"
#include "framework/utility/QualityManager.h"
#include "framework/utility/StringExtension.h"
#include "home/AttractorManager.h"
#include "home/FocusPenLoveChecker.h"
#include "home/HomeCameraBehavior.h"
#include "home/HomeSetting.h"
#include "home/HomeTouchManager.h"
#include "home/HomeUI.h"
#include "economy/item/ItemDataBase.h"
#include "economy/item/ItemNameTable.h"
#include "framework/scene/SceneLoader.h"
#include "home/item/ItemDataListManager.h"
#include "home/item/ItemDataManager.h"
#include "home/shop/ItemShopManager.h"
#include "home/item/ItemSlotManager.h"
#include "home/put/ItemPutManager.h"
#include "scenes/nengo/NengoCaptureManager.h"
#include "home/MoneyScore.h"
#include "home/MorvelAppNoticeChecker.h"
#include "home/Title.h"
#include "home/review/ReviewRewardUI.h"
#include "scenes/credit/CreditManager.h"
#include "scenes/tutorial/TutorialManager.h"
#include "home/label/PenNameEditManager.h"
#include "home/label/PenNameLabelManager.h"
#include "scenes/eggtransfer/EggTransferManager.h"
#include "simulation/data/PenginDataExtend.h"
#include "simulation/field/MealManager.h"
#include "simulation/field/ProductManager.h"
#include "simulation/field/UnchiManager.h"
#include "simulation/level/PenguinLvTable.h"
#include "simulation/penguin/Penguin.h"
#include "simulation/population/Population.h"

namespace HomeScene {

namespace {
constexpr const char* kInvitePicture = "Sprites/Home/NotifyInvite";
}  // namespace

void HomeManager::Start() {
  // 1. The debug panel is removed here once the scene has one.
  // 2.
  CommonMorvel::FadeManager::Instance().Open(nullptr, OpenFadeSeconds);
  // 3.
  startRoutine(corLoad());
  // Can start beside corLoad because it does nothing before isLoadDone is set.
  startRoutine(corDisplay());
}

// Split by nextFrame so that the scene keeps running between the steps. The end of this routine is
// not the end of loading: the last steps run in onPoolsFilled and onFurnitureSet, called back from
// the pools and the furniture.
engine::Routine HomeManager::corLoad() {
  // 1. Frame rate; touch gestures forbidden (the touch handler outlives scenes, so this is said every time);
  // the rewarded video and the present button are prepared here once they exist.
  CommonMorvel::QualityManager::Instance().SetTargetFps(60, false);
  HomeTouchManager::Instance().isPermit = false;
  if (auto* flow = presentFlow.get()) flow->InitAdPresent();
  co_await engine::nextFrame();

  // 2. Catalogue, reward tables, owned items, money; the money display, hidden until control is given.
  if (auto* names = Common::ItemNameTable::Instance()) names->Init();
  // The catalogue must be ready before the reward tables are read, since the check handed to
  // RewardTableFile::Load looks each item number up in it. Without a catalogue that check answers
  // false for every number.
  if (auto* catalogue = Common::ItemDataBase::Instance()) catalogue->Init();
  if (Common::RewardDataBase::HasInstance()) {
    auto& rewards = *Common::RewardDataBase::Instance();
    Common::RewardTableFile::Load(rewards, [](int no) {
      return Common::ItemDataBase::HasInstance() && Common::ItemDataBase::Instance()->GetItemParam(no) != nullptr;
    });
    rewards.Init();
  }
  ItemSlotScene::ItemDataListManager::Instance().LoadItemDataList();
  Common::MoneyManager::Instance().Load();
  if (auto* score = moneyScore.get()) {
    score->Init();
    // Stays hidden until permitControl shows it together with the rest of the home screen.
    score->SetActive(false);
  }
  if (auto* dialog = imageDialog.get()) dialog->Init();
  initScreenShots();
  co_await engine::nextFrame();

  // 3. The side scenes are requested over the home scene (the others join as they exist).
  {
    // A side scene may finish loading when the home is already gone, so the callbacks hold a Ref
    // and test it instead of capturing this. The other handlers in this class follow the same
    // pattern.
    engine::Ref<HomeManager> self(this);
    auto& loader = CommonMorvel::SceneLoader::Instance();
    loader.LoadSceneAsyncAdditive(CommonMorvel::SceneName::Tutorial, [self](CommonMorvel::SceneBase& base) {
      if (self) self->onTutorialLoaded(base);
    });
    if (auto* flow = presentFlow.get()) flow->RequestPresentScene();
    loader.LoadSceneAsyncAdditive(CommonMorvel::SceneName::EventNotice, [self](CommonMorvel::SceneBase& scene) {
      if (self) self->onEventNoticeLoaded(scene);
    });
  }
  requestSubScenes();
  requestItemScenes();
  co_await engine::nextFrame();

  // 4. Button and manager handlers attached.
  attachHandlers();
  co_await engine::nextFrame();

  // 5. Name labels created.
  if (auto* labels = penNameLabelMan.get()) co_await labels->CorInit();
  // 6. Attractor set up; carpets rebuilt (the routine waits for them once they exist).
  if (attractorMan) attractorMan->Init();
  if (auto* put = itemPutManager.get()) {
    // InitCarpet may answer at once or some frames later; if the flag is already set, the wait
    // below is skipped. Shared ownership keeps the flag valid for as long as either the routine or
    // the callback still holds it.
    auto carpetsDone = std::make_shared<bool>(false);
    put->InitCarpet([carpetsDone] { *carpetsDone = true; });
    while (!*carpetsDone) co_await engine::nextFrame();
  }

  // 7. Object pools filled; the rest follows from their handler.
  if (poolManager) {
    engine::Ref<HomeManager> self(this);
    // The rest of the load hangs on this callback, so a step that needs filled pools belongs in
    // onPoolsFilled or onFurnitureSet, not after this call.
    poolManager->Init([self] {
      if (self) self->onPoolsFilled();
    });
  } else {
    // On this path nothing calls onPoolsFilled, so isLoadDone stays false and corDisplay keeps
    // waiting before the title.
    engine::Log::error("HomeManager にプールがありません");
  }
}

// Runs before the carpets, the furniture and the pools are set up, so the managers are initialised
// and their callbacks in place when those steps begin. Buttons can be wired this early because the
// home screen is not shown before permitControl.
void HomeManager::attachHandlers() {
  engine::Ref<HomeManager> self(this);
  if (auto* ui = homeUI.get()) {
    ui->cbCreditBtn.add([self] {
      if (self) self->openCredit();
    });
    ui->cbMealBtn.add([self] {
      if (self) self->createMeal();
    });
    // Needs no reference to the home: the droppings' manager is looked up at the moment of the
    // press.
    ui->cbCleanBtn.add([] {
      if (auto* unchi = UnchiManager::Instance()) unchi->Wash();
    });
    ui->cbZoomOutBtn.add([self] {
      if (self && self->homeCameraBehavior) self->homeCameraBehavior->ZoomBackToHomePos();
    });
    ui->cbPostEffectButton.add([self] {
      if (self && self->homeCameraBehavior) self->homeCameraBehavior->ChangePosetEffectEnable();
    });
    ui->cbPenNameEditBtn.add([self] {
      if (self && self->penNameEditMan) self->penNameEditMan->ShowEditDialog();
    });
    ui->cbPenNameChangeDispType.add([self] {
      if (self && self->penNameLabelMan) self->penNameLabelMan->ChangeDispTypeLabels();
    });
    ui->cbOwnedItemCount = [] { return ItemSlotScene::ItemDataListManager::Instance().GetItemCount(); };
    ui->cbShopBtn.add([self] {
      if (!self || !self->itemShopMan) return;
      self->itemShopMan->SetActive(true);
      self->itemShopMan->CheckMoney();
      self->hideHomeScreenForSideScreen();
    });
    ui->cbBoxBtn.add([self] {
      if (!self || !self->itemSlotManager) return;
      // The current page's buttons are brought up to date before the box becomes visible.
      self->itemSlotManager->UpdateBtns(self->itemSlotManager->CurrPage());
      self->itemSlotManager->SetActive(true);
      self->hideHomeScreenForSideScreen();
    });
  }
  if (auto* edit = penNameEditMan.get()) {
    engine::Ref<HomeUI> ui = homeUI;
    edit->cbPenguinReference = [ui](bool isFocused) {
      if (ui) ui->InteractablePenNameEditBtn(isFocused);
    };
  }
  attachScreenShotHandlers();
  if (auto* notice = morvelAppNoticeChecker.get()) {
    notice->Init();
    notice->CheckShow(MorvelAppNoticeChecker::ShowDelay);
  }
  // Assigned, not added as the button handlers are, so it replaces whatever callback was set
  // before. A new item lights the mark on the box button through whichever home set it last.
  ItemSlotScene::ItemDataListManager::Instance().cbAddItem = [self] {
    if (self && self->homeUI) self->homeUI->SetActiveAttentionBox(true);
  };
  if (auto* put = itemPutManager.get()) {
    // Has to precede InitCarpet and InitFurniture, which corLoad and onPoolsFilled call on the
    // same manager later.
    put->Init();
    put->cbEnd.add([self] {
      if (self) self->showHomeScreenAfterItems();
    });
  }
  // Only the pointer is handed over here; the pools themselves are filled in corLoad's last step.
  if (mealManager) mealManager->Init(poolManager.get());
  if (auto* unchi = UnchiManager::Instance()) {
    // A new dropping brings the wash button back (while washing is permitted).
    unchi->Init([self] {
      if (self && self->homeUI) self->homeUI->InteractableBtn(HomeUI::FooterBtnType::Wash, true);
    });
  }
  if (auto* products = ProductManager::Instance()) products->Init();
}

void HomeManager::createMeal() {
  if (mealManager) mealManager->CreateMeal();
}

void HomeManager::onPoolsFilled() {
  // The saved furniture stands before the colony is placed around it.
  engine::Ref<HomeManager> self(this);
  // With a placement manager the load goes on from its callback, otherwise directly below. The
  // return keeps onFurnitureSet from running twice, which would count the login twice.
  if (auto* put = itemPutManager.get()) {
    put->InitFurniture([self] {
      if (self) self->onFurnitureSet();
    });
    return;
  }
  onFurnitureSet();
}

void HomeManager::onFurnitureSet() {
  // 1. The colony's hat callbacks.
  engine::Ref<HomeManager> self(this);
  // Set before population->Init below, so that a hat put on or a penguin switched off while the
  // colony is being built already finds its handler.
  if (population) {
    population->cbInitSetHat = [self](int itemId, Penguin& pen) {
      if (self) self->initSetHatToPen(itemId, pen);
    };
    population->cbRemoveHat = [self](int itemId) {
      if (self && self->itemPutManager) self->itemPutManager->RemoveHat(itemId);
    };
    population->cbPenNotActive = [self](Penguin& pen) {
      if (self && self->itemPutManager) self->itemPutManager->OnPenNotActive(pen);
    };
  }
  // 2.
  if (population && poolManager) population->Init(*poolManager, penNameLabelMan.get());
  // 3. Usual footer buttons interactable (the footer itself is still hidden).
  if (auto* ui = homeUI.get()) ui->InteractableUsualBtns(true);
  // 4. Droppings and coins of the time away scattered.
  scatterForTimeAway();
  // 5. Login saved.
  auto& login = Common::PlayerLoginDateTimeManager::Instance();
  // Must follow the scatter, which counts from the last login: with the new time saved first, the
  // time away would shrink to nothing.
  login.SaveLoginTime();
  login.AddLoginCountAndSave();
  // 6.
  isLoadDone = true;
}

engine::Routine HomeManager::corDisplay() {
  // 1.
  while (!isLoadDone) co_await engine::seconds(LoadDoneCheckInterval);
  // 2.
  co_await engine::seconds(TitleWaitSeconds);
  // 3.
  state = State::Title;
  if (auto* t = title.get()) t->StartFadeout();
  // 4. Camera callbacks.
  engine::Ref<HomeManager> self(this);
  // The callbacks are in place before Init connects the double taps, so the first tap that reaches
  // the camera is already answered here.
  if (auto* cam = homeCameraBehavior.get()) {
    cam->cbZoomed = [self](bool isZoom) {
      if (self) self->onZoomed(isZoom);
    };
    cam->cbZoomBeginPen = [self](engine::SceneObject& object) {
      if (self) self->onZoomBeginPen(object);
    };
    cam->cbFinishZoomPen = [self] {
      if (!self) return;
      // The name editor lets go of its penguin before the labels are refreshed, the same order as
      // in onZoomBeginPen, where the target is set first.
      if (self->penNameEditMan) self->penNameEditMan->ClearTargetPen();
      if (self->penNameLabelMan) self->penNameLabelMan->UpdateFocus();
    };
    // 5. The opening move calls setup when it is 40 % done.
    cam->Init();
    // setup runs while the camera is still sinking, after 81 frames or about 1.35 s at 60 frames
    // per second. A penguin tapped between that moment and the end of the move is remembered as
    // the focus, but followed only once the move is over.
    cam->MoveToHomePos([self] {
      if (self) self->setup();
    });
  }
}

void HomeManager::onZoomed(bool isZoom) {
  if (auto* ui = homeUI.get()) {
    ui->SetActiveCameraBtn(isZoom);
    ui->SetActivePenguinNameEditBtn(isZoom);
    ui->SetActiveZoomOutBtn(isZoom);
    ui->SetActiveNameShowHideBtn(isZoom);
  }
  // Leaving needs no refresh here: ZoomBackToHomePos calls cbFinishZoomPen right after
  // cbZoomed(false), and by then the focus is already back on the home view.
  if (isZoom && penNameLabelMan) penNameLabelMan->UpdateFocus();
}

void HomeManager::onZoomBeginPen(engine::SceneObject& object) {
  // Looked for upwards from the tapped object and possibly null. Check takes null as no penguin
  // and clears the pair it held.
  Penguin* penguin = object.getComponentInParent<Penguin>();
  if (penNameEditMan) penNameEditMan->SetTargetPen(penguin);
  if (penNameLabelMan) penNameLabelMan->UpdateFocus();
  if (focusPenLoveChecker) focusPenLoveChecker->Check(penguin);
}

void HomeManager::onEventNoticeLoaded(CommonMorvel::SceneBase& scene) {
  auto* notice = dynamic_cast<EventNotice::EventNoticeManager*>(&scene);
  if (!notice) return;
  engine::Ref<HomeUI> ui = homeUI;
  engine::Ref<PresentFlow> flow = presentFlow;
  // The notice and the home screen take turns: showing one hides the footer and the present
  // button, hiding it brings both back. These handlers are set before Init so that it can already
  // use them.
  notice->cbShow = [ui, flow] {
    if (ui) ui->SetActive(false);
    if (flow) flow->SetActiveAdPresentUI(false);
  };
  notice->cbHide = [ui, flow] {
    if (ui) ui->SetActive(true);
    if (flow) flow->SetActiveAdPresentUI(true);
  };
  notice->Init();
  // A notice not offered removes its scene; every later use checks that the manager is still there.
  if (!notice->isShowDate) return;
  eventNoticeMan = notice;
  // The scene may arrive before or after control is given. In the normal state it is shown now;
  // earlier it stays hidden and permitControl shows it, since eventNoticeMan is then set.
  notice->SetActive(state == State::Normal);
}

bool HomeManager::isConfirmedTutorial() const {
  return CommonMorvel::SaveManager::Instance().LoadBool(CommonMorvel::SaveKeyDefine::KEY_PLAYER_CONFIRM_TUTORIAL,
                                                        false);
}

void HomeManager::onTutorialLoaded(CommonMorvel::SceneBase& base) {
  auto* tutorial = dynamic_cast<TutorialScene::TutorialManager*>(&base);
  tutoMan = tutorial;
  if (!tutorial) return;
  engine::Ref<HomeManager> self(this);
  // Only a tutorial that was never confirmed hands over control when it is confirmed.
  if (!isConfirmedTutorial()) tutorial->cbConfirm = [self] {
    if (self) self->permitControl();
  };
  // Set whether or not the tutorial was confirmed before, unlike cbConfirm, so the language can be
  // changed from it at any time.
  tutorial->cbLanguage = [self] {
    if (self) self->transitionToLanguageSettingScene();
  };
  tutorial->Init();
  tutorial->SetActive(false);
}

void HomeManager::openCredit() {
  engine::Ref<HomeManager> self(this);
  // The button hid itself when pressed; it comes back when the credits close (or cannot open).
  auto showInfoBtn = [self] {
    if (self && self->homeUI) self->homeUI->SetActiveInfoBtn(true);
  };
  // The credits are requested from the callback of Close, so the scene is swapped in behind the
  // closed fade.
  CommonMorvel::FadeManager::Instance().Close(
      [showInfoBtn] {
        CommonMorvel::SceneLoader::Instance().LoadSceneAsyncAdditive(
            CommonMorvel::SceneName::Credit, [showInfoBtn](CommonMorvel::SceneBase& base) {
              auto* credit = dynamic_cast<CreditScene::CreditManager*>(&base);
              if (!credit) {
                engine::Log::error("SceneCredit に CreditManager がありません");
                // The fade was closed for the credits, so it has to be opened again here or the
                // home would stay covered.
                CommonMorvel::FadeManager::Instance().Open(nullptr, CreditScene::CreditManager::FadeSeconds);
                showInfoBtn();
                return;
              }
              // Handed over before Init, so that the credits have their way back to the info
              // button from the start.
              credit->cbClosed = showInfoBtn;
              credit->Init();
            });
      },
      CreditScene::CreditManager::FadeSeconds);
}

void HomeManager::setup() {
  // 1. A first start shows the tutorial; its confirmation gives control. Without its scene the start goes on.
  if (!isConfirmedTutorial()) {
    if (auto* tutorial = tutoMan.get()) {
      state = State::Tutorial;
      tutorial->SetActive(true);
      // Control is not given yet. The confirmation later calls permitControl alone, so a first
      // start goes through neither the notification invitation nor the login bonus below.
      return;
    }
    engine::Log::error("チュートリアルがありません");
  }
  // 2.
  permitControl();
  // 3.
  if (Common::DataManagerLocalNotifyInvite::Instance().IsInvite()) {
    // The invitation takes the place of the login bonus request, so the two dialogs do not compete
    // for the screen.
    showLocalPushNotificationPermit();
    return;
  }
  // 4.
  requestLoginBonusDialog();
}

void HomeManager::permitControl() {
  // Set first because onEventNoticeLoaded reads it to decide whether a notice arriving later may
  // show itself.
  state = State::Normal;
  if (auto* ui = homeUI.get()) ui->SetActive(true);
  if (auto* score = moneyScore.get()) score->SetActive(true);
  if (auto* flow = presentFlow.get()) flow->SetActiveAdPresentUI(true);
  if (auto* review = reviewRewardUI.get()) review->CheckReviewReward();
  if (auto* notice = eventNoticeMan.get()) notice->SetActive(true);
  // Gestures are permitted last, after the displays they work with have been switched on. corLoad
  // and disableControler are the places here that take the permission away.
  HomeTouchManager::Instance().isPermit = true;
}

void HomeManager::showLocalPushNotificationPermit() {
  const auto& texts = CommonMorvel::IngameTextManager::Instance().Dialog.CheckPermitNotification;
  auto& invite = Common::DataManagerLocalNotifyInvite::Instance();
  // Both answers mark the invitation as done, so a refusal also ends the asking; only the OK
  // button goes on to the system's own permission dialog.
  CommonMorvel::GlobalDialog::Instance().DisplayConfirmDialog(
      engine::ui::Sprite::load(kInvitePicture), texts.Main, texts.OKBtn,
      [&invite] {
        Common::LocalNotificationManager::Instance().ShowPermitDialogIOS();
        invite.SetDone();
      },
      [&invite] { invite.SetDone(); });
}

void HomeManager::requestLoginBonusDialog() {
  if (auto* flow = presentFlow.get()) flow->RequestLoginBonusDialog();
}

// Takes input away from the parts one by one, because the scene change that follows may not happen
// within the same frame and a press in between could start something new.
void HomeManager::disableControler() {
  HomeTouchManager::Instance().isPermit = false;
  if (auto* ui = homeUI.get()) ui->InteractableUsualBtns(false);
  if (itemSlotManager) itemSlotManager->SetInteractableSlotBtns(false);
  if (itemPutManager) itemPutManager->SetActiveUI(false);
  // The shop is made unusable here once it exists.
  if (auto* flow = presentFlow.get()) flow->SetInteractableAdPresentUI(false);
  // HasInstance is asked first, so that leaving the scene does not call on a dialog that was never
  // made.
  if (CommonMorvel::GlobalDialog::HasInstance()) CommonMorvel::GlobalDialog::Instance().SetActiveCanvas(false);
  if (CommonMorvel::GlobalTextEditDialog::HasInstance())
    CommonMorvel::GlobalTextEditDialog::Instance().SetActiveCanvas(false);
}

void HomeManager::transitionToLogoScene() {
  // With the state no longer normal, an event notice that finishes loading during the change stays
  // hidden.
  state = State::Leaving;
  disableControler();
  object().world().scenes().loadScene(CommonMorvel::SceneName::Logo);
}

void HomeManager::transitionToLanguageSettingScene() {
  state = State::Leaving;
  disableControler();
  object().world().scenes().loadScene(CommonMorvel::SceneName::LanguageSelect);
}

void HomeManager::OnApplicationPause(bool paused) {
  if (paused) {
    engine::Log::info("アプリがバックグラウンドへ");
    // Remembered for resumeCheck, which turns it into the minutes spent away. Until the first
    // pause it is empty and counts as 0 minutes.
    leftAt = engine::DeviceClock::instance().now();
    registerLocalPushNotification();
    return;
  }
  engine::Log::info("アプリがフォアグラウンドへ");
  Common::LocalNotificationManager::Instance().ClearAll();
  resumeCheck();
}

void HomeManager::registerLocalPushNotification() {
  const auto& texts = CommonMorvel::IngameTextManager::Instance().Dialog.LocalNotice;
  // At least 1, so that with an empty or absent colony both the message and the number passed
  // along still speak of one penguin.
  const int penguins = std::max(1, population ? population->GetPenguinNum() : 0);
  const std::string message = CommonMorvel::StringExtension::ToFormat(texts.Description, {std::to_string(penguins)});
  Common::LocalNotificationManager::Instance().RegisterInfo01(HomeSetting::GetNotifyAt(), texts.Title, message,
                                                               penguins);
  engine::Log::info("ローカル通知 title:" + texts.Title + " message:" + message);
}

void HomeManager::resumeCheck() {
  // A return while the scene is still loading only clears the notifications: the pools and the login are
  // not ready for a scatter.
  if (!isLoadDone) return;
  // A present being opened is never cut short by a restart.
  const bool presentShown = presentFlow && presentFlow->IsPresentShown();
  // The time spent away decides a restart, as the player sees it; the scatter counts from the last login.
  const auto now = engine::DeviceClock::instance().now();
  // Whole minutes, the rest dropped: 31 min 59 s gives 31. The comparison below is strict, so an
  // absence of exactly Min30 minutes does not restart.
  const auto awayMinutes = leftAt ? std::chrono::duration_cast<std::chrono::minutes>(now - *leftAt).count() : 0;
  if (awayMinutes > HomeSetting::Min30 && !presentShown) {
    // The scatter and the login save are left out on this path, since the next home scene does
    // both in onFurnitureSet. Doing them here too would count the login twice.
    transitionToLogoScene();
    return;
  }
  scatterForTimeAway();
  // Saved after the scatter for the same reason as in onFurnitureSet; the next return then counts
  // from this moment.
  auto& login = Common::PlayerLoginDateTimeManager::Instance();
  login.SaveLoginTime();
  login.AddLoginCountAndSave();
}

void HomeManager::scatterForTimeAway() {
  if (!population) return;
  // The penguins standing on the field count, eggs included, in the colony's order; records that have no
  // penguin on the field (ghosts waiting to rise, penguins waiting for a pool object) do not.
  std::vector<ProductType> colours;
  for (const auto& ref : population->PenguinList()) {
    const Penguin* penguin = ref.get();
    if (!penguin || !penguin->object().activeInHierarchy() || !penguin->OwnData()) continue;
    // The product type is not read from the record directly but worked out from its DNA, one entry
    // per penguin, so two penguins of one colour give two equal entries.
    colours.push_back(PenginDataExtend::RestoreDnaElement(*penguin->OwnData()).ProductType);
  }
  // Droppings depend on the count alone, products on the colours too: three penguins on the field
  // pass 3 here and a list of three types below. With none on the field both still run, with 0 and
  // an empty list.
  if (auto* unchi = UnchiManager::Instance()) unchi->RandomPut(static_cast<int>(colours.size()));
  if (auto* products = ProductManager::Instance()) products->RandomPut(colours);
}

void HomeManager::RegisterDump() {
  engine::StateDump::add("home", [] {
    engine::StateDump::Json j;
    HomeManager* home = engine::World::current().findFirstActive<HomeManager>();
    // Indexed by the number of the state, so the names must stand in the order of the State enum,
    // and a new state needs its name at the same position.
    static constexpr const char* kStates[] = {"loading", "title", "tutorial", "normal", "leaving"};
    j["state"] = home ? engine::StateDump::Json(kStates[static_cast<int>(home->state)]) : engine::StateDump::Json(nullptr);
    j["loadDone"] = home && home->isLoadDone;
    // Read from the touch handler, not from the home, because it outlives the scene; the
    // HasInstance test keeps the dump from creating one.
    j["touchPermitted"] = HomeTouchManager::HasInstance() && HomeTouchManager::Instance().isPermit;
    const HomeUI* ui = home ? home->homeUI.get() : nullptr;
    j["washPermitted"] = ui && ui->isPermitWashBtn;
    j["nameEditPermitted"] = ui && ui->isPermitPenNameEditBtn;
    return j;
  });
}

}  // namespace HomeScene
