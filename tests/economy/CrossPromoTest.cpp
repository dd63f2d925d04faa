// The recommendations of our other apps: the saved list against the master table, the choice of the app to
// urge, a damaged saved list, and the store addresses that may be opened.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "economy/promo/DataManagerMorvelAppShow.h"
#include "economy/promo/MasterMorvelApp.h"
#include "economy/promo/MorvelAppStoreSettings.h"
#include "economy/promo/PlayerSaveDataStructureMorvelAppArray.h"
#include "engine/core/Log.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"
#include "framework/text/IngameTextManager.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/save/Scopes.h"

namespace {

using Common::DataManagerMorvelAppShow;
using Common::PlayerSaveDataStructureMorvelApp;
using Common::PlayerSaveDataStructureMorvelAppArray;
using CommonMorvel::SaveKeyDefine;
using CommonMorvel::SaveManager;
using MasterData::MasterMorvelApp;
using MasterData::MorvelAppStoreSettings;

// One row of the generated master table; writeTable adds the name itself, so number 5 becomes
// App5.
struct Row {
  int no;
  bool isShow;
  int priority;
};

// A master table of our own in an asset folder of the test, with valid store settings.
class CrossPromoTest : public ::testing::Test {
 protected:
  // The asset root already points at the test's folder here, because the members are built before
  // SetUp runs. Both files must be written before the settings are reloaded, and the resets drop
  // whatever an earlier test left in the two singletons. App 2 has a table row but no store entry,
  // which the store address test relies on.
  void SetUp() override {
    writeTable({{0, true, 3}, {1, true, 1}, {2, true, 2}});
    writeFile("Settings/MorvelAppStore.yaml",
              "AppStoreURL: \"https://store.example/app/id{0}\"\n"
              "GooglePlayURL: \"https://play.example/details?id={0}\"\n"
              "apps:\n  - {no: 0, appStoreID: 11, bundleID: games.test.zero}\n"
              "  - {no: 1, appStoreID: 12, bundleID: games.test.one}\n");
    MorvelAppStoreSettings::Reload();
    MasterMorvelApp::ResetInstance();
    DataManagerMorvelAppShow::ResetInstance();
    engine::Log::clear();
  }
  // The scope must end before the reload, or the settings would be read again from the test's own
  // folder and carried into later tests.
  void TearDown() override {
    MasterMorvelApp::ResetInstance();
    DataManagerMorvelAppShow::ResetInstance();
    scope.reset();
    MorvelAppStoreSettings::Reload();
  }

