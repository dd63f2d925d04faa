// An accepted import as it reaches the store: every penguin a new egg, the level table empty, the hats
// taken off, all in one write.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/DeviceClock.h"
#include "engine/platform/PrefsStore.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"
#include "scenes/eggtransfer/TransferImport.h"

namespace {

using CommonMorvel::SaveKeyDefine;
using EggTransferScene::TransferData;
using EggTransferScene::TransferImport;

// A new store for each test, and a clock held at noon so that the time texts can be compared
// exactly.
class TransferStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PrefsStore::setCurrent(std::make_unique<engine::PrefsStore>());
    engine::DeviceClock::instance().set(*engine::DeviceClock::parse("2026-12-25T12:00:00"));
  }
  void TearDown() override { engine::PrefsStore::setCurrent(nullptr); }

  // Two penguins that refer to each other: 4 likes 7, 7 hates 4, and they are partners. These
  // links hold only if both ids are kept on import.
  static TransferData::PopulationData carried() {
    TransferData::PopulationData t;
    t.PenguinDatas.push_back({4, "Pipo", {53, 59, 29, 57, 58, 0, 100, 7, 14, 1, 10299, 2, 0, 1, 240, 2400, 33120}, 7,
                              -1, false, 7});
    t.PenguinDatas.push_back({7, "ペン太", {50, 50, 50, 50, 50, 50, 50, 50, 50, 0, 10000, 0, 0, 0, 240, 2400, 30240}, -1,
                              4, true, 4});
    return t;
  }
};

TEST_F(TransferStoreTest, EveryCarriedPenguinBecomesANewEggWithWhatItKeeps) {
  auto colony = TransferImport::ToPopulationData(carried());
  ASSERT_EQ(colony.PenguinDatas.size(), 2u);
  const auto& p = colony.PenguinDatas[0];
  EXPECT_EQ(p.Id, 4);
  EXPECT_EQ(p.Name, "Pipo");
  EXPECT_FLOAT_EQ(p.DnaFloatList[0], 0.53f);
  // The scale is divided by 10000 on the way back, so 10299 gives 1.0299.
  EXPECT_FLOAT_EQ(p.DnaFloatList[10], 1.0299f);
  // Compared exactly, since a whole number of this size fits a float without rounding.
  EXPECT_EQ(p.DnaFloatList[16], 33120.0f);
  EXPECT_EQ(p.LikePenId, 7);
  EXPECT_EQ(p.PartnerId, 7);
  EXPECT_FALSE(p.IsMale);
  // The carried record has no item or mother, so the new egg starts with neither.
  EXPECT_EQ(p.ItemId, -1);
  EXPECT_EQ(p.MotherName, "");
  EXPECT_EQ(p.CreatedTimeStr, "timestr2026_12_25_12_0_0");
  // One hour before the creation time. The parts of a time text are not padded with zeros.
  EXPECT_EQ(p.MealGetTimeStr, "timestr2026_12_25_11_0_0");
  EXPECT_EQ(colony.PenguinDatas[1].HatePenId, 4);
}

TEST_F(TransferStoreTest, TheImportReplacesTheColonyEmptiesTheLevelsAndTakesTheHatsOff) {
  auto& store = engine::PrefsStore::current();
  auto& save = CommonMorvel::SaveManager::Instance();
  // A level for penguin 0, who is not in the imported colony.
  save.SetString(SaveKeyDefine::KEY_POPULATION_LV_TABLE, R"({"penguinLvDatas":[{"penId":0,"lv":3,"penType":2}]})");
  // The first item is worn by penguin 2; the second has no wearer and stands at a place of its
  // own.
  save.SetString(SaveKeyDefine::KEY_ITEM_LIST,
                 R"({"ItemDatas":[{"No":3,"Id":0,"State":1,"px":0,"py":0,"pz":0,"yRot":0,"penId":2,"useCount":0},)"
                 R"({"No":40,"Id":1,"State":1,"px":1.5,"py":0,"pz":-2,"yRot":90,"penId":-1,"useCount":0}]})");
  save.SetInt(SaveKeyDefine::KEY_NORMAL_MONEY, 120);
  // Saved beforehand, so the later check for unsaved changes speaks only of what the import wrote.
  ASSERT_EQ(store.save(), std::nullopt);

  // An empty result means success.
  ASSERT_EQ(TransferImport::StoreImportedColony(TransferImport::ToPopulationData(carried())), std::nullopt);
  EXPECT_FALSE(store.hasUnsavedChanges());
  auto colony = nlohmann::json::parse(save.LoadString(SaveKeyDefine::KEY_POPULATION));
  ASSERT_EQ(colony["PenguinDatas"].size(), 2u);
  EXPECT_EQ(colony["PenguinDatas"][1]["Name"], "ペン太");
  EXPECT_EQ(save.LoadString(SaveKeyDefine::KEY_POPULATION_LV_TABLE), R"({"penguinLvDatas":[]})");
  auto items = nlohmann::json::parse(save.LoadString(SaveKeyDefine::KEY_ITEM_LIST));
  // The hat loses its wearer and its State goes back to 0, even though penguin 2 is not among the
  // newcomers.
  EXPECT_EQ(items["ItemDatas"][0]["penId"], -1);
  EXPECT_EQ(items["ItemDatas"][0]["State"], 0);
  // Furniture standing in the world keeps its place.
  EXPECT_EQ(items["ItemDatas"][1]["State"], 1);
  EXPECT_EQ(items["ItemDatas"][1]["px"], 1.5);
  // Money is not part of the colony and must come through untouched.
  EXPECT_EQ(save.LoadInt(SaveKeyDefine::KEY_NORMAL_MONEY, 0), 120);
}

TEST_F(TransferStoreTest, UnreadableItemsAreLeftForTheItemBoxToSetAside) {
  auto& save = CommonMorvel::SaveManager::Instance();
  // Cut-off JSON, in which no wearer can be found or cleared.
  save.SetString(SaveKeyDefine::KEY_ITEM_LIST, "{\"ItemDatas\":[{\"penId\":");
  // The unreadable list does not make the import fail, and an empty colony is accepted too.
  ASSERT_EQ(TransferImport::StoreImportedColony({}), std::nullopt);
  // Kept character for character, since writing a fresh list here would lose the player's items.
  EXPECT_EQ(save.LoadString(SaveKeyDefine::KEY_ITEM_LIST), "{\"ItemDatas\":[{\"penId\":");
  EXPECT_EQ(save.LoadString(SaveKeyDefine::KEY_POPULATION), "{\"PenguinDatas\":[]}");
}

}  // namespace
