// What the player sees when a coin is collected (its value rising from where it lay, the money display
// bumping) and what `waddle --version` says, through the game binary itself.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "tests/e2e/Run.h"

using waddle::e2e::readJson;
using waddle::e2e::runGame;
using waddle::e2e::TempDir;
using Json = nlohmann::json;

namespace {

constexpr const char* Start = "2026-03-10T10:00:00";
constexpr const char* TwoHoursLater = "2026-03-10T12:00:00";
constexpr int ControlFrame = 400;  // the opening move has given control and the scattered coins have faded in

std::string pointOf(const Json& screen) {
  std::ostringstream s;
  s << screen[0].get<double>() << " " << screen[1].get<double>();
  return s.str();
}

// The rising labels of a dump: each "+N" text under the popup canvas with its rectangle.
std::vector<Json> risingValues(const Json& dump) {
  std::vector<Json> out;
  for (const auto& e : dump["ui"])
    if (e["path"].get<std::string>().starts_with("CoinGetPopup/") && e.contains("text")) out.push_back(e);
  return out;
}

std::optional<Json> uiElement(const Json& dump, const std::string& path) {
  for (const auto& e : dump["ui"])
    if (e["path"] == path) return e;
  return std::nullopt;
}

int payOf(const Json& coin) {
  const std::string type = coin["type"];
  const bool fixed = coin["fixed"];
  if (type == "Blue") return fixed ? 1 : 3;
  if (type == "Red") return fixed ? 2 : 4;
  if (type == "Purple") return fixed ? 2 : 5;
  return fixed ? 3 : 6;
}

TEST(PickupFeedback, VersionIsTheProjectsVersion) {
  auto r = runGame({"--version"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, std::string("waddle ") + WADDLE_VERSION + "\n");
  auto help = runGame({"--help"});
  EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
}

TEST(PickupFeedback, ACollectedCoinShowsItsValueRisingFromItsPlaceAndTheMoneyDisplayBumps) {
  TempDir d;
  waddle::e2e::knowsTheGame(d / "data");
  ASSERT_EQ(runGame({"--headless", "--scene", "SceneHome", "--data-dir", d / "data", "--clock", Start, "--frames",
                     "300"})
                .status,
            0);
  // Where the time away left its coins (the same run again plays out the same way).
  auto look = d.write("look.txt", "frames " + std::to_string(ControlFrame) + "\ndump " + (d / "look.json") + "\n");
  std::filesystem::copy(d / "data", d / "look", std::filesystem::copy_options::recursive);
  ASSERT_EQ(runGame({"--headless", "--scene", "SceneHome", "--data-dir", d / "look", "--clock", TwoHoursLater,
                     "--script", look})
                .status,
            0);
  const Json seen = readJson(d / "look.json");
  ASSERT_FALSE(seen["field"]["coins"].empty());
  const Json coin = seen["field"]["coins"][0];
  ASSERT_TRUE(coin["screen"].is_array()) << coin;
  std::vector<Json> smalls;
  for (const auto& s : seen["field"]["smallCoins"])
    if (s["screen"].is_array() && smalls.size() < 3) smalls.push_back(s);
  ASSERT_EQ(smalls.size(), 3u);
  const auto scoreAtRest = uiElement(seen, "HomeCanvas/MoneyScore");
  ASSERT_TRUE(scoreAtRest);

  // The coin, then three small coins, of which the third completes a payment of one.
  std::string script = "frames " + std::to_string(ControlFrame) + "\ntap " + pointOf(coin["screen"]) +
                       "\nframes 2\ndump " + (d / "rise.json") + "\nframes 24\ndump " + (d / "risen.json") +
                       "\nframes 60\ndump " + (d / "gone.json") + "\n";
  for (int i = 0; i < 3; ++i)
    script += "tap " + pointOf(smalls[i]["screen"]) + "\nframes 2\ndump " + (d / ("small" + std::to_string(i) + ".json")) +
              "\nframes 60\n";
  auto play = d.write("play.txt", script);
  auto r = runGame({"--headless", "--scene", "SceneHome", "--data-dir", d / "data", "--clock", TwoHoursLater,
                    "--script", play});
  ASSERT_EQ(r.status, 0) << r.err;

  const Json rise = readJson(d / "rise.json");
  auto values = risingValues(rise);
  ASSERT_EQ(values.size(), 1u) << rise["ui"];
  EXPECT_EQ(values[0]["text"], "+" + std::to_string(payOf(coin)));
  // Just above the coin's place on the screen.
  const auto& at = values[0]["rect"];
  const double x = coin["screen"][0], y = coin["screen"][1];
  EXPECT_LE(at[0].get<double>(), x);
  EXPECT_GE(at[0].get<double>() + at[2].get<double>(), x);
  EXPECT_GE(at[1].get<double>(), y - 30);
  EXPECT_LE(at[1].get<double>(), y + 80);
  // The money display is larger for a moment; the balance is already paid.
  const auto score = uiElement(rise, "HomeCanvas/MoneyScore");
  ASSERT_TRUE(score);
  EXPECT_GT((*score)["rect"][2].get<double>(), (*scoreAtRest)["rect"][2].get<double>() + 2);
  EXPECT_EQ(rise["money"]["normal"], seen["money"]["normal"].get<int>() + payOf(coin));

  const Json risen = readJson(d / "risen.json");
  auto later = risingValues(risen);
  ASSERT_EQ(later.size(), 1u);
  EXPECT_GT(later[0]["rect"][1].get<double>(), at[1].get<double>() + 10) << "it rises";

  const Json gone = readJson(d / "gone.json");
  EXPECT_TRUE(risingValues(gone).empty()) << "it is gone within a second";
  EXPECT_EQ(uiElement(gone, "HomeCanvas/MoneyScore").value()["rect"], (*scoreAtRest)["rect"]) << "the bump is over";

  // Small coins: the sparkle and sound each time, a value only with the payment.
  EXPECT_TRUE(risingValues(readJson(d / "small0.json")).empty());
  EXPECT_TRUE(risingValues(readJson(d / "small1.json")).empty());
  const Json third = readJson(d / "small2.json");
  auto one = risingValues(third);
  ASSERT_EQ(one.size(), 1u) << third["ui"];
  EXPECT_EQ(one[0]["text"], "+1");
  EXPECT_EQ(third["money"]["normal"], seen["money"]["normal"].get<int>() + payOf(coin) + 1);
  int pins = 0;
  for (const auto& p : third["audio"]["played"]) pins += p["clip"] == "Sounds/Effect/Pin" ? 1 : 0;
  EXPECT_EQ(pins, 4);
}

}  // namespace
