// The living home screen through the game itself: day and night and the festive period chosen by the
// clock at start, the music they play, the night effect switch and its saved setting; the name labels'
// four styles, renaming with its limits, names shown as typed, and a rename whose penguin dies meanwhile.
#include <gtest/gtest.h>

#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/e2e/Run.h"

using waddle::e2e::readJson;
using waddle::e2e::runGame;
using waddle::e2e::TempDir;
using Json = nlohmann::json;

namespace {

// Loading, the title and 40 % of the opening move: the player has control by then.
constexpr const char* kWaitForControl = "frames 420\n";

// As a player who has seen the tutorial (its screen would hold the controls).
waddle::e2e::RunResult playHome(const TempDir& d, const std::string& clock, const std::string& script) {
  waddle::e2e::knowsTheGame(d / "data");
  auto file = d.write("script.txt", script);
  return runGame({"--headless", "--scene", "SceneHome", "--data-dir", d / "data", "--clock", clock, "--script", file});
}

bool loggedLine(const Json& dump, const std::string& part) {
  for (const auto& l : dump["log"])
    if (l.get<std::string>().find(part) != std::string::npos) return true;
  return false;
}

const Json& firstLabel(const Json& dump) {
  static const Json none;
  const auto& list = dump["labels"]["list"];
  return list.empty() ? none : list[0];
}

Json storedPref(const Json& dump, const std::string& key) {
  return dump["prefs"].contains(key) ? dump["prefs"][key]["value"] : Json(nullptr);
}

struct WorldCase {
  const char* clock;
  bool day;
  const char* background;
  int snow;
};

TEST(WorldAndLabels, TheClockAtStartChoosesDayOrNightTheFestiveBackgroundItsSnowAndTheMusic) {
  const std::vector<WorldCase> cases = {
      {"2026-07-15T19:30:00", true, "BgSimple", 0},          // a long summer evening
      {"2026-10-15T19:30:00", false, "BgSimple", 0},         // night falls at 18:00 from October
      {"2026-07-15T05:59:00", false, "BgSimple", 0},
      {"2026-07-15T06:00:00", true, "BgSimple", 0},
      {"2026-11-30T23:59:59", false, "BgSimple", 0},         // a second before the festival
      {"2026-12-01T12:00:00", true, "BgChristmas2018", 60},  // by day it snows
      {"2026-12-25T23:59:00", false, "BgChristmas2018", 0},  // at night it does not
      {"2026-12-26T00:00:00", false, "BgSimple", 0},         // the end is already over
  };
  std::vector<std::unique_ptr<TempDir>> dirs;
  std::vector<std::future<waddle::e2e::RunResult>> runs;
  for (const auto& c : cases) {
    dirs.push_back(std::make_unique<TempDir>());
    const TempDir& d = *dirs.back();
    const std::string script = std::string(kWaitForControl) + "dump " + (d / "dump.json") + "\n";
    runs.push_back(std::async(std::launch::async, [&d, c, script] { return playHome(d, c.clock, script); }));
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.clock);
    auto r = runs[i].get();
    ASSERT_EQ(r.status, 0) << r.err;
    const Json dump = readJson(*dirs[i] / "dump.json");
    const Json& world = dump["world"];
    EXPECT_EQ(world["isDay"], c.day);
    EXPECT_EQ(world["background"], c.background);
    EXPECT_EQ(world["eventRunning"], std::string(c.background) == "BgChristmas2018");
    EXPECT_EQ(world["snowParticles"], c.snow);
    EXPECT_NEAR(world["light"].get<double>(), c.day ? 1.0 : 0.166, 1e-4);
    EXPECT_EQ(world["music"], c.day ? "penBgm01" : "penBgm02");
    EXPECT_EQ(world["eventPeriod"], (Json{{"begin", "2026-12-01T00:00"}, {"end", "2026-12-26T00:00"}}));
    // The music plays in headless runs too, looping, at its volume.
    EXPECT_EQ(dump["audio"]["music"], Json::array({std::string("Sounds/Bgms/") + (c.day ? "penBgm01" : "penBgm02")}));
    bool played = false, bells = false;
    for (const auto& p : dump["audio"]["played"]) {
      bells = bells || p["clip"] == "Sounds/Effect/ShanShan";
      if (p["music"].get<bool>()) {
        played = true;
        EXPECT_TRUE(p["loop"].get<bool>());
        EXPECT_NEAR(p["volume"].get<double>(), c.day ? 1.0 : 0.03, 1e-6);
      }
    }
    EXPECT_TRUE(played);
    // Santa's sleigh flies over the festive day, its bells ringing as it sets off.
    EXPECT_EQ(bells, c.snow > 0);
    // Day and night skies differ: the night's top is far darker.
    const double top = world["sky"]["top"][0].get<double>() + world["sky"]["top"][1].get<double>() +
                       world["sky"]["top"][2].get<double>();
    if (c.day) {
      EXPECT_GT(top, 1.5);
    } else {
      EXPECT_LT(top, 0.5);
    }
    // The festival's notice banner is offered exactly while the festival runs.
    bool banner = false;
    for (const auto& e : dump["ui"]) banner = banner || e["path"].get<std::string>().ends_with("BtnBanner");
    EXPECT_EQ(banner, std::string(c.background) == "BgChristmas2018");
    // Outside the festival the notice's scene removes itself once loaded.
    bool noticeScene = false;
    for (const auto& name : dump["scenes"]) noticeScene = noticeScene || name == "SceneEventNotice";
    EXPECT_EQ(noticeScene, std::string(c.background) == "BgChristmas2018");
  }
}