  // The stream is a temporary that closes at the end of its statement, so the text is in the file
  // before the caller reloads anything. An existing file is replaced.
  void writeFile(const std::string& relative, const std::string& text) {
    auto path = assets.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  // Replaces the whole table. A following loaded() takes in the new rows without a reset of the
  // singleton, as the expectations on added and hidden apps show.
  void writeTable(const std::vector<Row>& rows) {
    std::string yaml = "ParamList:\n";
    for (const auto& r : rows)
      yaml += "  - {name: App" + std::to_string(r.no) + ", no: " + std::to_string(r.no) +
              ", isShow: " + (r.isShow ? "true" : "false") + ", priority: " + std::to_string(r.priority) + "}\n";
    writeFile("Data/MorvelApp.yaml", yaml);
  }
  // Stores the text as given, without going through the document type, so that damaged lists can
  // be saved too.
  void saveList(const std::string& json) {
    SaveManager::Instance().SaveString(SaveKeyDefine::KEY_PLAYER_CHECK_MORVEL_APP, json);
  }
  // Returns a copy of the list, while the loaded one stays in the singleton. SetInfo and
  // GetUrgeAppInfo work on that one, so a test calls this after saveList and before them.
  static std::vector<PlayerSaveDataStructureMorvelApp> loaded() {
    auto& data = DataManagerMorvelAppShow::Instance();
    data.LoadSaveData();
    return data.list;
  }

  waddle::test::EconomyServices services;
  waddle::test::TempDir assets;
  // Declared after the folder whose path it takes. It is optional so that TearDown can end it
  // before the fixture is destroyed.
  std::optional<waddle::test::AssetRootScope> scope{std::in_place, assets.path()};
};

TEST_F(CrossPromoTest, TheSavedListFollowsTheMasterTableAndIsNotWrittenWhileLoading) {
  // Nothing saved: every shown app as never urged, in table order.
  EXPECT_EQ(loaded(), (std::vector<PlayerSaveDataStructureMorvelApp>{{0, 0}, {1, 0}, {2, 0}}));
  EXPECT_FALSE(SaveManager::Instance().HasKey(SaveKeyDefine::KEY_PLAYER_CHECK_MORVEL_APP));

  // App 1 is no longer shown, app 5 is new, app 9 left the table: 1 and 9 go, 5 comes in as never urged.
  writeTable({{0, true, 3}, {1, false, 1}, {2, true, 2}, {5, true, 0}});
  // The entries are out of table order on purpose of the check below: app 2 must keep both its
  // time and its place at the front.
  saveList(R"({"MorvelAppsUrgeInfoArray":[{"AppNo":9,"UrgeTime":5},{"AppNo":2,"UrgeTime":700},{"AppNo":1,"UrgeTime":10}]})");
  // Surviving entries come first in their saved order, then the missing apps in table order: 2
  // with its 700, then 0 and 5 with time 0.
  EXPECT_EQ(loaded(), (std::vector<PlayerSaveDataStructureMorvelApp>{{2, 700}, {0, 0}, {5, 0}}));

  // Saved with the next recommendation, in the document's own form.
  DataManagerMorvelAppShow::Instance().SetInfo(2, 1234, true);
  // The text is compared exactly, so the order of the fields and the lack of spaces count as part
  // of the saved form.
  EXPECT_EQ(SaveManager::Instance().LoadString(SaveKeyDefine::KEY_PLAYER_CHECK_MORVEL_APP),
            R"({"MorvelAppsUrgeInfoArray":[{"AppNo":2,"UrgeTime":1234},{"AppNo":0,"UrgeTime":0},{"AppNo":5,"UrgeTime":0}]})");
  // Entry 0 is app 2, whose time goes from 1234 back to 0.
  DataManagerMorvelAppShow::Instance().SetInfoDefault(false);
  EXPECT_EQ(DataManagerMorvelAppShow::Instance().list[0].UrgeTime, 0u);
}

// A time of 0 means never urged, and a smaller priority number wins. With priorities 3, 1 and 2
// for apps 0, 1 and 2, app 1 comes first; once it has time 50, app 2 is next. When all have a
// time, the smallest one wins: 70 for app 1 against 80 and 90. In a tie at 70 the list order
// decides, so app 2 wins over app 1 despite its worse priority.
TEST_F(CrossPromoTest, TheAppToUrgeIsTheFirstFreshByPriorityElseTheOneUrgedLongestAgo) {
  struct Case {
    const char* what;
    const char* saved;
    std::uint16_t app;
  } cases[] = {
      {"nothing saved: priorities 3, 1, 2", "", 1},
      {"two fresh: the better priority of those", R"({"MorvelAppsUrgeInfoArray":[{"AppNo":1,"UrgeTime":50}]})", 2},
      {"one fresh among urged ones, whatever its priority",
       R"({"MorvelAppsUrgeInfoArray":[{"AppNo":1,"UrgeTime":50},{"AppNo":2,"UrgeTime":40}]})", 0},
      {"all urged: the oldest",
       R"({"MorvelAppsUrgeInfoArray":[{"AppNo":0,"UrgeTime":90},{"AppNo":1,"UrgeTime":70},{"AppNo":2,"UrgeTime":80}]})", 1},
      {"all urged at once: the earlier entry",
       R"({"MorvelAppsUrgeInfoArray":[{"AppNo":2,"UrgeTime":70},{"AppNo":0,"UrgeTime":70},{"AppNo":1,"UrgeTime":70}]})", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    saveList(c.saved);
    loaded();
    auto info = DataManagerMorvelAppShow::Instance().GetUrgeAppInfo();
    // Stops here on an empty result, because the next line dereferences it.
    ASSERT_TRUE(info);
    EXPECT_EQ(info->first, c.app);
  }
}

// The numbers sit just outside or well past the fields: AppNo ends at 65535 and UrgeTime at
// 4294967295. The order of the expected list matters as well: had an entry for app 1 been
// accepted, app 1 would stand first instead of app 0.
TEST_F(CrossPromoTest, ADamagedSavedListIsLoggedAndReadAsEmptyAndAnEmptyListUrgesNothing) {
  const char* damaged[] = {
      "{\"MorvelAppsUrgeInfoArray\":[{\"AppNo\":1,",                          // cut short
      "[1,2,3]",                                                                // not the document
      R"({"MorvelAppsUrgeInfoArray":{"AppNo":1}})",                            // not a list
      R"({"MorvelAppsUrgeInfoArray":[{"AppNo":"1","UrgeTime":0}]})",          // a number as text
      R"({"MorvelAppsUrgeInfoArray":[{"AppNo":-1,"UrgeTime":0}]})",           // below the field's range
      R"({"MorvelAppsUrgeInfoArray":[{"AppNo":70000,"UrgeTime":0}]})",        // above it
      R"({"MorvelAppsUrgeInfoArray":[{"AppNo":1,"UrgeTime":4294967296}]})",   // past 32 bits
      R"({"MorvelAppsUrgeInfoArray":[{"AppNo":1}]})",                          // a field missing
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    // Cleared for each text, so that a message about an earlier one cannot satisfy the check.
    engine::Log::clear();
    saveList(text);
    // The damaged list is set aside: the shown apps start as never urged.
    EXPECT_EQ(loaded(), (std::vector<PlayerSaveDataStructureMorvelApp>{{0, 0}, {1, 0}, {2, 0}}));
    bool said = false;
    // Compares the beginning only, which leaves room for details after the fixed part of the
    // message.
    for (const auto& l : engine::Log::texts()) said |= l.starts_with(DataManagerMorvelAppShow::DamagedSaveError);
    EXPECT_TRUE(said);
  }

  // No app shown at all: nothing to urge, said once, no crash.
  writeTable({{0, false, 1}});
  saveList("");
  EXPECT_TRUE(loaded().empty());
  EXPECT_FALSE(DataManagerMorvelAppShow::Instance().HasData());
  // Cleared after loading, so the message found below must come from GetUrgeAppInfo.
  engine::Log::clear();
  EXPECT_FALSE(DataManagerMorvelAppShow::Instance().GetUrgeAppInfo());
  EXPECT_TRUE(engine::Log::contains(DataManagerMorvelAppShow::NoAppInfoError));
}

// The third row repeats number 0, so reading ends with two rows. The first row for 0 keeps its
// priority 1 instead of taking 3, and app 2 is absent although its own row is valid.
TEST_F(CrossPromoTest, ADuplicateAppNumberStopsTheTableThere) {
  writeTable({{0, true, 1}, {1, true, 2}, {0, true, 3}, {2, true, 4}});
  MasterMorvelApp::Instance().Init();
  ASSERT_EQ(MasterMorvelApp::Instance().GetParams().size(), 2u);
  EXPECT_EQ(MasterMorvelApp::Instance().GetParam(0)->priority, 1);
  EXPECT_EQ(MasterMorvelApp::Instance().GetParam(2), nullptr);
  EXPECT_TRUE(engine::Log::contains("アプリ番号が重複しています：0"));
}

TEST_F(CrossPromoTest, OnlyStoreAddressesMadeOfCleanIdentifiersAndHttpsTemplatesAreOpened) {
  MasterMorvelApp::Instance().Init();
  // A copy, so the identifiers can be changed below without touching the table.
  MasterMorvelApp::Param app = *MasterMorvelApp::Instance().GetParam(0);
  EXPECT_EQ(app.GetStoreURL(), "https://play.example/details?id=games.test.zero");
  // The system set here picks the store: iOS fills the template with appStoreID 11, Android with
  // the bundleID.
  SaveManager::Instance().SetOS(CommonMorvel::DeviceOS::IOS);
  EXPECT_EQ(app.GetStoreURL(), "https://store.example/app/id11");
  // Needed for the loop below, which changes the bundleID; on iOS the address would still be built
  // from the untouched appStoreID.
  SaveManager::Instance().SetOS(CommonMorvel::DeviceOS::Android);
  // App 2 has no identifiers in the settings.
  EXPECT_EQ(MasterMorvelApp::Instance().GetParam(2)->GetStoreURL(), "");

  // The last entry begins with a valid identifier, so a check of the beginning alone would let it
  // through.
  for (const char* id : {"", "games.test/../x", "a b", "a&b=c", "id\n", "x?y", "%2e", "games.test.zero;rm"}) {
    SCOPED_TRACE(id);
    app.bundleID = id;
    engine::Log::clear();
    EXPECT_EQ(app.GetStoreURL(), "");
    EXPECT_FALSE(engine::Log::lines().empty());
  }
  EXPECT_TRUE(MorvelAppStoreSettings::IsStoreId("A-z_0.9"));

  // A template needs https, exactly one placeholder, that placeholder outside the host name, and
  // no space.
  struct Template {
    const char* address;
    bool ok;
  } templates[] = {
      {"https://play.example/details?id={0}", true},  {"http://play.example/details?id={0}", false},
      {"https://play.example/details", false},         {"https://play.example/{0}/{0}", false},
      {"https://{0}.example/details", false},          {"javascript:alert({0})", false},
      {"https://play.example/details?id={0} x", false}, {"file:///tmp/{0}", false},
  };
  for (const auto& t : templates) EXPECT_EQ(MorvelAppStoreSettings::IsAddressTemplate(t.address), t.ok) << t.address;

  writeFile("Settings/MorvelAppStore.yaml",
            "GooglePlayURL: \"http://play.example/details?id={0}\"\napps:\n  - {no: 0, bundleID: games.test.zero}\n");
  MorvelAppStoreSettings::Reload();
  // The loop left a refused identifier here. With a valid one back in place, the empty address can
  // only come from the http template.
  app.bundleID = "games.test.zero";
  EXPECT_EQ(app.GetStoreURL(), "");
}

TEST(CrossPromoNames, TheDisplayNameComesFromTheTextsAndFallsBackToTheWorkingName) {
  waddle::test::EconomyServices services;
  CommonMorvel::IngameTextManager::ResetInstance();
  const auto& names = CommonMorvel::IngameTextManager::Instance().MorvelApp.AppNames;
  ASSERT_FALSE(names.empty());
  MasterMorvelApp::Param app;
  app.name = "SpareApp";
  app.no = 0;
  EXPECT_EQ(app.GetName(), names[0]);
  // One past the last index, the first number without a text.
  app.no = static_cast<std::uint16_t>(names.size());
  EXPECT_EQ(app.GetName(), "SpareApp");
  // The names reference points into this singleton and must not be used after the reset.
  CommonMorvel::IngameTextManager::ResetInstance();
}

TEST(CrossPromoSaved, TheDocumentReadsBackWhatItWrites) {
  PlayerSaveDataStructureMorvelAppArray doc;
  // Holds the largest value of each field, the counterpart of the refused 70000 and 4294967296
  // above.
  doc.MorvelAppsUrgeInfoArray = {{2, 0}, {65535, 4294967295u}};
  std::string error;
  auto back = PlayerSaveDataStructureMorvelAppArray::FromJsonText(doc.ToJsonText(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->MorvelAppsUrgeInfoArray, doc.MorvelAppsUrgeInfoArray);
}

}  // namespace
