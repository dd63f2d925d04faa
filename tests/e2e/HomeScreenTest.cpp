// The home screen as a player meets it: the footer after the opening move, the meal and wash buttons, the
// money display, leaving the game and coming back, the reminder and the invitation to allow it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/e2e/Run.h"

using waddle::e2e::readJson;
using waddle::e2e::runGame;
using waddle::e2e::TempDir;
using Json = nlohmann::json;

namespace {

constexpr const char* T0 = "2026-03-10T10:00:00";
// Loading, the title's two seconds and 40 % of the camera's move: the player has control by then.
constexpr int ControlFrames = 420;


// Runs the home scene on the data dir of `d` with a script; the script's dumps are read by name.
void play(const TempDir& d, const std::string& clock, const std::string& script) {
  auto file = d.write("script.txt", script);
  waddle::e2e::knowsTheGame(d / "data");
  auto r = runGame({"--headless", "--scene", "SceneHome", "--data-dir", d / "data", "--clock", clock, "--script", file});
  ASSERT_EQ(r.status, 0) << r.err;
}
std::string waitForControl() { return "frames " + std::to_string(ControlFrames) + "\n"; }

// Writes integer keys into the store (made first by a short run of the start scene).
void storeInts(const TempDir& d, const std::vector<std::pair<std::string, int>>& kv) {
  auto r = runGame({"--headless", "--frames", "1", "--data-dir", d / "data"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::pair<std::string, Json>> values(kv.begin(), kv.end());
  waddle::e2e::storeValues(d / "data/prefs.sqlite3", values);
}

const Json* element(const Json& dump, const std::string& name) {
  for (const auto& e : dump["ui"]) {
    const std::string path = e["path"];
    if (path == name || path.ends_with("/" + name)) return &e;
  }
  return nullptr;
}
bool interactable(const Json& dump, const std::string& name) {
  const Json* e = element(dump, name);
  return e && (*e)["interactable"].get<bool>();
}
bool logged(const Json& dump, const std::string& part) {
  for (const auto& l : dump["log"])
    if (l.get<std::string>().find(part) != std::string::npos) return true;
  return false;
}

TEST(HomeScreen, AFreshStartHandsOverTheFooterAndTheMoneyOnceTheTitleHasGone) {
  TempDir d;
  play(d, T0,
       "frames 60\ndump " + (d / "loading.json") + "\nframes 210\ndump " + (d / "title.json") + "\n" +
           waitForControl() + "dump " + (d / "normal.json") + "\n");
  Json loading = readJson(d / "loading.json");
  EXPECT_EQ(loading["home"]["state"], "loading");
  // Two seconds after loading the title fades; the player has no control yet.
  Json title = readJson(d / "title.json");
  EXPECT_EQ(title["home"]["state"], "title");
  EXPECT_EQ(title["home"]["loadDone"], true);
  EXPECT_EQ(title["home"]["touchPermitted"], false);
  EXPECT_EQ(loading["home"]["touchPermitted"], false);
  EXPECT_NE(element(loading, "Title"), nullptr);
  EXPECT_EQ(element(loading, "MealButton"), nullptr);

  Json j = readJson(d / "normal.json");
  EXPECT_EQ(j["home"]["state"], "normal");
  EXPECT_EQ(j["home"]["loadDone"], true);
  EXPECT_EQ(j["home"]["touchPermitted"], true);
  EXPECT_EQ(element(j, "Title"), nullptr);
  EXPECT_TRUE(interactable(j, "MealButton"));
  EXPECT_TRUE(interactable(j, "ShopButton"));
  ASSERT_NE(element(j, "BoxButton"), nullptr);
  EXPECT_FALSE(interactable(j, "BoxButton"));   // nothing owned yet
  EXPECT_FALSE(interactable(j, "WashButton"));  // nothing to wash
  EXPECT_NE(element(j, "ShopAttentionMark"), nullptr);
  EXPECT_NE(element(j, "MealUseCoinLabel"), nullptr);  // 180 coins: a meal costs one
  for (const char* zoomOnly : {"CameraButton", "PenNameEditButton", "ZoomOutButton", "NameDispTypeChangeButton"})
    EXPECT_EQ(element(j, zoomOnly), nullptr) << zoomOnly;
  const Json* money = element(j, "MoneyScoreLabel");
  ASSERT_NE(money, nullptr);
  EXPECT_EQ((*money)["text"], "<sprite=\"coin01ui\" index=0>:180  <sprite=\"coin02ui\" index=0>:0");
}

TEST(HomeScreen, AMealCostsACoinAboveFiftyAndThePriceLabelFollows) {
  TempDir d;
  storeInts(d, {{"key_normal_money", 51}});
  play(d, T0,
       waitForControl() + "tap-ui MealButton\nframes 2\ndump " + (d / "first.json") +
           "\ntap-ui MealButton\nframes 200\ndump " + (d / "second.json") + "\n");
  Json first = readJson(d / "first.json");
  EXPECT_EQ(first["money"]["normal"], 50);
  EXPECT_EQ(first["counts"]["meals"], 1);
  EXPECT_EQ(element(first, "MealUseCoinLabel"), nullptr);
  Json second = readJson(d / "second.json");
  EXPECT_EQ(second["money"]["normal"], 50);
  EXPECT_EQ(second["counts"]["meals"], 2);
  EXPECT_EQ(second["prefs"]["key_normal_money"]["value"], 50);  // the meal's batch reached the store
  EXPECT_TRUE(logged(second, "所持金セーブ ノーマルコイン: 50枚"));
}

TEST(HomeScreen, WashingClearsTheDroppingsAndTheButtonComesBackWithTheNextOnes) {
  TempDir d;
  play(d, T0, "frames 300\n");
  // Two hours later the colony has left droppings; then a short absence leaves more.
  play(d, "2026-03-10T12:00:00",
       waitForControl() + "dump " + (d / "before.json") + "\ntap-ui WashButton\nseconds 3\ndump " +
           (d / "washed.json") + "\nbackground\nadvance-clock 20m\nforeground\nframes 60\ndump " +
           (d / "back.json") + "\n");
  Json before = readJson(d / "before.json");
  ASSERT_GT(before["counts"]["droppings"].get<int>(), 0);
  EXPECT_TRUE(interactable(before, "WashButton"));
  Json washed = readJson(d / "washed.json");
  EXPECT_EQ(washed["counts"]["droppings"], 0);
  EXPECT_FALSE(interactable(washed, "WashButton"));
  Json back = readJson(d / "back.json");
  EXPECT_EQ(back["counts"]["droppings"], 1);  // one penguin, 20 minutes away
  EXPECT_EQ(back["counts"]["smallCoins"].get<int>() - washed["counts"]["smallCoins"].get<int>(), 10);
  EXPECT_TRUE(interactable(back, "WashButton"));
  EXPECT_EQ(back["prefs"]["key_player_login_count"]["value"].get<int>(),
            washed["prefs"]["key_player_login_count"]["value"].get<int>() + 1);
  EXPECT_EQ(back["home"]["state"], "normal");
}

bool contains(const Json& list, const std::string& name) {
  for (const auto& s : list)
    if (s == name) return true;
  return false;
}

TEST(HomeScreen, MoreThanHalfAnHourAwayStartsTheGameAgainButTheTimeSpentPlayingDoesNot) {
  TempDir d;
  // Forty minutes of play and a moment away: no restart.
  play(d, T0,
       waitForControl() + "advance-clock 40m\nbackground\nframes 10\nforeground\nframes 10\ndump " +
           (d / "short.json") + "\nbackground\nadvance-clock 31m\nforeground\nframes 30\ndump " +
           (d / "restart.json") + "\nseconds 4\ndump " + (d / "home.json") + "\n");
  Json shortAway = readJson(d / "short.json");
  EXPECT_EQ(shortAway["home"]["state"], "normal");
  // The home and the side scenes it loads over itself; no restart through the logo.
  EXPECT_EQ(shortAway["scenes"][0], "SceneHome");
  EXPECT_FALSE(contains(shortAway["scenes"], "SceneMorvelLogo"));
  Json restart = readJson(d / "restart.json");
  EXPECT_EQ(restart["scenes"], Json::array({"SceneMorvelLogo"}));
  // Through the logo back home.
  Json home = readJson(d / "home.json");
  EXPECT_EQ(home["scenes"][0], "SceneHome");
  EXPECT_FALSE(contains(home["scenes"], "SceneMorvelLogo"));
}

TEST(HomeScreen, LeavingSchedulesOneReminderThreeDaysAheadAndComingBackClearsIt) {
  TempDir d;
  play(d, T0,
       waitForControl() + "background\ndump " + (d / "away.json") + "\nforeground\nframes 2\ndump " +
           (d / "back.json") + "\n");
  Json away = readJson(d / "away.json");
  ASSERT_EQ(away["notifications"]["scheduled"].size(), 1u) << away["notifications"];
  const Json& n = away["notifications"]["scheduled"][0];
  EXPECT_EQ(n["channel"], "channel01");
  EXPECT_EQ(n["badge"], 1);
  EXPECT_EQ(n["fireAtLocal"].get<std::string>().substr(0, 10), "2026-03-13");
  EXPECT_FALSE(n["title"].get<std::string>().empty());
  EXPECT_NE(n["text"].get<std::string>().find("1"), std::string::npos) << n["text"];
  Json back = readJson(d / "back.json");
  EXPECT_TRUE(back["notifications"]["scheduled"].empty());
}

TEST(HomeScreen, ALoyalPlayerIsInvitedToAllowRemindersOnceEver) {
  TempDir d;
  storeInts(d, {{"key_player_login_count", 6}});  // this start makes it 7
  play(d, T0, waitForControl() + "frames 10\ndump " + (d / "invited.json") + "\ntap-ui GlobalDialog/CloseButton\n");
  Json invited = readJson(d / "invited.json");
  EXPECT_EQ(invited["dialogs"]["global"]["shown"], true);
  EXPECT_EQ(invited["dialogs"]["global"]["form"], "confirm");
  play(d, T0, waitForControl() + "frames 10\ndump " + (d / "again.json") + "\n");
  Json again = readJson(d / "again.json");
  EXPECT_EQ(again["dialogs"]["global"]["shown"], false);
  EXPECT_EQ(again["prefs"]["key_player_check_local_notify_permit"]["value"], 1);
}

}  // namespace
