/*
 * Tests how the colony and the level table are stored, through PopulationDataManager and
 * PenguinLvTable. Each is one JSON text under its own key in the save store. The main rule is that
 * a text which cannot be read is not lost: the reader starts empty, logs the problem and keeps a
 * copy in a ".broken-" file in the data dir. If the colony's copy cannot be written, saving is
 * locked so that the text stays in the store. The level table tests also settle when a level rises
 * and when a change reaches the store.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/SceneObject.h"
#include "framework/save/SaveKeyDefine.h"
#include "simulation/level/PenguinLvTable.h"
#include "simulation/population/PopulationDataManager.h"
#include "tests/simulation/SimFixture.h"

using namespace HomeScene;
using CommonMorvel::PooledObjType;
using CommonMorvel::SaveKeyDefine;

namespace {

// Sorted because a directory is read in no particular order. The folder has to exist, or the
// iterator throws.
std::vector<std::filesystem::path> keptAside(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> out;
  for (auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().find(".broken-") != std::string::npos) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// Binary mode leaves line ends as they are, so the bytes can be compared with the stored text. A
// file that cannot be opened gives an empty string.
std::string readFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// A valid record with a full genome of 17 numbers, counted from slot 0. Records made here differ
// in their id alone, so a mix-up in the order shows up as a wrong Id.
PenguinData sample(int id) {
  PenguinData d(id);
  d.Name = "Pipo";
  d.DnaFloatList = {1, 1, 0.734f, 0.666f, 0.666f, 0.666f, 0.366f, 0.366f, 0.366f, 1, 0.95f, 0, 1, 1, 240, 2400, 33120};
  d.CreatedTimeStr = "timestr2024_5_1_13_7_2";
  d.MealGetTimeStr = "timestr2024_5_1_12_7_2";
  d.IsMale = false;
  d.LikePenId = 2;
  return d;
}

class SavedColonyTest : public waddle::test::SimFixture {
 protected:
  // The base set-up has to come first: it resets the world in which the object is then created.
  // The world owns the component, so dm is not deleted here.
  void SetUp() override {
    SimFixture::SetUp();
    dm = &engine::SceneObject::create("Population").addComponent<PopulationDataManager>();
  }
  PopulationDataManager* dm = nullptr;
};

TEST_F(SavedColonyTest, TheSavedColonyIsOneObjectWithTheRecordMembersInOrder) {
  PopulationData p;
  p.PenguinDatas.push_back(sample(0));
  // The exact text matters because existing saves have this shape: whole floats keep their ".0",
  // and members left unset are written too, with -1 or an empty text.
  EXPECT_EQ(p.ToJsonText(),
            R"({"PenguinDatas":[{"Id":0,"Name":"Pipo","DnaFloatList":[1.0,1.0,0.734,0.666,0.666,0.666,0.366,0.366,)"
            R"(0.366,1.0,0.95,0.0,1.0,1.0,240.0,2400.0,33120.0],"CreatedTimeStr":"timestr2024_5_1_13_7_2",)"
            R"("MealGetTimeStr":"timestr2024_5_1_12_7_2","LikePenId":2,"HatePenId":-1,"IsMale":false,"PartnerId":-1,)"
            R"("ItemId":-1,"MotherName":"","FatherName":""}]})");
  std::string error;
  auto back = PopulationData::FromJsonText(p.ToJsonText(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->PenguinDatas, p.PenguinDatas);
}

TEST_F(SavedColonyTest, SavingWritesTheListAndLoadingReadsItBackInOrder) {
  // The ids are out of order on purpose: the list must come back as 3, 0, 1, not sorted.
  for (int id : {3, 0, 1}) dm->AddDataToList(std::make_shared<PenguinData>(sample(id)));
  dm->SavePopulationData();
  EXPECT_TRUE(logHas("### ペンギンデータリスト Json saved: {\"PenguinDatas\":[{\"Id\":3,"));
  EXPECT_TRUE(logHas("アクティブペンギンデータリストに追加 ID:3 Pipo"));
  auto loaded = dm->LoadPopulationData();
  ASSERT_EQ(loaded.size(), 3u);
  EXPECT_EQ(loaded[0]->Id, 3);
  EXPECT_EQ(loaded[2]->Id, 1);
  EXPECT_EQ(*loaded[1], sample(0));
  EXPECT_EQ(dm->activePenguinDataList.size(), 3u);  // loading never touches the list
}

TEST_F(SavedColonyTest, UniqueIdsFollowTheLargestId) {
  EXPECT_EQ(dm->GetUniqueId(), 0);
  std::vector<PenguinDataPtr> recs;
  for (int id : {0, 5, 2}) {
    // The pointers are kept because a record is removed by handing back the one that was added.
    recs.push_back(std::make_shared<PenguinData>(sample(id)));
    dm->AddDataToList(recs.back());
  }
  EXPECT_EQ(dm->GetUniqueId(), 6);
  dm->RemoveDataFromList(recs[0]);
  EXPECT_EQ(dm->GetUniqueId(), 6);  // a freed number below the largest is not reused
  dm->RemoveDataFromList(recs[1]);
  // With 5 gone the largest id left is 2, so the next is 3.
  EXPECT_EQ(dm->GetUniqueId(), 3);
  EXPECT_TRUE(logHas("アクティブペンギンデータリストから除去 ID:5 Pipo"));
}

TEST_F(SavedColonyTest, AnAbsentOrEmptyColonyIsANewGame) {
  EXPECT_TRUE(dm->LoadPopulationData().empty());
  save().SaveString(SaveKeyDefine::KEY_POPULATION, "");
  EXPECT_TRUE(dm->LoadPopulationData().empty());
  // Neither case counts as a broken save, so no file is put aside.
  EXPECT_TRUE(keptAside(dir.path()).empty());
}

TEST_F(SavedColonyTest, ABrokenColonyIsKeptAsideAndReadsAsEmpty) {
  // The lambda runs at once, so good is the text itself: a colony of one valid record that the
  // cases below spoil in one place each.
  auto good = [] {
    PopulationData p;
    p.PenguinDatas.push_back(sample(0));
    return p.ToJsonText();
  }();
  // Swaps the first place where from occurs. That text must be present in good, or replace()
  // throws.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  struct Case {
    std::string text, reason;
  };
  // Each text is paired with a part of the message it must cause. The checks go from the outside
  // in: the JSON itself, then the types of the members, then the genome, where 16 numbers are one
  // too few and slots 9 and 11 must hold known values.
  const std::vector<Case> cases = {
      {"{\"PenguinDatas\":[{\"Id\":0", "not JSON"},
      {"[]", "not a JSON object"},
      {"{\"PenguinDatas\":3}", "\"PenguinDatas\" is not an array"},
      {replaced("\"Id\":0", "\"Id\":\"zero\""), "\"Id\" is not a number"},
      {replaced("\"Id\":0", "\"Id\":0.5"), "\"Id\" is not a whole number"},
      {replaced("\"Id\":0,", ""), "has no \"Id\""},
      {replaced("\"IsMale\":false", "\"IsMale\":0"), "\"IsMale\" is not true or false"},
      {replaced(",33120.0]", "]"), "the genome has 16 numbers"},
      {replaced("0.95,0.0,", "0.95,7.0,"), "genome slot 11 names no coin colour"},
      {replaced("1.0,0.95", "2.0,0.95"), "genome slot 9 names no shader"},
  };
  // The clock stays at this moment through the whole loop, so the files would share one name and
  // have to be numbered.
  setClock(*engine::DeviceClock::parse("2026-03-10T10:00:00"));
  std::set<std::filesystem::path> before;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].reason);
    // Without this, a reason logged in an earlier round could satisfy the check.
    engine::Log::clear();
    save().SaveString(SaveKeyDefine::KEY_POPULATION, cases[i].text);
    EXPECT_TRUE(dm->LoadPopulationData().empty());
    EXPECT_TRUE(logHas(cases[i].reason));
    EXPECT_TRUE(logHas("セーブデータ key_population を読めません"));
    auto files = keptAside(dir.path());
    ASSERT_EQ(files.size(), i + 1);
    // The new file is found by comparing with the earlier set, not by taking the last one: '-'
    // sorts before '.', so a numbered name comes before the plain one.
    std::filesystem::path added;
    for (auto& f : files)
      if (!before.count(f)) added = f;
    before.insert(added);
    EXPECT_EQ(readFile(added), cases[i].text);
    // The store still holds the text until the colony is next saved.
    EXPECT_EQ(save().LoadString(SaveKeyDefine::KEY_POPULATION), cases[i].text);
  }
  // Named after the key and the moment; a second text of the same moment gets a number.
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "key_population.broken-2026-03-10T10-00-00.txt"));
  // Ten cases make ten files; the first has the plain name and the tenth ends in -10.
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "key_population.broken-2026-03-10T10-00-00-10.txt"));
}

TEST_F(SavedColonyTest, AColonyStoredAsANumberIsKeptAsideToo) {
  // The key holds a value of the wrong type here, yet its content is still kept, written out as
  // text.
  save().SaveInt(SaveKeyDefine::KEY_POPULATION, 42);
  EXPECT_TRUE(dm->LoadPopulationData().empty());
  auto files = keptAside(dir.path());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(readFile(files[0]), "42");
}

TEST_F(SavedColonyTest, WhenTheBrokenTextCannotBeKeptAsideItIsNotOverwritten) {
  save().SaveString(SaveKeyDefine::KEY_POPULATION, "garbage");
  // A folder that does not exist makes writing the copy fail. TearDown puts the old path back.
  engine::DataDir::setPath(dir.path() / "missing" / "dir");
  EXPECT_TRUE(dm->LoadPopulationData().empty());
  EXPECT_TRUE(dm->IsSaveLocked());
  dm->AddDataToList(std::make_shared<PenguinData>(sample(0)));
  // With the lock on, this call must leave the store alone, even though the list now holds a valid
  // record.
  dm->SavePopulationData();
  EXPECT_EQ(save().LoadString(SaveKeyDefine::KEY_POPULATION), "garbage");
}

TEST_F(SavedColonyTest, AnImportedColonyIsNeverOverwrittenByTheOldOne) {
  dm->AddDataToList(std::make_shared<PenguinData>(sample(0)));
  PopulationData imported;
  imported.PenguinDatas.push_back(sample(7));
  // Writes the imported colony to the store, but the list in memory still holds penguin 0. The
  // later save must not put that list over the import.
  dm->SaveTransferedData(imported);
  // Something of the old colony changes before the restart.
  dm->SavePopulationData();
  EXPECT_EQ(save().LoadString(SaveKeyDefine::KEY_POPULATION), imported.ToJsonText());
}

// ---- Level table

class LevelTableTest : public waddle::test::SimFixture {
 protected:
  // Asks for the instance on each call because the fixture replaces it between tests.
  PenguinLvTable& table() { return PenguinLvTable::Instance(); }
  std::string saved() { return save().LoadString(SaveKeyDefine::KEY_POPULATION_LV_TABLE); }
  static std::vector<PenguinDataPtr> colony(std::initializer_list<int> ids) {
    std::vector<PenguinDataPtr> out;
    for (int id : ids) out.push_back(std::make_shared<PenguinData>(id));
    return out;
  }
};

TEST_F(LevelTableTest, LevelsRiseWithEachLaterFormAcrossRebirths) {
  using P = PooledObjType;
  struct Step {
    P form;
    int want;
  };
  table().Init();
  // A level goes up by one when the form is later than the last one stored. The same form again
  // adds nothing, and neither does going back to the egg, which keeps level 3 after a rebirth. The
  // last step jumps from the egg straight to the adult and still adds just one, 5 to 6.
  const Step steps[] = {{P::Penguin01, 1}, {P::Penguin01, 1}, {P::Penguin02, 2}, {P::Penguin03, 3}, {P::Penguin03, 3},
                        {P::Penguin01, 3}, {P::Penguin02, 4}, {P::Penguin03, 5}, {P::Penguin01, 5}, {P::Penguin03, 6}};
  for (const Step& s : steps) EXPECT_EQ(table().GetLv(4, s.form, true), s.want);
  EXPECT_EQ(saved(), R"({"penguinLvDatas":[{"penId":4,"lv":6,"penType":2}]})");
  EXPECT_TRUE(logHas("penId:4 のレベルデータを取得しようとしたが、データが存在しないので生成:4"));
}

TEST_F(LevelTableTest, WhileBuildingOnlyNewEntriesAreSaved) {
  table().Init();
  table().GetLv(1, PooledObjType::Penguin01, false);
  EXPECT_EQ(saved(), R"({"penguinLvDatas":[{"penId":1,"lv":1,"penType":0}]})");
  // With false as the last argument, a change to an existing entry stays in memory until Save(),
  // while a new entry is written at once.
  EXPECT_EQ(table().GetLv(1, PooledObjType::Penguin02, false), 2);
  EXPECT_EQ(saved(), R"({"penguinLvDatas":[{"penId":1,"lv":1,"penType":0}]})");
  table().Save();
  EXPECT_EQ(saved(), R"({"penguinLvDatas":[{"penId":1,"lv":2,"penType":1}]})");
  table().Init();
  // The entry read back already has this form, so the level stays at 2.
  EXPECT_EQ(table().GetLv(1, PooledObjType::Penguin02, false), 2);
}

TEST_F(LevelTableTest, EntriesOfVanishedPenguinsGoOnlyWhenTheTableIsLarger) {
  table().Init();
  for (int id : {0, 1, 2, 3, 4}) table().GetLv(id, PooledObjType::Penguin01, true);
  // Five entries against three records, so the entries without a record, 1 and 2, are removed and
  // the result is saved.
  table().CheckNotExistPenId(colony({0, 3, 4}));
  ASSERT_EQ(table().penLvDataList.size(), 3u);
  EXPECT_EQ(table().penLvDataList[0].penId, 0);
  EXPECT_EQ(table().penLvDataList[1].penId, 3);
  EXPECT_TRUE(logHas("ID2のペンギンは存在しないので、レベルテーブルからデータ削除"));
  EXPECT_EQ(saved(), R"({"penguinLvDatas":[{"penId":0,"lv":1,"penType":0},{"penId":3,"lv":1,"penType":0},{"penId":4,"lv":1,"penType":0}]})");

  table().CheckNotExistPenId(colony({7, 8, 9}));  // as many entries as records: left alone
  EXPECT_EQ(table().penLvDataList.size(), 3u);
}

TEST_F(LevelTableTest, RemoveAndReset) {
  table().Init();
  table().GetLv(5, PooledObjType::Penguin03, true);
  table().GetLv(6, PooledObjType::Penguin03, true);
  table().RemoveData(5);
  EXPECT_TRUE(logHas("ID5のペンギンレベルデータをレベルテーブルからデータ削除"));
  EXPECT_EQ(saved(), R"({"penguinLvDatas":[{"penId":6,"lv":1,"penType":2}]})");
  table().Reset();
  EXPECT_EQ(saved(), R"({"penguinLvDatas":[]})");
  // Reset() empties the stored table but leaves the list in memory as it was; the next Init()
  // reads the empty table.
  EXPECT_EQ(table().penLvDataList.size(), 1u);
  table().Init();
  EXPECT_TRUE(table().penLvDataList.empty());
}

TEST_F(LevelTableTest, ABrokenTableIsKeptAsideAndReadsAsEmpty) {
  // One text that breaks off, one entry without its penId and one with a level that is not a
  // number. A single bad entry makes the whole table read as empty.
  for (const char* text : {"{\"penguinLvDatas\":[{\"penId\":1,\"lv\":", R"({"penguinLvDatas":[{"lv":2}]})",
                           R"({"penguinLvDatas":[{"penId":1,"lv":"two"}]})"}) {
    save().SaveString(SaveKeyDefine::KEY_POPULATION_LV_TABLE, text);
    table().Init();
    EXPECT_TRUE(table().penLvDataList.empty()) << text;
    EXPECT_TRUE(logHas("セーブデータ key_population_lv_table を読めません")) << text;
  }
  EXPECT_EQ(keptAside(dir.path()).size(), 3u);
  // The table is usable again after a broken text, and the new entry replaces that text in the
  // store.
  EXPECT_EQ(table().GetLv(1, PooledObjType::Penguin01, true), 1);
  EXPECT_EQ(saved(), R"({"penguinLvDatas":[{"penId":1,"lv":1,"penType":0}]})");
}

}  // namespace
