/*
 * Credits a reward first and announces it second. Grant changes the money, the colony or the item
 * list according to the reward's type, then opens the dialog with the caption that Text builds
 * from the same parameters. What must wait until the player has seen the dialog is packed into one
 * closure, which reveals the recorded eggs and then calls the caller's callback.
 */
#include "home/reward/RewardGranter.h"

#include <vector>

#include "economy/event/ImageDialog.h"
#include "economy/item/ItemDataBase.h"
#include "economy/item/ItemNameTable.h"
#include "economy/money/MoneyManager.h"
#include "engine/core/Log.h"
#include "framework/save/SaveManager.h"
#include "framework/text/IngameTextManager.h"
#include "home/item/ItemDataListManager.h"
#include "home/item/ItemDataManager.h"
#include "simulation/population/Population.h"

namespace HomeScene {

namespace {

std::string countText(int count) { return "x" + std::to_string(count); }

// The name table wins when it exists. Without it the catalogue's own name is used, and a number
// the catalogue lacks gives an empty string.
std::string itemName(int itemNo) {
  if (Common::ItemNameTable::HasInstance()) return Common::ItemNameTable::Instance()->GetName(itemNo);
  const Common::ItemParam* p =
      Common::ItemDataBase::HasInstance() ? Common::ItemDataBase::Instance()->GetItemParam(itemNo) : nullptr;
  return p ? p->name : std::string();
}

}  // namespace

std::string RewardGranter::Text(const Common::RewardDataBase::RewardParam& param) {
  using T = Common::RewardDataBase::Type;
  switch (param.type) {
    case T::Coin: return countText(param.count);
    case T::Egg: {
      std::string text = CommonMorvel::IngameTextManager::Instance().Dialog.Egg;
      // The count follows the name directly: three eggs read as the name plus "x3", a single egg
      // as the name alone.
      if (param.count > 1) text += countText(param.count);
      return text;
    }
    case T::Item: return itemName(param.itemNo);
  }
  return "error";
}

void RewardGranter::Grant(const Common::RewardDataBase::RewardParam& param, const engine::ui::Sprite& sprite,
                          float delay, Population* population, Common::ImageDialog* dialog,
                          std::function<void()> onClosed) {
  using T = Common::RewardDataBase::Type;
  // Stays empty for coins, items and a missing colony, so the loop in the closure then has nothing
  // to show.
  std::vector<PenguinDataPtr> eggs;
  switch (param.type) {
    case T::Coin: Common::MoneyManager::Instance().AddMoney(param.coinType, param.count); break;
    case T::Egg: {
      if (!population) {
        engine::Log::error("たまごを追加できません（コロニーがありません）");
        break;
      }
      // All eggs of the reward reach the disk in one write.
      CommonMorvel::SaveManager::Batch together;
      for (int i = 0; i < param.count; ++i) eggs.push_back(population->RecordPenEgg(param.penDnaType));
      break;
    }
    case T::Item: {
      // An unknown number adds no item, but control still reaches the dialog, so onClosed is not
      // lost.
      if (!Common::ItemDataBase::HasInstance() || !Common::ItemDataBase::Instance()->GetItemParam(param.itemNo)) {
        engine::Log::error("報酬のアイテムがカタログにありません No:" + std::to_string(param.itemNo));
        break;
      }
      ItemSlotScene::ItemDataListManager::Instance().AddItemData(
          ItemSlotScene::ItemDataManager::Instance().CreateItemData(param.itemNo));
      break;
    }
  }
  // Looked up again when the dialog closes, because the colony may be gone by then.
  engine::Ref<Population> pop(population);
  auto closed = [pop, eggs = std::move(eggs), onClosed = std::move(onClosed)] {
    if (auto* p = pop.get())
      for (const auto& e : eggs) p->ShowRecordedPenEgg(e);
    if (onClosed) onClosed();
  };
  // Without a dialog the closure runs before Grant returns, so callers must expect onClosed to be
  // called from inside this call.
  if (!dialog) {
    closed();
    return;
  }
  dialog->Show(sprite, Title, Text(param), delay, closed);
}

}  // namespace HomeScene
