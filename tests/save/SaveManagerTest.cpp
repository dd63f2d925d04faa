/*
 * Checks the typed save layer that sits between the game and the preferences store on disk. Values
 * go into the current store under fixed key names. The Set forms change only what is held in
 * memory until Save is called, while the Save forms write to the disk at once. A load returns the
 * stored value when its kind fits, and otherwise the caller's default, often with a warning line.
 * The manager and the current store are both process-wide, so the fixture opens a fresh store,
 * resets the manager and empties the log for each test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"
#include "tests/platform/TempDir.h"
#include "tests/save/Scopes.h"

using CommonMorvel::DeviceOS;
using CommonMorvel::SaveKeyDefine;
using CommonMorvel::SaveManager;
using engine::LogLevel;
using engine::PrefsStore;

namespace {

class SaveManagerTest : public ::testing::Test {
 protected:
  waddle::test::TempDir dir;

  void SetUp() override {
    engine::Log::setConsole(false);
    // An empty result means that the store opened, and a value would be the error.
    ASSERT_EQ(PrefsStore::openCurrent(dir.path()), std::nullopt);
    SaveManager::ResetInstance();
    // The log is cleared last, so nothing from the set-up is left in it. Several tests compare the
    // whole log or expect it to be empty.
    engine::Log::clear();
  }
  void TearDown() override {
    // The store is let go here, while the temporary folder that holds its file still exists. The
    // folder is a member and is removed only after the tear-down.
    PrefsStore::setCurrent(nullptr);
    SaveManager::ResetInstance();
  }

  // The instance is asked for at each call because a reset replaces it, and a reference kept
  // across a restart would be stale.
  SaveManager& save() { return SaveManager::Instance(); }

  // The game starting again on the same data dir.
  void restart() {
    // The old store is dropped before the same folder is opened again, so the values seen
    // afterwards come from the file and not from memory.
    PrefsStore::setCurrent(nullptr);
    ASSERT_EQ(PrefsStore::openCurrent(dir.path()), std::nullopt);
    SaveManager::ResetInstance();
  }

  // What is on the disk right now, read by a second store.
  std::unique_ptr<PrefsStore> onDisk() {
    auto opened = PrefsStore::open(dir.path() / "prefs.sqlite3");
    // If the file could not be opened the variant holds an error instead, and std::get throws,
    // which fails the test.
    return std::get<std::unique_ptr<PrefsStore>>(std::move(opened));
  }

  // Keeps only the level and text of each line, so a test can compare the full log with one
  // expected list, order included.
  static std::vector<std::pair<LogLevel, std::string>> logged() {
    std::vector<std::pair<LogLevel, std::string>> out;
    for (auto& l : engine::Log::lines()) out.emplace_back(l.level, l.text);
    return out;
  }
};

// Stored values are found by these exact strings. A renamed key would make a value that a player
// already has look absent.
TEST(SaveKeyDefineTest, HoldsTheTwentyFourKeysInOrder) {
  const std::vector<std::string_view> expected = {
      "key_is_done_set_language",
      "key_setting_language",
      "key_player_review_reward_get",
      "key_review_reward_display_datetime",
      "key_population",
      "key_population_lv_table",
      "key_item_list",
      "key_normal_money",
      "key_rare_money",
      "key_reward_a_expected_val",
      "key_reward_s_expected_val",
      "key_ad_reward_last_get_date",
      "key_ad_reward_get_count_oneday",
      "key_player_checked_shop",
      "key_player_last_login_datetime",
      "key_player_login_count",
      "key_player_login_bonus_get_datetime",
      "key_player_ss_share_bonus_get_datetime",
      "key_player_confirm_tutorial",
      "key_player_watch_review_dialog",
      "key_pen_name_label_display",
      "key_post_effect",
      "key_player_check_morvel_app",
      "key_player_check_local_notify_permit",
  };
  const auto& keys = SaveKeyDefine::AllKeys();
  EXPECT_EQ(std::vector<std::string_view>(keys.begin(), keys.end()), expected);
  EXPECT_EQ(SaveKeyDefine::KEY_NORMAL_MONEY, "key_normal_money");
  EXPECT_EQ(SaveKeyDefine::KEY_POST_EFFECT, "key_post_effect");
}

TEST_F(SaveManagerTest, AbsentKeysGiveTheDefaultsWithAWarningLine) {
  EXPECT_EQ(save().LoadString(SaveKeyDefine::KEY_POPULATION), "");
  EXPECT_EQ(save().LoadInt(SaveKeyDefine::KEY_NORMAL_MONEY, 180), 180);
  EXPECT_EQ(save().LoadFloat(SaveKeyDefine::KEY_REWARD_A_EXPECTED_VAL, 0.4f), 0.4f);
  EXPECT_EQ(logged(), (std::vector<std::pair<LogLevel, std::string>>{
                          {LogLevel::Warning, "まだセーブされていません。キー：key_population"},
                          {LogLevel::Warning, "まだセーブされていません。キー：key_normal_money"},
                          {LogLevel::Warning, "まだセーブされていません。キー：key_reward_a_expected_val"},
                      }));
  // The loads above returned defaults without storing them, so the key is still absent.
  EXPECT_FALSE(save().HasKey(SaveKeyDefine::KEY_POPULATION));
}

TEST_F(SaveManagerTest, AbsentBoolsGiveTheDefaultSilently) {
  EXPECT_TRUE(save().LoadBool(SaveKeyDefine::KEY_PLAYER_CHECKED_SHOP, true));
  EXPECT_FALSE(save().LoadBool(SaveKeyDefine::KEY_PLAYER_CHECKED_SHOP, false));
  EXPECT_TRUE(engine::Log::lines().empty());
}

TEST_F(SaveManagerTest, OnlyTheStoredOneIsTrue) {
  struct Case {
    int stored;
    bool expected;
  };
  // Each stored number is read with both defaults, which shows that the answer comes from the
  // number. A stored 2 is false even when the default is true.
  for (auto [stored, expected] : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}, Case{-99, false}}) {
    SCOPED_TRACE(stored);
    save().SetInt(SaveKeyDefine::KEY_PLAYER_CONFIRM_TUTORIAL, stored);
    EXPECT_EQ(save().LoadBool(SaveKeyDefine::KEY_PLAYER_CONFIRM_TUTORIAL, true), expected);
    EXPECT_EQ(save().LoadBool(SaveKeyDefine::KEY_PLAYER_CONFIRM_TUTORIAL, false), expected);
  }
  save().SetBool(SaveKeyDefine::KEY_PLAYER_CONFIRM_TUTORIAL, true);
  // The default of -5 is neither 1 nor 0, so the result must be what SetBool stored.
  EXPECT_EQ(save().LoadInt(SaveKeyDefine::KEY_PLAYER_CONFIRM_TUTORIAL, -5), 1);
  save().SetBool(SaveKeyDefine::KEY_PLAYER_CONFIRM_TUTORIAL, false);
  EXPECT_EQ(save().LoadInt(SaveKeyDefine::KEY_PLAYER_CONFIRM_TUTORIAL, -5), 0);
  EXPECT_TRUE(engine::Log::lines().empty());
}

TEST_F(SaveManagerTest, AValueOfTheWrongKindReadsAsTheReadersDefaultWithAWarning) {
  // Each value looks as if it could be converted, such as the text 180 to a number or the whole
  // number 1 to a float. No conversion is made, and each load below gives its own default instead.
  save().SetString(SaveKeyDefine::KEY_NORMAL_MONEY, "180");
  save().SetFloat(SaveKeyDefine::KEY_POST_EFFECT, 1.0f);
  save().SetInt(SaveKeyDefine::KEY_ITEM_LIST, 3);
  save().SetInt(SaveKeyDefine::KEY_REWARD_S_EXPECTED_VAL, 1);

  EXPECT_EQ(save().LoadInt(SaveKeyDefine::KEY_NORMAL_MONEY, 7), 7);
  EXPECT_TRUE(save().LoadBool(SaveKeyDefine::KEY_POST_EFFECT, true));
  EXPECT_EQ(save().LoadString(SaveKeyDefine::KEY_ITEM_LIST), "");
  EXPECT_EQ(save().LoadFloat(SaveKeyDefine::KEY_REWARD_S_EXPECTED_VAL, 0.5f), 0.5f);
  auto lines = logged();
  // The count has to hold before the loop indexes the four lines.
  ASSERT_EQ(lines.size(), 4u);
  const char* keys[] = {"key_normal_money", "key_post_effect", "key_item_list", "key_reward_s_expected_val"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(lines[i].first, LogLevel::Warning);
    EXPECT_TRUE(lines[i].second.starts_with(std::string(SaveManager::kWrongKind) + keys[i])) << lines[i].second;
  }
  // The value itself is kept, not repaired.
  EXPECT_EQ(std::get<std::string>(*PrefsStore::current().find(SaveKeyDefine::KEY_NORMAL_MONEY)), "180");
}

TEST_F(SaveManagerTest, BoolByOSTakesTheSystemsDefaultUntilAValueIsStored) {
  EXPECT_EQ(save().OS(), DeviceOS::Android);  // the game's own device settings
  // The first default belongs to iOS and the second to Android, so the pair true and false gives
  // false here and true once the system is switched.
  EXPECT_FALSE(save().LoadBoolByOS(SaveKeyDefine::KEY_POST_EFFECT, true, false));
  save().SetOS(DeviceOS::IOS);
  EXPECT_TRUE(save().LoadBoolByOS(SaveKeyDefine::KEY_POST_EFFECT, true, false));
  save().SetBool(SaveKeyDefine::KEY_POST_EFFECT, false);
  // Both defaults are true, so a false answer can only be the stored value.
  EXPECT_FALSE(save().LoadBoolByOS(SaveKeyDefine::KEY_POST_EFFECT, true, true));
  save().SetOS(DeviceOS::Android);
  save().SetBool(SaveKeyDefine::KEY_POST_EFFECT, true);
  EXPECT_TRUE(save().LoadBoolByOS(SaveKeyDefine::KEY_POST_EFFECT, false, false));
}

TEST_F(SaveManagerTest, TheSystemComesFromTheDeviceSettings) {
  struct Case {
    const char* yaml;
    DeviceOS expected;
  };
  waddle::test::TempDir assets;
  waddle::test::AssetRootScope scope(assets.path());
  std::filesystem::create_directories(assets.path() / "Settings");
  // Only the exact name iOS selects iOS. Android is the answer for its own name, for an unknown
  // name, for YAML that does not parse and for a missing file.
  for (auto [yaml, expected] : {Case{"os: iOS\n", DeviceOS::IOS}, Case{"os: Android\n", DeviceOS::Android},
                                Case{"os: Windows\n", DeviceOS::Android}, Case{"os: [unclosed\n", DeviceOS::Android},
                                Case{nullptr, DeviceOS::Android}}) {
    SCOPED_TRACE(yaml ? yaml : "no file");
    // Removes the previous case's file, so that the case without YAML really finds none.
    std::filesystem::remove(assets.path() / "Settings/Device.yaml");
    if (yaml) std::ofstream(assets.path() / "Settings/Device.yaml") << yaml;
    // The reset makes the next call build a new manager, which reads the file just written.
    SaveManager::ResetInstance();
    EXPECT_EQ(save().OS(), expected);
  }
}

TEST_F(SaveManagerTest, SaveFormsReachTheDiskAndSetFormsWaitForSave) {
  save().SaveString(SaveKeyDefine::KEY_POPULATION, "{\"PenguinDatas\":[]}");
  save().SaveInt(SaveKeyDefine::KEY_RARE_MONEY, 3);
  save().SaveFloat(SaveKeyDefine::KEY_REWARD_A_EXPECTED_VAL, 0.45f);
  save().SaveBool(SaveKeyDefine::KEY_PLAYER_CHECKED_SHOP, true);
  // This call comes after all the Save forms, because a later one could carry the waiting value to
  // the disk with its own.
  save().SetInt(SaveKeyDefine::KEY_NORMAL_MONEY, 200);
  {
    // The block closes this second store before the first one writes again. It finds the four
    // saved values and not the fifth.
    auto disk = onDisk();
    EXPECT_EQ(disk->entries().size(), 4u);
    EXPECT_FALSE(disk->has(SaveKeyDefine::KEY_NORMAL_MONEY));
  }
  EXPECT_TRUE(save().Save());
  restart();
  EXPECT_EQ(save().LoadString(SaveKeyDefine::KEY_POPULATION), "{\"PenguinDatas\":[]}");
  EXPECT_EQ(save().LoadInt(SaveKeyDefine::KEY_RARE_MONEY, 0), 3);
  EXPECT_EQ(save().LoadFloat(SaveKeyDefine::KEY_REWARD_A_EXPECTED_VAL, 0), 0.45f);
  EXPECT_TRUE(save().LoadBool(SaveKeyDefine::KEY_PLAYER_CHECKED_SHOP, false));
  // The default of 180 differs from the stored 200, so this shows that the explicit Save wrote the
  // waiting value.
  EXPECT_EQ(save().LoadInt(SaveKeyDefine::KEY_NORMAL_MONEY, 180), 200);
  EXPECT_TRUE(engine::Log::lines().empty());
}

TEST_F(SaveManagerTest, AStoredEmptyStringReadsLikeAnAbsentOneButSilently) {
  save().SaveString(SaveKeyDefine::KEY_ITEM_LIST, "");
  restart();
  // Only HasKey can tell a stored empty string from an absent key, since both load as an empty
  // string.
  EXPECT_TRUE(save().HasKey(SaveKeyDefine::KEY_ITEM_LIST));
  EXPECT_EQ(save().LoadString(SaveKeyDefine::KEY_ITEM_LIST), "");
  EXPECT_TRUE(engine::Log::lines().empty());
}

TEST_F(SaveManagerTest, DeleteAllRemovesEveryKeyWithAWarning) {
  for (auto key : SaveKeyDefine::AllKeys()) save().SetInt(key, 1);
  // The keys are written out first, so the empty disk at the end shows that they were removed and
  // not that they never arrived.
  ASSERT_TRUE(save().Save());
  save().DeleteAll();
  EXPECT_EQ(logged(),
            (std::vector<std::pair<LogLevel, std::string>>{{LogLevel::Warning, "セーブデータを全て消去しました。"}}));
  for (auto key : SaveKeyDefine::AllKeys()) EXPECT_FALSE(save().HasKey(key)) << key;
  // The emptied store is saved before the file is read by a second store.
  ASSERT_TRUE(save().Save());
  EXPECT_TRUE(onDisk()->entries().empty());
}

TEST_F(SaveManagerTest, WorksOnAMemoryOnlyStoreWhenNoneIsOpen) {
  // No store is current from here on, yet saving still reports success and the value can be read
  // back.
  PrefsStore::setCurrent(nullptr);
  EXPECT_TRUE(save().SaveInt(SaveKeyDefine::KEY_RARE_MONEY, 4));
  EXPECT_EQ(save().LoadInt(SaveKeyDefine::KEY_RARE_MONEY, 0), 4);
  // The file opened by the set-up is still in the folder, and it must not have received the value.
  EXPECT_FALSE(onDisk()->has(SaveKeyDefine::KEY_RARE_MONEY));
}

}  // namespace
