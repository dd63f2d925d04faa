// The player's finger on the field of the running game: coins tapped and swept up, a meal carried, the
// zoom left by a double tap on the sky or the sea, and what a time away leaves on the field. Each scenario
// first looks at the field in one run, then plays the same run again (same data, seed and clock) with the
// touches aimed at what it saw.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/e2e/Run.h"

using waddle::e2e::readJson;
using waddle::e2e::runGame;
using waddle::e2e::TempDir;
using Json = nlohmann::json;

namespace {

constexpr const char* T0 = "2026-03-10T10:00:00";
constexpr const char* TwoHoursLater = "2026-03-10T12:00:00";
// By then the opening move has given the player control and the scattered coins have faded in.
constexpr int ControlFrame = 400;


std::string fmt(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
std::string at(const Json& screen) { return fmt(screen[0].get<double>()) + " " + fmt(screen[1].get<double>()); }


// A colony started at T0, kept as it was saved so that each run can start from a copy of it.
class FieldPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    waddle::e2e::knowsTheGame(base / "data");
    auto r = runGame({"--headless", "--scene", "SceneHome", "--data-dir", base / "data", "--clock", T0, "--frames",
                      "300"});
    ASSERT_EQ(r.status, 0) << r.err;
  }

  // Plays the home scene on a fresh copy of the colony, the clock at `clock`; the script's last dump is
  // returned (the script names it "end").
  Json play(const std::string& clock, const std::string& script) {
    auto d = std::make_unique<TempDir>();
    std::filesystem::copy(base / "data", d->path() / "data", std::filesystem::copy_options::recursive);
    auto file = d->write("script.txt", script + "dump " + (*d / "end.json") + "\n");
    auto r = runGame({"--headless", "--scene", "SceneHome", "--data-dir", *d / "data", "--clock", clock, "--script",
                      file});
    EXPECT_EQ(r.status, 0) << r.err;
    Json j = readJson(*d / "end.json");
    runs.push_back(std::move(d));
    return j;
  }
  // The field once the player has control, two hours after T0.
  Json look(int frame = ControlFrame) { return play(TwoHoursLater, "frames " + std::to_string(frame) + "\n"); }

  // The saved colony of the base, and a way to store it back.
  Json savedColony() { return Json::parse(look(1)["prefs"]["key_population"]["value"].get<std::string>()); }
  void storeColony(const Json& colony) {
    waddle::e2e::storeValues(base / "data/prefs.sqlite3", {{"key_population", colony.dump()}});
  }
  // Adds eggs laid at T0 beside the first penguin, their coins of the four colours in turn.
  void addEggs(int count) {
    Json colony = savedColony();
    for (int id = 1; id <= count; ++id) {
      Json egg = colony["PenguinDatas"][0];
      egg["Id"] = id;
      egg["Name"] = "Egg" + std::to_string(id);
      egg["DnaFloatList"][11] = id % 4;
      colony["PenguinDatas"].push_back(egg);
    }
    storeColony(colony);
  }

  static int coinValue(const Json& coin) {
    const std::string type = coin["type"];
    const bool fixed = coin["fixed"];
    if (type == "Blue") return fixed ? 1 : 3;
    if (type == "Red") return fixed ? 2 : 4;
    if (type == "Purple") return fixed ? 2 : 5;
    return fixed ? 3 : 6;
  }
  static bool samePlace(const Json& a, const Json& b) {
    for (int i = 0; i < 3; ++i)
      if (std::abs(a["position"][i].get<double>() - b["position"][i].get<double>()) > 1e-3) return false;
    return true;
  }
  static bool stillThere(const Json& item, const Json& list) {
    for (const auto& other : list)
      if (samePlace(item, other)) return true;
    return false;
  }
  static int pinsPlayed(const Json& dump) {
    int n = 0;
    for (const auto& p : dump["audio"]["played"]) n += p["clip"] == "Sounds/Effect/Pin" ? 1 : 0;
    return n;
  }

  TempDir base;
  std::vector<std::unique_ptr<TempDir>> runs;
};

