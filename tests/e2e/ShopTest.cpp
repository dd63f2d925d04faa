// The item shop as a player meets it: what can be bought with the coins at hand, buying (the coins and the
// item stored together, the "GET!!" dialog, the box), limited sales opening and closing by the clock, and a
// purchase cut short by a kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <memory>
#include <random>
#include <thread>

#include "tests/e2e/Run.h"

extern char** environ;

using waddle::e2e::readJson;
using waddle::e2e::runGame;
using waddle::e2e::TempDir;
using Json = nlohmann::json;

namespace {

constexpr int kControl = 420;

// A player who has seen the tutorial, with `coins` normal coins.
void prepare(const TempDir& d, int coins) {
  waddle::e2e::knowsTheGame(d / "data");
  waddle::e2e::storeValues(d / "data/prefs.sqlite3", {{"key_normal_money", coins}});
}

Json play(const TempDir& d, const std::string& clock, const std::string& script) {
  auto file = d.write("script.txt", script);
  auto r = runGame({"--headless", "--scene", "SceneHome", "--data-dir", d / "data", "--clock", clock, "--script", file,
                    "--dump", "-"});
  EXPECT_EQ(r.status, 0) << r.err;
  return r.status == 0 ? Json::parse(r.out) : Json();
}

const Json* row(const Json& dump, int no) {
  for (const auto& r : dump["shop"]["rows"])
    if (r["no"] == no) return &r;
  return nullptr;
}

std::string openShop() { return "frames " + std::to_string(kControl) + "\ntap-ui ShopButton\nframes 5\n"; }

std::string rowPath(const Json& dump, int no) {
  const Json* r = row(dump, no);
  if (!r) return "none";
  std::string path = (*r)["path"];
  return path.substr(path.rfind('/') + 1);
}

TEST(Shop, TheExactPriceBuysAndTheItemAndItsPriceAreStoredTogether) {
  for (int coins : {899, 900}) {
    SCOPED_TRACE(coins);
    TempDir d;
    prepare(d, coins);
    Json shown = play(d, "2026-11-10T10:00:00", openShop() + "dump " + (d / "shop.json") + "\n");
    Json shop = readJson(d / "shop.json");
    ASSERT_EQ(shop["shop"]["shown"], true);
    const Json* igloo = row(shop, 1);
    ASSERT_NE(igloo, nullptr) << shop["shop"];
    EXPECT_EQ((*igloo)["state"], "Selling");
    EXPECT_EQ((*igloo)["buyInteractable"], coins >= 900);
    EXPECT_TRUE((*igloo)["countdown"].is_null());
    if (coins < 900) continue;

    Json after = play(d, "2026-11-10T11:00:00",
                      openShop() + "tap-ui " + rowPath(shop, 1) + "/BuyButton\nframes 10\ndump " + (d / "got.json") +
                          "\nseconds 4\ntap-ui BoxButton\nframes 10\n");
    Json got = readJson(d / "got.json");
    EXPECT_EQ(got["shop"]["shown"], false);
    EXPECT_EQ(got["imageDialog"]["shown"], true);
    EXPECT_EQ(got["imageDialog"]["title"], "GET!!");
    EXPECT_EQ(got["imageDialog"]["description"], "かまくら");
    EXPECT_EQ(got["money"]["normal"].get<int>(), shop["money"]["normal"].get<int>() - 900);
    EXPECT_EQ(got["prefs"]["key_normal_money"]["value"], got["money"]["normal"]);
    // A new owned item with the list's next id, in stock.
    const Json items = Json::parse(got["prefs"]["key_item_list"]["value"].get<std::string>());
    ASSERT_EQ(items["ItemDatas"].size(), 1u) << items;
    EXPECT_EQ(items["ItemDatas"][0]["No"], 1);
    EXPECT_EQ(items["ItemDatas"][0]["Id"], 0);
    EXPECT_EQ(items["ItemDatas"][0]["State"], 0);
    // The first visit cleared the shop's mark for good.
    EXPECT_EQ(got["prefs"]["key_player_checked_shop"]["value"], 1);
    // The box shows it and its button can be used.
    bool boxButtonUsable = false;
    for (const auto& e : after["ui"])
      if (e["path"].get<std::string>().ends_with("SlotButton") || e["path"].get<std::string>().find("Slot00") != std::string::npos)
        boxButtonUsable = boxButtonUsable || e["interactable"].get<bool>();
    EXPECT_TRUE(boxButtonUsable) << after["ui"];
  }
}

TEST(Shop, ALimitedSaleOpensAtItsStartAndIsSoldOutAfterItsEnd) {
  TempDir d;
  prepare(d, 5000);
  // Item 26 is sold from 2027-01-01T00:00 to 2027-01-31T23:59.
  Json j = play(d, "2026-12-31T23:55:00",
                openShop() + "shop-scroll-to 26\nframes 70\ndump " + (d / "before.json") +
                    "\nadvance-clock 5m\nframes 61\ndump " + (d / "open.json") + "\n");
  Json before = readJson(d / "before.json");
  const Json* soon = row(before, 26);
  ASSERT_NE(soon, nullptr) << before["shop"];
  EXPECT_EQ((*soon)["state"], "ComingSoon");
  EXPECT_EQ((*soon)["cover"], "coming\nsoon");
  EXPECT_EQ((*soon)["buyInteractable"], false);
  EXPECT_EQ((*soon)["countdown"], "00d 00h 04m");
  EXPECT_EQ((*soon)["visible"], true);
  Json open = readJson(d / "open.json");
  const Json* selling = row(open, 26);
  ASSERT_NE(selling, nullptr);
  EXPECT_EQ((*selling)["state"], "Selling");
  EXPECT_EQ((*selling)["buyInteractable"], true);
  EXPECT_TRUE((*selling)["cover"].is_null());
  EXPECT_EQ((*selling)["clock"], "yellow");  // a month left, not the minutes since the start

  // Half a minute before the start the sale is not open yet, though the countdown shows no minutes left.
  Json early = play(d, "2026-12-31T23:59:20", openShop() + "shop-scroll-to 26\nframes 5\n");
  const Json* almost = row(early, 26);
  ASSERT_NE(almost, nullptr);
  EXPECT_EQ((*almost)["state"], "ComingSoon");
  EXPECT_EQ((*almost)["countdown"], "00d 00h 00m");
  EXPECT_EQ((*almost)["buyInteractable"], false);

  Json ended = play(d, "2027-02-01T00:00:30", openShop() + "shop-scroll-to 26\nframes 5\n");
  const Json* out = row(ended, 26);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ((*out)["state"], "OutDated");
  EXPECT_EQ((*out)["cover"], "sold\nout");
  EXPECT_EQ((*out)["countdown"], "00d 00h 00m");
  EXPECT_EQ((*out)["clock"], "red");
  EXPECT_EQ((*out)["buyInteractable"], false);
}

// However a run of purchases is cut short, what the store holds adds up: the coins spent are exactly the
// price of the items owned.
TEST(Shop, AKillAtAnyMomentOfBuyingLosesNeitherCoinsNorItems) {
  constexpr int kStart = 900 * 40;
  TempDir base;
  prepare(base, kStart);
  // Each purchase takes a few seconds of game time.
  std::string purchases;
  for (int i = 0; i < 30; ++i) purchases += "tap-ui ShopButton\nframes 5\ntap-ui ShopScrollNode_0/BuyButton\nseconds 3.5\n";

  std::mt19937 random(20261225);
  std::uniform_int_distribution<int> moment(0, 700);  // ms into the purchases
  constexpr int kRuns = 100, kTogether = 4;
  int bought = 0;
  std::atomic<int> kills = 0;
  for (int first = 0; first < kRuns; first += kTogether) {
    std::vector<std::unique_ptr<TempDir>> dirs;
    std::vector<std::thread> runs;
    for (int k = 0; k < kTogether; ++k) {
      dirs.push_back(std::make_unique<TempDir>());
      const TempDir& d = *dirs.back();
      std::filesystem::copy(base / "data", d / "data", std::filesystem::copy_options::recursive);
      // The script says when the purchases begin.
      const std::string ready = d / "ready.json";
      const std::string scriptFile = d.write("buy.txt", "frames " + std::to_string(kControl) + "\ndump " + ready + "\n" + purchases);
      const std::vector<std::string> args = {"--headless", "--scene", "SceneHome", "--data-dir", d / "data",
                                             "--clock", "2026-11-10T10:00:00", "--script", scriptFile};
      const auto after = std::chrono::milliseconds(moment(random));
      runs.emplace_back([args, ready, after, &kills] {
        if (waddle::e2e::runAndKillWhenReady(args, ready, after)) ++kills;
      });
    }
    for (auto& t : runs) t.join();
    for (auto& d : dirs) {
      // What a fresh start reads back from the store.
      auto r = runGame({"--headless", "--frames", "1", "--data-dir", *d / "data", "--dump", "-"});
      ASSERT_EQ(r.status, 0) << r.err;
      const Json dump = Json::parse(r.out);
      const Json& prefs = dump["prefs"];
      int owned = 0;
      if (prefs.contains("key_item_list"))
        owned = static_cast<int>(Json::parse(prefs["key_item_list"]["value"].get<std::string>())["ItemDatas"].size());
      EXPECT_EQ(prefs["key_normal_money"]["value"].get<int>() + 900 * owned, kStart) << owned << " items";
      bought += owned;
    }
  }
  EXPECT_EQ(kills, kRuns);
  EXPECT_GT(bought, kRuns);  // the kills fell among the purchases, not only before them
}

}  // namespace
