// The colony on the field, driven by the device clock: first start, growth, death by age and by hunger,
// rebirth, and what a broken or oversized save does.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "tests/e2e/Run.h"

using waddle::e2e::runGame;
using waddle::e2e::TempDir;
using Json = nlohmann::json;

namespace {

// Ages and hunger in these tests are counted by hand from this moment, and the expected time
// strings follow from it, so moving it means working them all out again.
constexpr const char* T0 = "2026-03-10T10:00:00";

// Reads the whole file before parsing. A dump that was never written gives an empty string, on
// which the parser throws, so a script that stopped early fails the test here.
Json readJson(const std::string& path) {
  std::ifstream f(path);
  std::stringstream ss;
  ss << f.rdbuf();
  return Json::parse(ss.str());
}

// Runs the home scene on the data dir of `d` with the clock at `clock`; extra arguments follow.
waddle::e2e::RunResult home(const TempDir& d, const std::string& clock, std::vector<std::string> extra) {
  // The extra arguments go last and decide how the run is driven: a frame count with a dump, or a
  // script file.
  std::vector<std::string> args = {"--headless", "--scene", "SceneHome", "--data-dir", d / "data", "--clock", clock};
  args.insert(args.end(), extra.begin(), extra.end());
  return runGame(args);
}

// The dump goes to standard output and all of it is parsed, so the game must print nothing else
// there. A bad exit status is noted first with the error text, since the parse may then throw.
Json homeDump(const TempDir& d, const std::string& clock, int frames) {
  auto r = home(d, clock, {"--frames", std::to_string(frames), "--dump", "-"});
  EXPECT_EQ(r.status, 0) << r.err;
  return Json::parse(r.out);
}

// Runs a script in the home scene; the script writes its own dumps.
void scripted(const TempDir& d, const std::string& clock, const std::string& script) {
  auto file = d.write("script.txt", script);
  auto r = home(d, clock, {"--script", file});
  EXPECT_EQ(r.status, 0) << r.err;
}

// The store keeps the colony as JSON text inside a string value, so the dump is parsed once as a
// whole and this value a second time. The key must be present in the dump.
Json savedColony(const Json& dump) {
  return Json::parse(dump["prefs"]["key_population"]["value"].get<std::string>())["PenguinDatas"];
}
Json savedLevels(const Json& dump) {
  return Json::parse(dump["prefs"]["key_population_lv_table"]["value"].get<std::string>())["penguinLvDatas"];
}
// Looks for the text anywhere in a line, so a message may carry a prefix or further details.
bool logged(const Json& dump, const std::string& part) {
  for (auto& l : dump["log"])
    if (l.get<std::string>().find(part) != std::string::npos) return true;
  return false;
}

// Writes string keys into the store of the data dir (made first by a short run of the empty start scene).
void storeStrings(const TempDir& d, const std::vector<std::pair<std::string, std::string>>& kv) {
  // The run comes first because it makes the table. Opening a missing database would just create
  // an empty one, and the insert below could not be prepared. A failed ASSERT leaves this helper,
  // not the calling test.
  auto r = runGame({"--headless", "--frames", "1", "--data-dir", d / "data"});
  ASSERT_EQ(r.status, 0) << r.err;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((d / "data/prefs.sqlite3").c_str(), &db), SQLITE_OK);
  for (auto& [k, v] : kv) {
    sqlite3_stmt* st = nullptr;
    // The values are bound instead of being pasted into the statement, so quotes in the JSON text
    // need no escaping. REPLACE lets a key the first run already wrote take the test's value.
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES (?, 'string', ?)", -1, &st,
                                 nullptr),
              SQLITE_OK);
    sqlite3_bind_text(st, 1, k.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, v.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    // Each statement is finalized before the next one and before the close, because sqlite3_close
    // refuses a connection that still has open statements.
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
}

