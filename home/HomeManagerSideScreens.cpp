// The home controller's side screens: the scenes it loads over itself (the item box, the shop, the egg
// transfer), what leaving and coming back to them does to the home screen, buying from the shop and granting
// rewards with their "GET!!" dialogs.
#include <string>

#include "economy/event/EventNoticeManager.h"
#include "economy/event/ImageDialog.h"
#include "economy/item/ItemDataBase.h"
#include "economy/item/ItemNameTable.h"
#include "economy/money/MoneyManager.h"
#include "economy/reward/RewardDataBase.h"
#include "engine/core/Log.h"
#include "framework/save/SaveManager.h"
#include "framework/scene/SceneLoader.h"
#include "framework/scene/SceneName.h"
#include "home/HomeManager.h"
#include "home/HomeUI.h"
#include "home/item/ItemDataListManager.h"
#include "home/item/ItemDataManager.h"
#include "home/item/ItemSlotManager.h"
#include "home/put/ItemPutManager.h"
#include "home/reward/PresentFlow.h"
#include "home/reward/RewardGranter.h"
#include "home/shop/ItemShopManager.h"
#include "scenes/eggtransfer/EggTransferManager.h"
#include "scenes/nengo/NengoCaptureManager.h"
#include "scenes/tutorial/TutorialManager.h"
#include "simulation/level/PenguinLvTable.h"
#include "simulation/penguin/Penguin.h"
#include "simulation/population/Population.h"