TEST_F(FieldPlay, ATapOnACoinCollectsItAndPaysItsValue) {
  Json seen = look();
  ASSERT_FALSE(seen["field"]["coins"].empty()) << seen["field"];
  const Json coin = seen["field"]["coins"][0];
  ASSERT_TRUE(coin["screen"].is_array()) << coin;
  const int before = seen["money"]["normal"];

  Json after = play(TwoHoursLater, "frames " + std::to_string(ControlFrame) + "\ntap " + at(coin["screen"]) +
                                       "\nframes 90\n");
  EXPECT_FALSE(stillThere(coin, after["field"]["coins"])) << after["field"]["coins"];
  EXPECT_EQ(after["field"]["coins"].size(), seen["field"]["coins"].size() - 1);
  EXPECT_EQ(after["money"]["normal"], before + coinValue(coin));
  EXPECT_EQ(pinsPlayed(after), 1);
  // The balance reaches the store within the batch's 60 frames.
  EXPECT_EQ(after["prefs"]["key_normal_money"]["value"], before + coinValue(coin));
}

TEST_F(FieldPlay, OneSweepCollectsEveryCoinItPassesAndNothingElse) {
  addEggs(7);  // a coin each and 20 small coins: enough for a row of the screen to pass over several
  Json seen = look();
  ASSERT_EQ(seen["field"]["coins"].size(), 8u);
  std::vector<Json> items;
  for (const char* kind : {"coins", "smallCoins"})
    for (const auto& c : seen["field"][kind])
      if (c["screen"].is_array()) items.push_back(c);
  // The row of the screen that passes over the most coins.
  auto near = [](const Json& item, double y, double within) {
    return std::abs(item["screen"][1].get<double>() - y) <= within;
  };
  double row = 0;
  std::size_t best = 0;
  for (const auto& candidate : items) {
    const double y = candidate["screen"][1];
    std::size_t n = 0;
    for (const auto& i : items) n += near(i, y, 1.5) ? 1 : 0;
    if (n > best) best = n, row = y;
  }
  ASSERT_GE(best, 2u) << "the scattered coins give no row with two of them";

  Json after = play(TwoHoursLater, "frames " + std::to_string(ControlFrame) + "\ndrag 2 " + fmt(row) + " 537 " +
                                       fmt(row) + " 3\nframes 90\n");
  int paid = 0, smallTaken = 0, taken = 0;
  for (const char* kind : {"coins", "smallCoins"}) {
    for (const auto& c : seen["field"][kind]) {
      if (!c["screen"].is_array()) continue;
      const bool gone = !stillThere(c, after["field"][kind]);
      if (near(c, row, 1.5)) {
        EXPECT_TRUE(gone) << "passed over and left: " << c;
      } else if (!near(c, row, 14)) {
        EXPECT_FALSE(gone) << "collected far from the finger: " << c;
      }
      if (!gone) continue;
      ++taken;
      if (std::string(kind) == "coins") {
        paid += coinValue(c);
      } else {
        ++smallTaken;
      }
    }
  }
  EXPECT_GE(taken, 2);
  EXPECT_EQ(after["money"]["normal"], seen["money"]["normal"].get<int>() + paid + smallTaken / 3);
  EXPECT_EQ(pinsPlayed(after), taken);
}