// A saved penguin record in the colony's format.
Json record(int id, const std::string& name, const std::string& born, const std::string& meal, float toChild = 240,
            float toAdult = 2400, float toDie = 30240) {
  // The default limits fit ages in minutes: nine days are 12960, past 2400 and short of 30240,
  // which makes a penguin born on 1 March an adult at T0.
  return waddle::e2e::penguinRecord(id, name, born, meal, toChild, toAdult, toDie);
}
// Wraps the records in the same member that savedColony unwraps, so what a test stores and what it
// reads back have one shape.
std::string colonyText(const std::vector<Json>& records) {
  Json c;
  c["PenguinDatas"] = records;
  return c.dump();
}

// Keeps the order of the list, so comparing the result also checks the order. The member differs
// by source: "id" for penguins on the field, "Id" in the saved colony, "penId" in the level table.
std::vector<int> ids(const Json& list, const char* member = "id") {
  std::vector<int> out;
  for (auto& p : list) out.push_back(p[member].get<int>());
  return out;
}

TEST(Colony, AFirstStartMakesExactlyTheFirstPenguinAndSavesIt) {
  TempDir d;
  // At sixty frames a second this is about 3.7 seconds, enough for the birth, which is stamped one
  // second after the start.
  Json j = homeDump(d, T0, 220);
  ASSERT_EQ(j["penguins"].size(), 1u) << j["penguins"].dump();
  const Json& p = j["penguins"][0];
  EXPECT_EQ(p["id"], 0);
  EXPECT_EQ(p["name"], "Pipo");
  EXPECT_EQ(p["form"], "Penguin01");
  EXPECT_EQ(p["behavior"], "Stop");
  EXPECT_EQ(p["level"], 1);
  EXPECT_EQ(p["hatItemId"], -1);
  EXPECT_NEAR(p["position"][0].get<double>(), 0.0, 0.05);
  EXPECT_NEAR(p["position"][2].get<double>(), 0.0, 0.05);
  EXPECT_TRUE(j["ghosts"].empty());
  EXPECT_TRUE(logged(j, "初回ログイン"));

  Json saved = savedColony(j);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0]["Id"], 0);
  EXPECT_EQ(saved[0]["Name"], "Pipo");
  // Month, day and time are written without leading zeros. The first meal is set one hour before
  // the birth, so a new penguin starts with an hour of hunger behind it.
  EXPECT_EQ(saved[0]["CreatedTimeStr"], "timestr2026_3_10_10_0_1");
  EXPECT_EQ(saved[0]["MealGetTimeStr"], "timestr2026_3_10_9_0_1");
  // The genome length is fixed: the broken-save test below shows that a record with 3 numbers is
  // refused.
  EXPECT_EQ(saved[0]["DnaFloatList"].size(), 17u);
  EXPECT_EQ(savedLevels(j), Json::parse(R"([{"penId":0,"lv":1,"penType":0}])"));

  // The same first start elsewhere makes the same penguin.
  TempDir other;
  Json twin = homeDump(other, T0, 220);
  // This compares everything the dump tells about the penguin, and the next line the saved genome
  // and times. Both hold only if the first start depends on the clock and not on chance that
  // differs between runs.
  EXPECT_EQ(twin["penguins"], j["penguins"]);
  EXPECT_EQ(twin["prefs"], j["prefs"]);

  // The next start reads it back: the same penguin, not a second one.
  Json again = homeDump(d, "2026-03-10T11:00:00", 220);
  EXPECT_TRUE(logged(again, "2回目以降ログイン"));
  ASSERT_EQ(ids(again["penguins"]), std::vector<int>{0});
  // One hour later nothing about the penguin may have changed. Loading must not stamp a new birth
  // or meal, or each start would make it younger and better fed.
  EXPECT_EQ(savedColony(again), saved);
}

