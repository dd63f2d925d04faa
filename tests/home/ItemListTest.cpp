// The owned-item list: its saved text, ids, lookups, and what a damaged or unexpected save does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "economy/item/ItemCatalogueFile.h"
#include "economy/item/ItemDataBase.h"
#include "economy/item/ItemNameTable.h"
#include "engine/core/SceneObject.h"
#include "framework/save/SaveKeyDefine.h"
#include "home/item/ItemDataListManager.h"
#include "home/item/ItemListData.h"
#include "tests/simulation/SimFixture.h"

using ItemSlotScene::ItemData;
using ItemSlotScene::ItemDataListManager;
using ItemSlotScene::ItemDataManager;
using State = ItemDataManager::State;
using CommonMorvel::SaveKeyDefine;

namespace {

// Drives the owned-item list through its shared instance and compares it with the text stored
// under KEY_ITEM_LIST, in both directions: changes to the list must show up in the save, and texts
// planted in the save must load or be set aside. ItemDataManager makes the new items and takes
// their ids from what the list holds. The saved items carry only a number, so the small catalogue
// built in SetUp is what tells furniture, carpets and hats apart.
class ItemListTest : public waddle::test::SimFixture {
 protected:
  void SetUp() override {
    SimFixture::SetUp();
    ItemDataListManager::ResetInstance();
    ItemDataManager::ResetInstance();
    // A small catalogue: 1 furniture, 2 carpet, 3 hat.
    auto& o = engine::SceneObject::create("Catalogue");
    auto& names = o.addComponent<Common::ItemNameTable>();
    auto& db = o.addComponent<Common::ItemDataBase>();
    db.nameTable = &names;
    std::vector<std::string> errors;
    db.lists = Common::ItemCatalogueFile::ParseCatalogue(
        "itemParams_normal:\n  - {no: 1, isRelease: true, type: Furniture}\n  - {no: 2, isRelease: true, type: "
        "Carpet}\n  - {no: 3, isRelease: true, type: Hat}\n",
        "test", errors);
    names.Init();
    db.Init();
    frames(1);
  }
  void TearDown() override {
    // The list goes before the base fixture is taken down, and with it a callback that a test may
    // have left in it.
    ItemDataListManager::ResetInstance();
    SimFixture::TearDown();
  }
  static ItemDataListManager& list() { return ItemDataListManager::Instance(); }
  static std::string stored() { return save().LoadString(SaveKeyDefine::KEY_ITEM_LIST); }
  // Finds the files a damaged list was moved to, by the start of their names. The directory's
  // order is unspecified, so a test may use the first entry only after checking that there is just
  // one.
  std::vector<std::filesystem::path> keptAside() const {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename().string().starts_with("key_item_list.broken-")) out.push_back(e.path());
    return out;
  }
};

TEST_F(ItemListTest, TheSavedTextHasTheMembersInOrderAndReadsBackTheSame) {
  list().LoadItemDataList();
  EXPECT_TRUE(logHas("アイテムリスト初回ロード"));
  bool added = false;
  // The callback refers to a local of this test and is called from within AddItemData.
  list().cbAddItem = [&added] { added = true; };
  list().AddItemData(ItemDataManager::Instance().CreateItemData(1));
  EXPECT_TRUE(added);
  list().AddItemData(ItemDataManager::Instance().CreateItemData(2));
  // The first argument is the item's id, not its catalogue number: number 1 was added first and so
  // has id 0.
  list().UpdateFurniturePosition(0, {1.5f, 0, -2.25f}, 300);
  list().ChangeState(0, State::Equip);
  // The comparison is exact, so it fixes the order of the members and the way numbers are written,
  // such as 0.0 for a float. State 1 is Equip and 0 is Stock.
  EXPECT_EQ(stored(),
            "{\"ItemDatas\":[{\"No\":1,\"Id\":0,\"State\":1,\"px\":1.5,\"py\":0.0,\"pz\":-2.25,\"yRot\":300.0,"
            "\"penId\":-1,\"useCount\":0},{\"No\":2,\"Id\":1,\"State\":0,\"px\":0.0,\"py\":0.0,\"pz\":0.0,"
            "\"yRot\":0.0,\"penId\":-1,\"useCount\":0}]}");
  EXPECT_TRUE(logHas("### アイテムデータ Json saved:{\"ItemDatas\""));
  // This is a copy, so the reload below cannot change what it is compared with.
  const auto before = list().ItemList();
  list().LoadItemDataList();
  EXPECT_EQ(list().ItemList(), before);
}