TEST(WorldAndLabels, TheNightEffectButtonSwitchesTheEffectAndSavesIt) {
  TempDir d;
  auto r = playHome(d, "2026-10-15T23:00:00",
                    std::string(kWaitForControl) + "dump " + (d / "off.json") + "\ntap-ui PostEffectButton\nframes 2\n" +
                        "dump " + (d / "on.json") + "\ntap-ui PostEffectButton\nframes 2\ndump " + (d / "again.json") + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const Json off = readJson(d / "off.json"), on = readJson(d / "on.json"), again = readJson(d / "again.json");
  // The desktop follows the system whose default is off.
  EXPECT_EQ(off["world"]["postEffect"], (Json{{"saved", false}, {"enabled", false}}));
  EXPECT_EQ(on["world"]["postEffect"], (Json{{"saved", true}, {"enabled", true}}));
  EXPECT_EQ(storedPref(on, "key_post_effect"), 1);
  EXPECT_EQ(again["world"]["postEffect"], (Json{{"saved", false}, {"enabled", false}}));
  EXPECT_EQ(storedPref(again, "key_post_effect"), 0);

  // The saved choice holds at the next start.
  auto r2 = playHome(d, "2026-10-16T23:00:00",
                     std::string(kWaitForControl) + "tap-ui PostEffectButton\nframes 2\nquit\n");
  ASSERT_EQ(r2.status, 0) << r2.err;
  auto r3 = playHome(d, "2026-10-17T23:00:00", std::string(kWaitForControl) + "dump " + (d / "next.json") + "\n");
  ASSERT_EQ(r3.status, 0) << r3.err;
  EXPECT_EQ(readJson(d / "next.json")["world"]["postEffect"], (Json{{"saved", true}, {"enabled", true}}));
}

TEST(WorldAndLabels, TheNameButtonCyclesTheFourStylesSavesEachAndRenamingShowsTheNameAsTyped) {
  TempDir d;
  std::string s = std::string(kWaitForControl) + "dump " + (d / "home.json") + "\n" +
                  "double-tap-penguin 0\nseconds 2\ndump " + (d / "focus.json") + "\n";
  for (int i = 0; i < 4; ++i)
    s += "tap-ui NameDispTypeChangeButton\nframes 2\ndump " + (d / ("type" + std::to_string(i) + ".json")) + "\n";
  // Renaming: the entry holds 6 characters in Japanese; tags in a name stay text.
  s += "tap-ui PenNameEditButton\nframes 2\nbackspace 20\ntype <size=300>Bob\nframes 2\ntap-ui ConfirmButton\nframes 2\n";
  s += "dump " + (d / "renamed.json") + "\n";
  auto r = playHome(d, "2026-07-15T12:00:00", s);
  ASSERT_EQ(r.status, 0) << r.err;

  const Json home = readJson(d / "home.json"), focus = readJson(d / "focus.json");
  // A fresh start shows only the focused penguin's label, and nobody is focused yet.
  EXPECT_EQ(home["labels"]["dispType"], 3);
  ASSERT_EQ(home["labels"]["list"].size(), 1u);
  EXPECT_FALSE(firstLabel(home)["shown"].get<bool>());
  EXPECT_TRUE(firstLabel(focus)["shown"].get<bool>());
  const std::string name = focus["penguins"][0]["name"];
  EXPECT_EQ(firstLabel(focus)["drawn"], name + "  Lv.1");

  const char* names[] = {"Hide", "ShowAll", "ShowName", "ShowFocus"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(names[i]);
    const Json dump = readJson(d / ("type" + std::to_string(i) + ".json"));
    EXPECT_EQ(dump["labels"]["dispType"], i);
    EXPECT_EQ(storedPref(dump, "key_pen_name_label_display"), i);
    EXPECT_TRUE(loggedLine(dump, std::string("カレントネームラベル表示形式:") + names[i]));
    EXPECT_EQ(firstLabel(dump)["shown"], i != 0);
    if (i == 2) {
      EXPECT_EQ(firstLabel(dump)["drawn"], name);
    } else if (i != 0) {
      EXPECT_EQ(firstLabel(dump)["drawn"], name + "  Lv.1");
    }
  }

  const Json renamed = readJson(d / "renamed.json");
  EXPECT_EQ(renamed["penguins"][0]["name"], "<size=");
  EXPECT_EQ(firstLabel(renamed)["drawn"], "<size=  Lv.1");
  EXPECT_NE(firstLabel(renamed)["text"].get<std::string>().find("<noparse><size=</noparse>"), std::string::npos);
}

TEST(WorldAndLabels, EnglishNamesHoldTenCharactersAndARenameWhosePenguinDiedRenamesNobody) {
  TempDir d;
  // The store is made by a first short run; then the language is English and the style shows all names.
  auto first = runGame({"--headless", "--frames", "1", "--data-dir", d / "data"});
  ASSERT_EQ(first.status, 0) << first.err;
  waddle::e2e::storeValues(d / "data/prefs.sqlite3", {{"key_setting_language", 2}, {"key_pen_name_label_display", 7}});
  std::string s = std::string(kWaitForControl) + "dump " + (d / "start.json") + "\n" +
                  "double-tap-penguin 0\nseconds 2\ntap-ui PenNameEditButton\nframes 2\nbackspace 20\n" +
                  "type Snowflake Sam\nframes 2\ntap-ui ConfirmButton\nframes 2\ndump " + (d / "renamed.json") + "\n" +
                  // Open the entry again, and let the penguin's life run out while it is open.
                  "tap-ui PenNameEditButton\nframes 2\nadvance-clock 40d\nseconds 8\nbackspace 20\ntype Ghosty\n" +
                  "tap-ui ConfirmButton\nframes 2\ndump " + (d / "dead.json") + "\n";
  auto r = playHome(d, "2026-07-15T12:00:00", s);
  ASSERT_EQ(r.status, 0) << r.err;

  // A stored style outside the four reads as the default.
  EXPECT_EQ(readJson(d / "start.json")["labels"]["dispType"], 3);
  const Json renamed = readJson(d / "renamed.json");
  EXPECT_EQ(renamed["penguins"][0]["name"], "Snowflake ");
  EXPECT_EQ(renamed["dialogs"]["textEdit"]["limit"], 10);

  const Json dead = readJson(d / "dead.json");
  EXPECT_TRUE(loggedLine(dead, "死んでいるので名前をつけられない"));
  for (const auto& p : dead["penguins"]) EXPECT_NE(p["name"], "Ghosty");
  EXPECT_EQ(storedPref(dead, "key_population").dump().find("Ghosty"), std::string::npos);
}

Json adultRecord(int id) {
  return waddle::e2e::penguinRecord(id, "Pen" + std::to_string(id), "timestr2026_7_10_10_0_0", "timestr2026_7_15_9_0_0");
}

bool overlapping(const Json& a, const Json& b) {
  const double ax = a[0], ay = a[1], aw = a[2], ah = a[3], bx = b[0], by = b[1], bw = b[2], bh = b[3];
  return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

TEST(WorldAndLabels, TwentyPenguinsGetTwentyLabelsThatAllShowWithoutCoveringOneAnother) {
  TempDir d;
  auto first = runGame({"--headless", "--frames", "1", "--data-dir", d / "data"});
  ASSERT_EQ(first.status, 0) << first.err;
  Json colony;
  for (int id = 0; id < 20; ++id) colony["PenguinDatas"].push_back(adultRecord(id));
  waddle::e2e::storeValues(d / "data/prefs.sqlite3",
                           {{"key_population", colony.dump()}, {"key_pen_name_label_display", 1}});
  auto r = playHome(d, "2026-07-15T12:00:00", std::string(kWaitForControl) + "dump " + (d / "all.json") + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const Json dump = readJson(d / "all.json");
  ASSERT_EQ(dump["penguins"].size(), 20u);
  // 15 labels made at start and 5 more on demand: one for each penguin, each with its own name.
  ASSERT_EQ(dump["labels"]["list"].size(), 20u);
  for (const auto& label : dump["labels"]["list"]) {
    EXPECT_TRUE(label["shown"].get<bool>());
    EXPECT_EQ(label["drawn"], "Pen" + std::to_string(label["penId"].get<int>()) + "  Lv.1");
  }
  std::vector<Json> rects;
  for (const auto& e : dump["ui"])
    if (e["path"].get<std::string>().ends_with("PenNameLabels/PenNameLabel")) rects.push_back(e["rect"]);
  ASSERT_EQ(rects.size(), 20u);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    EXPECT_GE(rects[i][0].get<double>(), -0.5) << "off the left edge";
    EXPECT_LE(rects[i][0].get<double>() + rects[i][2].get<double>(), 540.5) << "off the right edge";
    for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(overlapping(rects[i], rects[j])) << rects[i] << " " << rects[j];
  }
}

}  // namespace