TEST(Colony, APenguinWhoseFormEndsChangesFormWithinThreeSecondsAndGainsALevel) {
  TempDir d;
  // The birth is at 10:00:01. At the first dump the age is 3h59m and about six seconds, just short
  // of four hours; the added minute carries it over. The last 181 frames are just over three
  // seconds, so the change must be seen within that time.
  scripted(d, T0,
           "frames 200\n"
           "advance-clock 3h59m\n"
           "frames 200\n"
           "dump " + (d / "before.json") + "\n"
           "advance-clock 1m\n"
           "frames 181\n"
           "dump " + (d / "after.json") + "\n");
  Json before = readJson(d / "before.json");
  ASSERT_EQ(before["penguins"].size(), 1u);
  EXPECT_EQ(before["penguins"][0]["form"], "Penguin01");
  EXPECT_EQ(before["penguins"][0]["level"], 1);
  Json after = readJson(d / "after.json");
  ASSERT_EQ(after["penguins"].size(), 1u);
  EXPECT_EQ(after["penguins"][0]["form"], "Penguin02");
  EXPECT_EQ(after["penguins"][0]["id"], 0);
  EXPECT_EQ(after["penguins"][0]["name"], "Pipo");
  EXPECT_EQ(after["penguins"][0]["level"], 2);
  // The level table moves together with the form: penType goes from 0 to 1 as Penguin01 becomes
  // Penguin02, and lv rises by one.
  EXPECT_EQ(savedLevels(after), Json::parse(R"([{"penId":0,"lv":2,"penType":1}])"));
  EXPECT_EQ(savedColony(after).size(), 1u);

  // Two days later the child has grown up while the game was closed: placed as an adult, one level more.
  Json later = homeDump(d, "2026-03-12T12:00:00", 200);
  // This is fifty hours after the birth. The change is found while the colony is built from the
  // save, not by the running check, and still has to give its level exactly once.
  ASSERT_EQ(later["penguins"].size(), 1u);
  EXPECT_EQ(later["penguins"][0]["form"], "Penguin03");
  EXPECT_EQ(later["penguins"][0]["level"], 3);
}

TEST(Colony, APenguinPastItsLifespanBecomesAGhostAndComesBackAsAnEggWithTheSameIdAndName) {
  TempDir d;
  // After the jump the last meal is thirty days back too, far more than the eight days that kill
  // by hunger below. Old age has to win, or the penguin would not come back. The 900 frames give
  // the ghost fifteen seconds to rise.
  scripted(d, T0,
           "frames 200\n"
           "advance-clock 30d\n"
           "frames 200\n"
           "dump " + (d / "ghost.json") + "\n"
           "frames 900\n"
           "dump " + (d / "reborn.json") + "\n");
  Json ghost = readJson(d / "ghost.json");
  // A death in the running game brings no rare egg, even with the field empty. The next test shows
  // that a start with nobody standing does.
  EXPECT_TRUE(ghost["penguins"].empty()) << ghost["penguins"].dump();
  ASSERT_EQ(ghost["ghosts"].size(), 1u);
  EXPECT_EQ(ghost["ghosts"][0]["id"], 0);
  EXPECT_EQ(ghost["ghosts"][0]["reborn"], true);
  EXPECT_EQ(ids(savedColony(ghost), "Id"), std::vector<int>{0});  // kept while the ghost waits
  EXPECT_TRUE(logged(ghost, "寿命により死んでます ID:0 Pipo"));

  Json reborn = readJson(d / "reborn.json");
  EXPECT_TRUE(reborn["ghosts"].empty());
  ASSERT_EQ(reborn["penguins"].size(), 1u);
  EXPECT_EQ(reborn["penguins"][0]["id"], 0);
  EXPECT_EQ(reborn["penguins"][0]["name"], "Pipo");
  EXPECT_EQ(reborn["penguins"][0]["form"], "Penguin01");
  // The birth moment is compared as a prefix, leaving the seconds open, because they depend on how
  // many frames the ghost waited.
  Json saved = savedColony(reborn);
  ASSERT_EQ(saved.size(), 1u);
  // Born again: a new birth moment, thirty days after the first.
  EXPECT_EQ(saved[0]["CreatedTimeStr"].get<std::string>().rfind("timestr2026_4_9_10_0_", 0), 0u) << saved[0];
  EXPECT_TRUE(logged(reborn, "生前のデータをロード"));
}