TEST_F(FieldPlay, AMealCarriedByTheFingerLandsWhereItWasLetGo) {
  // M drops a meal, as the meal button does; it falls from the sky onto the snow.
  const std::string drop = "frames " + std::to_string(ControlFrame) + "\nkey M\nframes 240\n";
  Json seen = play(TwoHoursLater, drop);
  ASSERT_EQ(seen["field"]["meals"].size(), 1u) << seen["field"];
  const Json meal = seen["field"]["meals"][0];
  ASSERT_TRUE(meal["screen"].is_array()) << meal;
  ASSERT_LT(meal["position"][1].get<double>(), 1.0) << "still falling: " << meal;

  // Taken up and carried 100 pixels sideways and 60 up or down, towards the middle of the field wherever the meal
  // fell: 0.1 of a unit a pixel, screen x to x and y to z.
  const double x = meal["screen"][0], y = meal["screen"][1];
  const double sx = meal["position"][0].get<double>() > 0 ? -1 : 1, sz = meal["position"][2].get<double>() > 0 ? -1 : 1;
  Json after = play(TwoHoursLater, drop + "drag " + fmt(x) + " " + fmt(y) + " " + fmt(x + sx * 100) + " " +
                                       fmt(y + sz * 60) + " 1\nframes 120\n");
  ASSERT_EQ(after["field"]["meals"].size(), 1u) << after["field"];
  const Json landed = after["field"]["meals"][0];
  EXPECT_FALSE(landed["held"]);
  EXPECT_NEAR(landed["position"][0].get<double>(), meal["position"][0].get<double>() + sx * 10, 0.3) << landed;
  EXPECT_NEAR(landed["position"][2].get<double>(), meal["position"][2].get<double>() + sz * 6, 0.3) << landed;
  EXPECT_LT(landed["position"][1].get<double>(), 1.0) << "not back on the snow: " << landed;
}

TEST_F(FieldPlay, ADoubleTapOnTheSkyOrTheSeaLeavesTheZoom) {
  // A double tap where the dump shows the penguin zooms onto it.
  Json seen = look();
  ASSERT_EQ(seen["penguins"].size(), 1u);
  ASSERT_TRUE(seen["penguins"][0]["screen"].is_array()) << seen["penguins"][0];
  const std::string zoom = "frames " + std::to_string(ControlFrame) + "\ndouble-tap " +
                           at(seen["penguins"][0]["screen"]) + "\nframes 120\n";
  Json zoomed = play(TwoHoursLater, zoom);
  ASSERT_TRUE(zoomed["camera"]["zoomed"]) << zoomed["camera"];
  EXPECT_EQ(zoomed["camera"]["focus"], 0);
  // The sky at the top of the window, and the sea between it and the snow.
  struct Case {
    const char* where;
    const char* point;
  };
  for (const Case c : {Case{"sky", "270 950"}, Case{"sea", "270 750"}}) {
    SCOPED_TRACE(c.where);
    Json back = play(TwoHoursLater, zoom + "double-tap " + c.point + "\nframes 150\n");
    EXPECT_FALSE(back["camera"]["zoomed"]);
    EXPECT_EQ(back["camera"]["focus"], -1);
    EXPECT_NEAR(back["camera"]["position"][2].get<double>(), -57, 0.1);
  }
}

TEST_F(FieldPlay, TheTimeAwayIsCountedFromThePenguinsOnTheFieldNotFromTheSavedRecords) {
  // Beside the egg, two penguins that have outlived their lifespan: they come back as ghosts waiting to rise.
  Json colony = savedColony();
  ASSERT_EQ(colony["PenguinDatas"].size(), 1u);
  for (int id : {1, 2}) {
    Json old = colony["PenguinDatas"][0];
    old["Id"] = id;
    old["Name"] = "Old" + std::to_string(id);
    old["CreatedTimeStr"] = "timestr2026_1_1_10_0_0";
    old["MealGetTimeStr"] = "timestr2026_3_10_9_0_0";
    colony["PenguinDatas"].push_back(old);
  }
  storeColony(colony);

  Json j = look(300);
  ASSERT_EQ(j["penguins"].size(), 1u) << j["penguins"];
  ASSERT_EQ(j["ghosts"].size(), 2u) << j["ghosts"];
  EXPECT_EQ(j["counts"]["coins"], 1);  // one for the egg, in its colour
  EXPECT_EQ(j["field"]["coins"][0]["type"], "Blue");
  EXPECT_EQ(j["field"]["coins"][0]["fixed"], true);
  EXPECT_EQ(j["counts"]["droppings"], 2);
  EXPECT_EQ(j["counts"]["smallCoins"], 20);
  EXPECT_EQ(j["field"]["droppings"].size(), 2u);
  EXPECT_EQ(j["field"]["smallCoins"].size(), 20u);
}

}  // namespace