TEST_F(ItemListTest, IdsContinueFromTheHighestAndLookupsFindTheirItem) {
  // The values of a row stand in the order of the saved members: No, Id, State, px, py, pz, yRot,
  // penId, useCount. The ids 4, 9, 2, 5 are out of order on purpose, so that neither the count nor
  // the last id gives the right next one.
  save().SaveString(SaveKeyDefine::KEY_ITEM_LIST,
                    ItemSlotScene::ItemListData{{{1, 4, 1, 1, 0, 1, 90, -1, 0}, {3, 9, 1, 0, 0, 0, 0, 2, 0},
                                                 {2, 2, 1, 0, 0, 0, 0, -1, 0}, {1, 5, 0, 0, 0, 0, 0, -1, 0}}}
                        .ToJsonText());
  list().LoadItemDataList();
  EXPECT_EQ(list().GetUniqueId(), 10);
  // Still 10: asking for the id in the line above did not use it up.
  EXPECT_EQ(ItemDataManager::Instance().CreateItemData(3).Id, 10);
  EXPECT_EQ(list().GetNoFromId(9), 3);
  EXPECT_EQ(list().GetPenIdFromHat(9), 2);
  // Ids 4 and 5 are both furniture, but only 4 has state 1.
  ASSERT_EQ(list().GetEquipedFurnitureList().size(), 1u);
  EXPECT_EQ(list().GetEquipedFurnitureList()[0].Id, 4);
  ASSERT_EQ(list().GetEquipedCarpetList().size(), 1u);
  // A carpet's place set as furniture is said and done.
  list().UpdateFurniturePosition(2, {3, 0, 3}, 15);
  EXPECT_TRUE(logHas("家具じゃない"));
  EXPECT_EQ(list().Find(2)->px, 3.0f);
  // After an import no item is worn; furniture keeps its place.
  list().ResetItemRelation();
  EXPECT_EQ(list().Find(9)->State, 0);
  EXPECT_EQ(list().Find(9)->penId, -1);
  EXPECT_EQ(list().Find(4)->State, 1);
  EXPECT_EQ(list().Find(4)->yRot, 90.0f);
}

TEST_F(ItemListTest, ADamagedSaveIsKeptAsideBeforeAnythingIsWrittenOverIt) {
  // The three texts fail in different ways: JSON cut short, a member of the wrong type, and a
  // well-formed document whose root is not an object.
  for (const std::string broken : {"{\"ItemDatas\":[{\"No\":1,", "{\"ItemDatas\":[{\"No\":\"one\"}]}", "[1,2]"}) {
    SCOPED_TRACE(broken);
    // Files from the round before are removed so that the count of one below belongs to this text.
    for (const auto& f : keptAside()) std::filesystem::remove(f);
    save().SaveString(SaveKeyDefine::KEY_ITEM_LIST, broken);
    list().LoadItemDataList();
    EXPECT_EQ(list().GetItemCount(), 0);
    const auto files = keptAside();
    ASSERT_EQ(files.size(), 1u);
    // Binary mode reads the bytes unchanged, which the exact comparison needs.
    std::ifstream f(files[0], std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    EXPECT_EQ(ss.str(), broken);
    EXPECT_TRUE(logHas("key_item_list"));
    // The first new item starts a fresh list (the old text is safe in its file).
    list().AddItemData(ItemDataManager::Instance().CreateItemData(1));
    // The failed load left the list empty, so ids begin at 0 again.
    EXPECT_EQ(list().ItemList().front().Id, 0);
  }
  // A value of the wrong kind is as unreadable as bad text.
  for (const auto& f : keptAside()) std::filesystem::remove(f);
  save().SaveInt(SaveKeyDefine::KEY_ITEM_LIST, 12);
  list().LoadItemDataList();
  EXPECT_EQ(keptAside().size(), 1u);
}

TEST_F(ItemListTest, AnItemTheCatalogueDoesNotKnowStaysInTheSave) {
  save().SaveString(SaveKeyDefine::KEY_ITEM_LIST,
                    ItemSlotScene::ItemListData{{{77, 0, 1, 2, 0, 2, 0, -1, 0}, {1, 1, 1, 0, 0, 0, 0, -1, 0}}}
                        .ToJsonText());
  list().LoadItemDataList();
  EXPECT_TRUE(logHas("No:77"));
  EXPECT_EQ(list().GetItemCount(), 2);
  // Not rebuilt as furniture or carpet, but saved back with the rest.
  EXPECT_EQ(list().GetEquipedFurnitureList().size(), 1u);
  // Any change writes the whole list back. This one touches only id 1, which shows that the
  // unknown item is written along with the rest.
  list().ChangeState(1, State::Stock);
  EXPECT_NE(stored().find("\"No\":77"), std::string::npos);
}

TEST_F(ItemListTest, ABatchWritesTwoKeysInOneGo) {
  {
    // The batch ends with the inner block: until then the writes stay unsaved, and leaving the
    // block saves both keys together.
    CommonMorvel::SaveManager::Batch batch;
    list().AddItemData(ItemDataManager::Instance().CreateItemData(3));
    save().SaveString(SaveKeyDefine::KEY_POPULATION, "{}");
    EXPECT_TRUE(engine::PrefsStore::current().hasUnsavedChanges());
  }
  EXPECT_FALSE(engine::PrefsStore::current().hasUnsavedChanges());
}

}  // namespace