TEST(Colony, ASavedPenguinThatDiedOfOldAgeWhileAwayRisesAtTheNextStart) {
  TempDir d;
  // This run is only there to leave a saved colony with the first penguin; its dump is not needed.
  homeDump(d, T0, 300);
  auto script = "frames 200\ndump " + (d / "ghost.json") + "\nframes 900\ndump " + (d / "reborn.json") + "\n";
  // The penguin is now 41 days old and the script starts straight from the saved colony, so the
  // death is found while loading.
  scripted(d, "2026-04-20T10:00:00", script);
  Json ghost = readJson(d / "ghost.json");
  ASSERT_EQ(ghost["ghosts"].size(), 1u);
  EXPECT_EQ(ghost["ghosts"][0]["id"], 0);
  EXPECT_EQ(ghost["ghosts"][0]["reborn"], true);
  // No penguin object stands on the field after the build, so the colony gets its rare egg too.
  EXPECT_TRUE(logged(ghost, "全員死んでしまったので、レアペンを置く"));
  // The egg gets number 1 because record 0 stays in the save while its ghost waits. Giving it 0
  // would leave two penguins with one id after the rebirth.
  EXPECT_EQ(ids(ghost["penguins"]), std::vector<int>{1});
  EXPECT_EQ(ids(savedColony(ghost), "Id"), (std::vector<int>{0, 1}));
  Json reborn = readJson(d / "reborn.json");
  EXPECT_TRUE(reborn["ghosts"].empty());
  // The reborn penguin joins behind the egg, so the field order is 1, 0, while the saved colony
  // above was 0, 1. The two lines below rely on this place.
  ASSERT_EQ(ids(reborn["penguins"]), (std::vector<int>{1, 0}));
  EXPECT_EQ(reborn["penguins"][1]["name"], "Pipo");
  EXPECT_EQ(reborn["penguins"][1]["form"], "Penguin01");
}

TEST(Colony, APenguinEightDaysWithoutAMealIsGoneForGood) {
  TempDir d;
  // Penguin 0 ate an hour ago; penguin 1 last ate eight days ago. Both are young adults.
  storeStrings(d, {{"key_population",
                    colonyText({record(0, "Momo", "timestr2026_3_1_10_0_0", "timestr2026_3_10_9_0_1"),
                                record(1, "Kuro", "timestr2026_3_1_10_0_0", "timestr2026_3_2_9_0_0")})},
                   {"key_population_lv_table", R"({"penguinLvDatas":[{"penId":0,"lv":3,"penType":2},{"penId":1,"lv":3,"penType":2}]})"}});
  // Penguin 1 last ate eight days and one hour before T0. The 1000 frames of the second wait are
  // longer than the 900 in which a ghost of old age rises, so an empty place at the end means no
  // rebirth.
  scripted(d, T0, "frames 200\ndump " + (d / "a.json") + "\nframes 1000\ndump " + (d / "b.json") + "\n");
  Json a = readJson(d / "a.json");
  EXPECT_EQ(ids(a["penguins"]), std::vector<int>{0});
  ASSERT_EQ(a["ghosts"].size(), 1u);
  EXPECT_EQ(a["ghosts"][0]["id"], 1);
  EXPECT_EQ(a["ghosts"][0]["reborn"], false);
  EXPECT_TRUE(logged(a, "空腹により死んでます"));
  // Unlike death by age, hunger removes the record at once, and the level row below goes with it.
  // A row left behind could otherwise meet a later egg that gets the same number.
  EXPECT_EQ(ids(savedColony(a), "Id"), std::vector<int>{0});
  EXPECT_EQ(ids(savedLevels(a), "penId"), std::vector<int>{0});
  Json b = readJson(d / "b.json");
  EXPECT_TRUE(b["ghosts"].empty());
  EXPECT_EQ(ids(b["penguins"]), std::vector<int>{0});  // the ghost of hunger never rises
  EXPECT_EQ(ids(savedColony(b), "Id"), std::vector<int>{0});
}