namespace HomeScene {

void HomeManager::requestSubScenes() {
  // The load finishes later, when this controller may already be gone, so the callbacks hold a
  // reference they can test instead of a bare this.
  engine::Ref<HomeManager> self(this);
  CommonMorvel::SceneLoader::Instance().LoadSceneAsyncAdditive(
      CommonMorvel::SceneName::EggTransfer, [self](CommonMorvel::SceneBase& root) {
        // The loader hands over the scene's root as its base type. A root of another type leaves
        // eggTransfetMan unset, and the egg transfer then stays unavailable.
        auto* manager = dynamic_cast<EggTransferScene::EggTransferManager*>(&root);
        if (!self || !manager) return;
        self->eggTransfetMan = manager;
        manager->cbImport = [self](const PopulationData& data) {
          if (self) self->createPopulationFromTransferData(data);
        };
        manager->Init();
        // The screen waits loaded but inactive until onEggTransferBtn fills and opens it.
        manager->SetActive(false);
      });
}

bool HomeManager::OpenEggTransfer() {
  if (!eggTransfetMan) return false;
  onEggTransferBtn();
  return true;
}

void HomeManager::onEggTransferBtn() {
  auto* manager = eggTransfetMan.get();
  if (!manager || !population) return;
  // The colony is read at each press rather than once at load, so penguins that came or went since
  // then are counted.
  manager->Setup(population->GetPopulationData());
  manager->Open();
}

// The running colony is not rebuilt from the imported data. The data is saved, the state tied to
// the old colony is reset, and only then is the scene left; leaving comes last so that the next
// scene finds all three changes made.
void HomeManager::createPopulationFromTransferData(const PopulationData& data) {
  if (population) population->SaveTranferedPopulationData(data);
  PenguinLvTable::Instance().Reset();
  // The owned items' hats come off with the colony they were worn by.
  ItemSlotScene::ItemDataListManager::Instance().ResetItemRelation();
  transitionToLogoScene();
}

// The three loads are independent and may finish in any order. Each callback fills only its own
// pointer, so code that uses one of these screens has to test for it first.
void HomeManager::requestItemScenes() {
  engine::Ref<HomeManager> self(this);
  auto& loader = CommonMorvel::SceneLoader::Instance();
  loader.LoadSceneAsyncAdditive(CommonMorvel::SceneName::NengoCapture, [self](CommonMorvel::SceneBase& root) {
    auto* capture = dynamic_cast<NengoCapture::NengoCaptureManager*>(&root);
    if (!self || !capture) return;
    self->nengoCaptureManager = capture;
    capture->Init();
    // The result is dropped, as no step of the home waits for this capture.
    capture->Capture([](bool) {});
  });
  loader.LoadSceneAsyncAdditive(CommonMorvel::SceneName::ItemSlot, [self](CommonMorvel::SceneBase& root) {
    auto* box = dynamic_cast<ItemSlotScene::ItemSlotManager*>(&root);
    if (self && box) self->onItemSlotLoaded(*box);
  });
  loader.LoadSceneAsyncAdditive(CommonMorvel::SceneName::ItemShop, [self](CommonMorvel::SceneBase& root) {
    auto* shop = dynamic_cast<ItemShopScene::ItemShopManager*>(&root);
    if (self && shop) self->onItemShopLoaded(*shop);
  });
}

void HomeManager::onItemShopLoaded(ItemShopScene::ItemShopManager& shop) {
  itemShopMan = &shop;
  engine::Ref<HomeManager> self(this);
  shop.cbBackBtn.add([self] {
    if (!self) return;
    if (self->itemShopMan) self->itemShopMan->SetActive(false);
    self->showHomeScreenAfterItems();
  });
  // The tutorial loads on its own, so its manager is looked up at the press and not when the
  // handler is attached.
  shop.cbTutoBtn.add([self] {
    if (self && self->tutoMan) self->tutoMan->SetActive(true);
  });
  shop.cbBuy = [self](int no) {
    if (self) self->onBuyItem(no);
  };
  shop.Init();
  shop.SetActive(false);
}

// The usual buttons are locked from the start of a purchase, and every way out has to unlock them:
// the refusal does it here, a completed purchase in the callback of showPurchased.
void HomeManager::onBuyItem(int itemNo) {
  // 1.
  if (auto* ui = homeUI.get()) {
    ui->object().setActive(true);
    ui->InteractableUsualBtns(false);
  }
  // 2.
  const Common::ItemParam* param =
      Common::ItemDataBase::HasInstance() ? Common::ItemDataBase::Instance()->GetItemParam(itemNo) : nullptr;
  auto& money = Common::MoneyManager::Instance();
  // 3.
  if (!param || money.IsErrorNotFill(param->coinType, param->coin)) {
    engine::Log::warning("購入処理エラー");
    if (auto* ui = homeUI.get()) ui->InteractableUsualBtns(true);
    return;
  }
  // 4. The item and its price reach the disk in one write: a kill never gives one without the other.
  {
    // The braces end the batch before the dialog opens, so the write does not depend on when the
    // player closes it.
    CommonMorvel::SaveManager::Batch together;
    ItemSlotScene::ItemDataListManager::Instance().AddItemData(ItemSlotScene::ItemDataManager::Instance().CreateItemData(itemNo));
    money.SubMoney(param->coinType, param->coin);
  }
  showPurchased(*param);
}

void HomeManager::onItemSlotLoaded(ItemSlotScene::ItemSlotManager& box) {
  itemSlotManager = &box;
  engine::Ref<HomeManager> self(this);
  box.cbBackBtn.add([self] {
    if (!self) return;
    if (self->itemSlotManager) self->itemSlotManager->SetActive(false);
    self->showHomeScreenAfterItems();
  });
  box.cbPut = [self](int no, int id) {
    if (self) self->readyPutItem(no, id);
  };
  // Removing leaves the box open, unlike putting, which closes it.
  box.cbRemove = [self](int no, int id) {
    if (self && self->itemPutManager) self->itemPutManager->RemoveItem(no, id);
  };
  box.cbEggTransfer = [self] {
    if (self) self->onEggTransferBtn();
  };
  box.Init();
  box.SetActive(false);
}

// After the box closes, the home screen stays hidden while the item is being placed. Without a
// placement manager nothing would bring it back later, so it returns at once.
void HomeManager::readyPutItem(int no, int id) {
  if (itemSlotManager) itemSlotManager->SetActive(false);
  if (itemPutManager) itemPutManager->readyPutItem(no, id);
  else showHomeScreenAfterItems();
}

void HomeManager::initSetHatToPen(int itemId, Penguin& pen) {
  // The caller knows only the id of the owned item, so its item number is looked up. SetHat takes
  // the id first and the number second, the reverse of readyPutItem.
  const int no = ItemSlotScene::ItemDataListManager::Instance().GetNoFromId(itemId);
  if (itemPutManager) itemPutManager->SetHat(itemId, no, pen, false);
}

// The counterpart of hideHomeScreenForSideScreen: both must handle the same three parts, or one
// that was hidden stays hidden after the player comes back.
void HomeManager::showHomeScreenAfterItems() {
  if (auto* ui = homeUI.get()) ui->object().setActive(true);
  if (auto* flow = presentFlow.get()) flow->SetActiveAdPresentUI(true);
  if (auto* notice = eventNoticeMan.get()) notice->SetActive(true);
}

void HomeManager::hideHomeScreenForSideScreen() {
  if (auto* ui = homeUI.get()) ui->object().setActive(false);
  if (auto* flow = presentFlow.get()) flow->SetActiveAdPresentUI(false);
  if (auto* notice = eventNoticeMan.get()) notice->SetActive(false);
}

void HomeManager::showPurchased(const Common::ItemParam& param) {
  engine::Ref<HomeManager> self(this);
  // Shared by both endings, with and without a dialog. The overlay itself is not switched on here
  // because onBuyItem has already done so.
  auto done = [self] {
    if (!self) return;
    if (auto* ui = self->homeUI.get()) ui->InteractableUsualBtns(true);
    if (auto* flow = self->presentFlow.get()) flow->SetActiveAdPresentUI(true);
    if (auto* notice = self->eventNoticeMan.get()) notice->SetActive(true);
  };
  auto* dialog = imageDialog.get();
  // The purchase is already recorded at this point, so a missing dialog costs only the display.
  if (!dialog) {
    done();
    return;
  }
  const std::string name =
      Common::ItemNameTable::HasInstance() ? Common::ItemNameTable::Instance()->GetName(param.no) : param.name;
  dialog->Show(engine::ui::Sprite::load(param.sprite), "GET!!", name, 0, done);
}

void HomeManager::getReward(const Common::RewardDataBase::RewardParam& param, const engine::ui::Sprite& sprite,
                            float delay) {
  // 1. The present screen steps aside.
  if (auto* flow = presentFlow.get(); flow && flow->IsPresentShown()) flow->SetActivePresent(false);
  // 2. and 3.
  engine::Ref<HomeManager> self(this);
  // Callers may hold a save batch around this call, as the sharing and review rewards do, so that
  // the grant is written together with the record that it was given. The callback only unlocks the
  // buttons; a present screen closed above stays closed.
  RewardGranter::Grant(param, sprite, delay, population.get(), imageDialog.get(), [self] {
    if (!self) return;
    if (auto* ui = self->homeUI.get()) ui->InteractableUsualBtns(true);
  });
}

}  // namespace HomeScene
