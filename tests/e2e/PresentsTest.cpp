// Presents as a player meets them: the present button, its confirm dialog, the video, the three boxes,
// "GET!!!" and the grant; the growing waits and the day's limit; the safety presents and the stored
// chances; a video that is not there or fails; the daily login bonus; and a kill while "GET!!!" shows.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "tests/e2e/Run.h"

extern char** environ;

using waddle::e2e::readJson;
using waddle::e2e::runGame;
using waddle::e2e::TempDir;
using Json = nlohmann::json;

namespace {

constexpr int kControl = 420;

// A player who knows the game; `extra` values go into the store as they are (strings, ints or floats).
void prepare(const TempDir& d, std::vector<std::pair<std::string, Json>> extra = {}) {
  waddle::e2e::knowsTheGame(d / "data");
  // A player who has never had a login bonus, unless the scenario says otherwise.
  extra.insert(extra.begin(), {"key_player_login_bonus_get_datetime", ""});
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((d / "data/prefs.sqlite3").c_str(), &db), SQLITE_OK);
  for (const auto& [k, v] : extra) {
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES (?, ?, ?)", -1, &st, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(st, 1, k.c_str(), -1, SQLITE_TRANSIENT);
    if (v.is_string()) {
      sqlite3_bind_text(st, 2, "string", -1, SQLITE_STATIC);
      sqlite3_bind_text(st, 3, v.get<std::string>().c_str(), -1, SQLITE_TRANSIENT);
    } else if (v.is_number_integer()) {
      sqlite3_bind_text(st, 2, "int", -1, SQLITE_STATIC);
      sqlite3_bind_int64(st, 3, v.get<long long>());
    } else {
      sqlite3_bind_text(st, 2, "float", -1, SQLITE_STATIC);
      sqlite3_bind_double(st, 3, v.get<double>());
    }
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
}

Json play(const TempDir& d, const std::string& clock, const std::string& script) {
  auto file = d.write("script.txt", script);
  auto r = runGame({"--headless", "--scene", "SceneHome", "--data-dir", d / "data", "--clock", clock, "--script", file,
                    "--dump", "-"});
  EXPECT_EQ(r.status, 0) << r.err;
  return r.status == 0 ? Json::parse(r.out) : Json();
}

bool logged(const Json& dump, const std::string& part) {
  for (auto& l : dump["log"])
    if (l.get<std::string>().find(part) != std::string::npos) return true;
  return false;
}

Json savedColony(const Json& dump) {
  return Json::parse(dump["prefs"]["key_population"]["value"].get<std::string>())["PenguinDatas"];
}

// A grown penguin of the colony's save format.
Json penguin(int id) {
  return {{"Id", id},
          {"Name", "P" + std::to_string(id)},
          {"DnaFloatList", {1.0, 1.0, 0.734, 0.666, 0.666, 0.666, 0.366, 0.366, 0.366, 1.0, 1.0, 0.0, 1.0, 1.0, 240, 2400, 30240}},
          {"CreatedTimeStr", "timestr2026_12_20_10_0_0"},
          {"MealGetTimeStr", "timestr2026_12_25_11_0_0"},
          {"LikePenId", -1},
          {"HatePenId", -1},
          {"IsMale", true},
          {"PartnerId", -1},
          {"ItemId", -1},
          {"MotherName", ""},
          {"FatherName", ""}};
}
std::string fivePenguins() {
  Json c;
  c["PenguinDatas"] = Json::array();
  for (int i = 0; i < 5; ++i) c["PenguinDatas"].push_back(penguin(i));
  return c.dump();
}

// The button, its dialog and the video (15 s, closed 1 s later): the boxes are then shown.
std::string watchForPresent() { return "tap-ui AdPresentButton\nframes 5\ntap-ui GlobalDialog/CenterButton\nseconds 17\n"; }
// A box tapped; its opening, the two seconds, and "GET!!!" fading in.
std::string openBox(const char* box) { return std::string("tap-ui Present/") + box + "\nseconds 3.4\n"; }

constexpr const char* kToday = "2026-12-25T12:00:00";
// The login bonus already taken today: no dialog in the way.
const std::pair<std::string, Json> kBonusTaken = {"key_player_login_bonus_get_datetime", "timestr2026_12_25_8_0_0"};

TEST(Presents, AWholePresentGrantsTheDecidedEggAndTheButtonThenWaitsAMinute) {
  TempDir d;
  prepare(d, {kBonusTaken});
  play(d, kToday,
       "frames " + std::to_string(kControl) + "\ndump " + (d / "usable.json") + "\n" + watchForPresent() + "dump " +
           (d / "boxes.json") + "\n" + openBox("BoxRight") + "dump " + (d / "get.json") + "\nseconds 4\ndump " +
           (d / "after.json") + "\nadvance-clock 61s\nseconds 2\ndump " + (d / "again.json") + "\n");
  Json usable = readJson(d / "usable.json");
  EXPECT_EQ(usable["adPresent"]["state"], "usable");
  EXPECT_EQ(usable["adPresent"]["interactable"], true);
  EXPECT_TRUE(usable["adPresent"]["countdown"].is_null());

  Json boxes = readJson(d / "boxes.json");
  ASSERT_EQ(boxes["present"]["shown"], true) << boxes["present"];
  // One penguin: the present is the one egg, decided before the tap.
  EXPECT_EQ(boxes["present"]["rank"], "Egg");
  EXPECT_EQ(boxes["present"]["userReward"], boxes["rewards"]["fixed"]["oneNormalEgg"]);
  EXPECT_TRUE(boxes["present"]["pushed"].is_null());
  ASSERT_EQ(boxes["present"]["boxes"].size(), 3u);
  for (const auto& b : boxes["present"]["boxes"]) {
    EXPECT_EQ(b["interactable"], true);
    EXPECT_EQ(b["open"], false);
  }
  EXPECT_EQ(boxes["adPresent"]["interactable"], false);
  EXPECT_EQ(boxes["ads"]["rewarded"]["successes"], 1);

  Json get = readJson(d / "get.json");
  EXPECT_EQ(get["present"]["shown"], false);
  EXPECT_EQ(get["present"]["pushed"], "Right");
  for (const auto& b : get["present"]["boxes"]) {
    EXPECT_EQ(b["open"], true);
    EXPECT_EQ(b["interactable"], false);
    EXPECT_FLOAT_EQ(b["alpha"].get<float>(), b["pos"] == "Right" ? 1.0f : 0.4f);
    EXPECT_EQ(b["countShown"], b["count"].get<int>() > 1);
  }
  EXPECT_EQ(get["imageDialog"]["shown"], true);
  EXPECT_EQ(get["imageDialog"]["title"], "GET!!!");
  EXPECT_EQ(get["imageDialog"]["description"], "ペンギンのタマゴ");
  // The egg is in the saved colony while the dialog shows; it appears on the field when the dialog closes.
  EXPECT_EQ(savedColony(get).size(), 2u);
  EXPECT_EQ(get["penguins"].size(), 1u);
  EXPECT_EQ(get["prefs"]["key_ad_reward_get_count_oneday"]["value"], 1);
  // The first present's wait: one minute, counted to the minute after it.
  EXPECT_EQ(get["adPresent"]["state"], "waiting");
  EXPECT_EQ(get["adPresent"]["countdown"], "00 01");
  Json after = readJson(d / "after.json");
  EXPECT_EQ(after["penguins"].size(), 2u);
  EXPECT_EQ(after["adPresent"]["state"], "waiting");
  Json again = readJson(d / "again.json");
  EXPECT_EQ(again["adPresent"]["state"], "usable");
  EXPECT_TRUE(again["adPresent"]["countdown"].is_null());
}

TEST(Presents, TheNinthPresentOfADayHidesTheButtonUntilTheNextDay) {
  TempDir d;
  prepare(d, {kBonusTaken, {"key_ad_reward_get_count_oneday", 8}, {"key_ad_reward_last_get_date", "timestr2026_12_25_6_0_0"}});
  Json j = play(d, kToday,
                "frames " + std::to_string(kControl) + "\n" + watchForPresent() + openBox("BoxLeft") + "seconds 4\n");
  EXPECT_TRUE(logged(j, "限界回数に達した"));
  EXPECT_EQ(j["adPresent"]["state"], "usedUp");
  EXPECT_EQ(j["adPresent"]["shown"], false);
  EXPECT_EQ(j["prefs"]["key_ad_reward_get_count_oneday"]["value"], 9);
  // Still the same day: hidden from the start.
  Json later = play(d, "2026-12-25T23:00:00", "frames " + std::to_string(kControl) + "\n");
  EXPECT_EQ(later["adPresent"]["state"], "usedUp");
  // The next day brings it back.
  Json next = play(d, "2026-12-26T09:00:00", "frames " + std::to_string(kControl) + "\n");
  EXPECT_EQ(next["prefs"]["key_ad_reward_get_count_oneday"]["value"], 0);
  EXPECT_EQ(next["adPresent"]["shown"], true);
}

TEST(Presents, AnEmptyPurseGetsCoinsAndStoredChancesOfNineForceAThenS) {
  TempDir d;
  prepare(d, {kBonusTaken,
              {"key_population", fivePenguins()},
              {"key_normal_money", 10},
              {"key_reward_a_expected_val", 9.0},
              {"key_reward_s_expected_val", 9.0}});
  auto one = [&d](const std::string& name) {
    return watchForPresent() + "dump " + (d / (name + ".json")) + "\n" + openBox("BoxCenter") + "seconds 4\nadvance-clock 3m\nseconds 2\n";
  };
  play(d, kToday, "frames " + std::to_string(kControl) + "\n" + one("coin") + one("a") + one("s") + "dump " + (d / "end.json") + "\n");
  Json coin = readJson(d / "coin.json");
  EXPECT_EQ(coin["present"]["rank"], "Coin");
  EXPECT_EQ(coin["present"]["userReward"], coin["rewards"]["fixed"]["decidedNormalCoin"]);
  EXPECT_EQ(coin["present"]["isRare"], false);
  Json a = readJson(d / "a.json");
  const int afterCoin = 10 + coin["rewards"]["fixed"]["decidedNormalCoin"]["count"].get<int>();
  EXPECT_GE(a["money"]["normal"].get<int>(), afterCoin);
  EXPECT_EQ(a["present"]["rank"], "A");
  EXPECT_EQ(a["present"]["isRare"], true);
  // The boxes not chosen show B rewards after a rare one.
  for (const auto& other : a["present"]["otherRewards"]) {
    bool inB = false;
    for (auto r : a["rewards"]["B"]) {
      r.erase("perRate");
      inB = inB || r == other;
    }
    EXPECT_TRUE(inB) << other;
  }
  EXPECT_DOUBLE_EQ(a["prefs"]["key_reward_a_expected_val"]["value"].get<double>(), 0.0);
  EXPECT_DOUBLE_EQ(a["prefs"]["key_reward_s_expected_val"]["value"].get<double>(), 9.0);
  Json s = readJson(d / "s.json");
  EXPECT_EQ(s["present"]["rank"], "S");
  EXPECT_DOUBLE_EQ(s["prefs"]["key_reward_s_expected_val"]["value"].get<double>(), 0.0);
  Json end = readJson(d / "end.json");
  EXPECT_EQ(end["prefs"]["key_ad_reward_get_count_oneday"]["value"], 3);
}

TEST(Presents, AMissingOrFailedVideoShowsTheErrorMarkAndGivesEverythingBack) {
  TempDir d;
  prepare(d);
  const std::string c = std::to_string(kControl);
  play(d, kToday,
       "ad-outcome rewarded nofill\nframes " + c + "\ndump " + (d / "nofill.json") +
           "\nad-outcome rewarded normal\nseconds 4\ndump " + (d / "ready.json") +
           "\nad-outcome rewarded playfail\ntap-ui GlobalDialog/RightButton\nseconds 3\ndump " + (d / "bonusfail.json") +
           "\n" + watchForPresent() + "dump " + (d / "presentfail.json") + "\nad-outcome rewarded closeearly\n" +
           watchForPresent() + "dump " + (d / "closed.json") + "\n");
  Json nofill = readJson(d / "nofill.json");
  EXPECT_EQ(nofill["adPresent"]["state"], "notReady");
  EXPECT_EQ(nofill["adPresent"]["interactable"], false);
  EXPECT_EQ(nofill["ads"]["rewarded"]["ready"], false);
  // The login bonus is due, but waits for a video.
  EXPECT_EQ(nofill["loginBonus"]["due"], true);
  EXPECT_EQ(nofill["loginBonus"]["dialogShown"], false);
  Json ready = readJson(d / "ready.json");
  EXPECT_EQ(ready["ads"]["rewarded"]["ready"], true);
  EXPECT_EQ(ready["loginBonus"]["dialogShown"], true);
  EXPECT_NE(ready["adPresent"]["state"], "notReady");
  // The bonus video fails: no bonus, and the home's buttons and the present button come back.
  Json bonusFail = readJson(d / "bonusfail.json");
  EXPECT_EQ(bonusFail["loginBonus"]["granted"], "none");
  EXPECT_EQ(bonusFail["loginBonus"]["due"], true);
  EXPECT_EQ(bonusFail["money"]["rare"], 0);
  EXPECT_EQ(bonusFail["adPresent"]["state"], "usable");
  EXPECT_EQ(bonusFail["home"]["washPermitted"], true);
  int usual = 0;
  for (const auto& e : bonusFail["ui"]) {
    if (e["path"] != "HomeCanvas/HomeUI/Footer/MealButton" && e["path"] != "HomeCanvas/HomeUI/Footer/ShopButton") continue;
    ++usual;
    EXPECT_EQ(e["interactable"], true) << e["path"];
  }
  EXPECT_EQ(usual, 2);
  // The present video fails: no boxes, and the button is back and usable.
  Json presentFail = readJson(d / "presentfail.json");
  EXPECT_EQ(presentFail["present"]["shown"], false);
  EXPECT_EQ(presentFail["adPresent"]["shown"], true);
  EXPECT_EQ(presentFail["adPresent"]["state"], "usable");
  EXPECT_GE(presentFail["ads"]["rewarded"]["failures"].get<int>(), 2);
  EXPECT_FALSE(presentFail["prefs"].contains("key_ad_reward_get_count_oneday"));
  // A video closed before its end earns nothing either.
  Json closed = readJson(d / "closed.json");
  EXPECT_EQ(closed["present"]["shown"], false);
  EXPECT_EQ(closed["adPresent"]["state"], "usable");
  EXPECT_EQ(closed["ads"]["rewarded"]["successes"], 0);
  EXPECT_FALSE(closed["prefs"].contains("key_ad_reward_get_count_oneday"));
}

TEST(Presents, TheLoginBonusComesOncePerCalendarDatePlainOrByVideo) {
  TempDir d;
  prepare(d);
  const std::string c = std::to_string(kControl);
  Json plain = play(d, "2026-12-25T09:00:00", "frames " + c + "\ntap-ui GlobalDialog/LeftButton\nseconds 4\n");
  EXPECT_EQ(plain["loginBonus"]["granted"], "plain");
  EXPECT_EQ(plain["money"]["rare"], plain["rewards"]["fixed"]["loginBonusConfirm"]["count"]);
  EXPECT_EQ(plain["imageDialog"]["title"], "GET!!!");
  // The same day: no dialog.
  Json same = play(d, "2026-12-25T23:59:00", "frames " + c + "\n");
  EXPECT_EQ(same["loginBonus"]["due"], false);
  EXPECT_EQ(same["loginBonus"]["dialogShown"], false);
  EXPECT_TRUE(logged(same, "ログインボーナス取得不可!  取得が過去か:True   日付は異なるか:False"));
  // The same date a year later is another day: the larger bonus by video.
  const int before = same["money"]["rare"].get<int>();
  Json video = play(d, "2027-12-25T09:00:00",
                    "frames " + c + "\ndump " + (d / "offer.json") + "\ntap-ui GlobalDialog/RightButton\nseconds 21\n");
  EXPECT_EQ(readJson(d / "offer.json")["loginBonus"]["dialogShown"], true);
  EXPECT_EQ(video["loginBonus"]["granted"], "video");
  EXPECT_EQ(video["money"]["rare"].get<int>(), before + video["rewards"]["fixed"]["loginBonusWatchAd"]["count"].get<int>());
  EXPECT_EQ(video["adPresent"]["state"], "usable");
}

TEST(Presents, AKillWhileGetShowsKeepsTheRewardEggsInTheColony) {
  TempDir d;
  prepare(d, {kBonusTaken});
  const std::string ready = d / "get.json";
  // The script waits long after "GET!!!" so that the kill comes while the dialog shows.
  const std::string script = d.write("kill.txt", "frames " + std::to_string(kControl) + "\n" + watchForPresent() +
                                                    openBox("BoxCenter") + "dump " + ready + "\nseconds 60\n");
  ASSERT_TRUE(waddle::e2e::runAndKillWhenReady({"--headless", "--scene", "SceneHome", "--data-dir", d / "data", "--clock", kToday,
                                "--script", script},
                               ready));
  EXPECT_EQ(readJson(ready)["imageDialog"]["shown"], true);
  Json restarted = play(d, "2026-12-25T12:05:00", "frames " + std::to_string(kControl) + "\n");
  EXPECT_EQ(savedColony(restarted).size(), 2u);
  EXPECT_EQ(restarted["penguins"].size(), 2u);
  EXPECT_EQ(restarted["prefs"]["key_ad_reward_get_count_oneday"]["value"], 1);
}

}  // namespace