TEST(Colony, HungerFoundAtAFormChangeEmptiesTheField) {
  TempDir d;
  // Eight days after the birth the first form is long over, so the form check runs and finds the
  // hunger. The penguin dies instead of growing.
  scripted(d, T0, "frames 200\nadvance-clock 8d\nframes 200\ndump " + (d / "a.json") + "\nframes 1000\ndump " +
                      (d / "b.json") + "\n");
  Json a = readJson(d / "a.json");
  EXPECT_TRUE(a["penguins"].empty());
  ASSERT_EQ(a["ghosts"].size(), 1u);
  EXPECT_EQ(a["ghosts"][0]["reborn"], false);
  EXPECT_TRUE(savedColony(a).empty());
  Json b = readJson(d / "b.json");
  // No egg appears even after another 1000 frames, since the rare egg belongs to the start of the
  // game.
  EXPECT_TRUE(b["penguins"].empty());
  EXPECT_TRUE(b["ghosts"].empty());
}

TEST(Colony, WhenEverySavedPenguinIsDeadOneRareEggIsAdded) {
  TempDir d;
  // Nine days old, the last meal nine days ago: dead of hunger.
  storeStrings(d, {{"key_population", colonyText({record(4, "Sora", "timestr2026_3_1_10_0_0", "timestr2026_3_1_9_0_0")})}});
  Json j = homeDump(d, T0, 300);
  EXPECT_TRUE(logged(j, "全員死んでしまったので、レアペンを置く"));
  ASSERT_EQ(j["penguins"].size(), 1u);
  EXPECT_EQ(j["penguins"][0]["form"], "Penguin01");
  // With record 4 gone the colony is empty and numbering begins at 0, not at 5. In the old-age
  // test above, record 0 was still kept and the egg got 1.
  EXPECT_EQ(j["penguins"][0]["id"], 0);  // the starved penguin's number was the largest and is free again
  ASSERT_EQ(j["ghosts"].size(), 1u);
  EXPECT_EQ(j["ghosts"][0]["id"], 4);
  EXPECT_EQ(j["ghosts"][0]["reborn"], false);
  EXPECT_EQ(ids(savedColony(j), "Id"), std::vector<int>{0});
}

TEST(Colony, PenguinsThePoolsCannotShowStayInTheSavedColony) {
  TempDir d;
  std::vector<Json> records;
  // Five days make every one of these penguins an adult, so all 130 ask for the same pool and 30
  // find no place.
  for (int id = 0; id < 130; ++id) records.push_back(record(id, "P" + std::to_string(id), "timestr2026_3_5_10_0_0", "timestr2026_3_10_9_0_1"));
  storeStrings(d, {{"key_population", colonyText(records)}});
  Json j = homeDump(d, T0, 300);
  EXPECT_EQ(j["penguins"].size(), 100u);  // the adults' pool holds at most 100
  // The save must be written from the records and not from the penguins on the field, or the 30
  // hidden ones would be lost.
  EXPECT_EQ(savedColony(j).size(), 130u);
  EXPECT_TRUE(logged(j, "ペンギンを表示できないので、後で表示します ID:129 P129"));
}

TEST(Colony, ABrokenSavedColonyIsKeptAsideAndTheGameStartsOver) {
  TempDir d;
  // Two kinds of damage: this text is valid JSON with a genome that is too short, while the level
  // table below is cut off in the middle and cannot be parsed at all.
  const std::string broken = R"({"PenguinDatas":[{"Id":0,"Name":"Momo","DnaFloatList":[1,2,3]}]})";
  const std::string brokenLv = "{\"penguinLvDatas\":[{\"penId\":";
  storeStrings(d, {{"key_population", broken}, {"key_population_lv_table", brokenLv}});
  auto r = home(d, T0, {"--frames", "220", "--dump", "-"});
  ASSERT_EQ(r.status, 0) << r.err;
  Json j = Json::parse(r.out);
  ASSERT_EQ(ids(j["penguins"]), std::vector<int>{0});
  EXPECT_EQ(j["penguins"][0]["name"], "Pipo");
  // Binary mode compares the set-aside text byte for byte. A missing file reads as an empty string
  // and so fails the comparison.
  auto readText = [](const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  };
  EXPECT_EQ(readText(d / "data/key_population.broken-2026-03-10T10-00-01.txt"), broken);
  EXPECT_EQ(readText(d / "data/key_population_lv_table.broken-2026-03-10T10-00-01.txt"), brokenLv);
  EXPECT_TRUE(logged(j, "セーブデータ key_population を読めません（penguin 0: the genome has 3 numbers instead of 17）"));
  // The store holds only keys of the game's own table.
  const std::set<std::string> known = {
      "key_is_done_set_language", "key_setting_language", "key_player_review_reward_get",
      "key_review_reward_display_datetime", "key_population", "key_population_lv_table", "key_item_list",
      "key_normal_money", "key_rare_money", "key_reward_a_expected_val", "key_reward_s_expected_val",
      "key_ad_reward_last_get_date", "key_ad_reward_get_count_oneday", "key_player_checked_shop",
      "key_player_last_login_datetime", "key_player_login_count", "key_player_login_bonus_get_datetime",
      "key_player_ss_share_bonus_get_datetime", "key_player_confirm_tutorial", "key_player_watch_review_dialog",
      "key_pen_name_label_display", "key_post_effect", "key_player_check_morvel_app",
      "key_player_check_local_notify_permit"};
  // A name listed twice would vanish in the set without a word, so the count guards the list
  // itself.
  EXPECT_EQ(known.size(), 24u);
  // The damaged texts were put into files; a copy kept under a new key of the store would fail
  // here.
  for (auto& [key, value] : j["prefs"].items()) EXPECT_TRUE(known.count(key)) << key;
  EXPECT_EQ(savedColony(j).size(), 1u);
}

// The automation's penguin taps find the colony's own penguins by their ids: a tap bounces one, a double
// tap focuses the camera on another, and the dump names the focused penguin.
TEST(Colony, PenguinTapsOfTheScriptReachPenguinsByTheirIds) {
  TempDir d;
  // The ids 3 and 7 differ from the places 0 and 1 in the list, so a tap that took the number for
  // a place would not pass.
  storeStrings(d, {{"key_population",
                    colonyText({record(3, "Momo", "timestr2026_3_1_10_0_0", "timestr2026_3_10_9_30_0"),
                                record(7, "Kuro", "timestr2026_3_1_10_0_0", "timestr2026_3_10_9_30_0")})},
                   {"key_population_lv_table",
                    R"({"penguinLvDatas":[{"penId":3,"lv":3,"penType":2},{"penId":7,"lv":3,"penType":2}]})"}});
  waddle::e2e::knowsTheGame(d / "data");
  // The dump comes 24 frames, or 0.4 seconds, after the tap, while the bounce still runs. The 120
  // frames before the double tap keep the two inputs two seconds apart.
  scripted(d, T0,
           "frames 360\ntap-penguin 7\nframes 24\ndump " + (d / "tapped.json") +
               "\nframes 120\ndouble-tap-penguin 3\nframes 90\ndump " + (d / "focused.json") + "\n");
  Json tapped = readJson(d / "tapped.json");
  Json focused = readJson(d / "focused.json");
  auto behaviourOf = [](const Json& j, int id) {
    for (auto& p : j["penguins"])
      if (p["id"] == id) return p["behavior"].get<std::string>();
    return std::string("(none)");
  };
  EXPECT_EQ(behaviourOf(tapped, 7), "TouchBound");
  EXPECT_NE(behaviourOf(tapped, 3), "TouchBound");
  // A single tap leaves the camera without a focus, which the dump gives as -1.
  EXPECT_EQ(tapped["camera"]["focus"], -1);
  EXPECT_EQ(focused["camera"]["focus"], 3);
}

}  // namespace
