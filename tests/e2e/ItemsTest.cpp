// Owned items through the game itself: the item box and its pages, placing furniture and carpets by
// dragging and turning them, cancelling, the next start rebuilding them, a hat that stays through growth
// and comes back when its penguin dies, and a damaged item list kept aside.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/e2e/Run.h"

using waddle::e2e::readJson;
using waddle::e2e::runGame;
using waddle::e2e::storeValues;
using waddle::e2e::TempDir;
using Json = nlohmann::json;

namespace {

constexpr const char* T0 = "2026-12-25T12:00:00";
// Loading, the title and the camera's opening move.
constexpr const char* WaitForControl = "seconds 8\n";

Json penguinRecord(int id, const std::string& born) {
  return waddle::e2e::penguinRecord(id, "Pen" + std::to_string(id), born, "timestr2026_12_25_11_0_0");
}

Json item(int no, int id, int state = 0) {
  return {{"No", no}, {"Id", id}, {"State", state}, {"px", 0.0}, {"py", 0.0}, {"pz", 0.0}, {"yRot", 0.0},
          {"penId", -1}, {"useCount", 0}};
}

// An adult (0), an egg that hatches half a minute into the run (1) and an egg laid just now (2); sixteen
// catalogue items (the last a background) and, last, a placed one whose number the catalogue does not know.
void seed(const TempDir& d) {
  auto r = runGame({"--headless", "--frames", "1", "--data-dir", d / "data"});
  ASSERT_EQ(r.status, 0) << r.err;
  Json colony;
  colony["PenguinDatas"] = {penguinRecord(0, "timestr2026_12_23_10_0_0"), penguinRecord(1, "timestr2026_12_25_8_0_30"),
                            penguinRecord(2, "timestr2026_12_25_12_0_0")};
  Json items = Json::array();
  const int nos[] = {4, 10, 2, 15, 1, 3, 5, 6, 7, 9, 11, 12, 27, 13, 14, 20};
  for (int i = 0; i < 16; ++i) items.push_back(item(nos[i], i));
  items.push_back(item(999, 16, 1));
  storeValues(d / "data/prefs.sqlite3", {{"key_population", colony.dump()},
                                         {"key_item_list", Json{{"ItemDatas", items}}.dump()},
                                         {"key_player_confirm_tutorial", 1},
                                         {"key_player_login_bonus_get_datetime", waddle::e2e::kNoLoginBonus},
                                         {"key_player_check_local_notify_permit", 1}});
}

waddle::e2e::RunResult home(const TempDir& d, const std::string& script) {
  return runGame({"--headless", "--seed", "7", "--scene", "SceneHome", "--data-dir", d / "data", "--clock", T0,
                  "--script", d.write("script.txt", script)});
}

const Json* uiNamed(const Json& dump, const std::string& end) {
  for (const auto& u : dump["ui"])
    if (u["path"].get<std::string>().ends_with(end)) return &u;
  return nullptr;
}

const Json* penguin(const Json& dump, int id) {
  for (const auto& p : dump["penguins"])
    if (p["id"] == id) return &p;
  return nullptr;
}

const Json* owned(const Json& dump, int id) {
  for (const auto& i : dump["items"])
    if (i["Id"] == id) return &i;
  return nullptr;
}

const Json* placed(const Json& dump, int id) {
  for (const auto& p : dump["placed"])
    if (p["id"] == id) return &p;
  return nullptr;
}

Json storedList(const Json& dump) {
  return Json::parse(dump["prefs"]["key_item_list"]["value"].get<std::string>())["ItemDatas"];
}

std::string num(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  return buf;
}

}  // namespace

TEST(Items, BoxPlacementHatsAndTheNextStart) {
  TempDir d;
  seed(d);
  std::filesystem::copy_file(d / "data/prefs.sqlite3", d / "seeded.sqlite3");

  // Where the new egg sits: the same data, seed and clock place it there again.
  auto probe = home(d, std::string(WaitForControl) + "dump " + (d / "probe.json") + "\n");
  ASSERT_EQ(probe.status, 0) << probe.err;
  const Json probed = readJson(d / "probe.json");
  const Json* egg = penguin(probed, 2);
  ASSERT_NE(egg, nullptr) << probed["penguins"].dump() << probe.err.substr(0, 3000);
  const double ex = (*egg)["position"][0].get<double>(), ez = (*egg)["position"][2].get<double>();
  std::filesystem::copy_file(d / "seeded.sqlite3", d / "data/prefs.sqlite3",
                             std::filesystem::copy_options::overwrite_existing);

  // 0.04 world units per window pixel: the finger's way onto the egg and back, 500 pixels in two drags
  // (20 units) and a quarter pixel more.
  const std::string toEgg = "drag 270 480 " + num(270 + ex / 0.04) + " " + num(480 + ez / 0.04) + " 0.3\n";
  const std::string fromEgg = "drag " + num(270 + ex / 0.04) + " " + num(480 + ez / 0.04) + " 270 480 0.3\n";
  auto dump = [&d](const char* name) { return "frames 6\ndump " + (d / name) + "\n"; };
  std::string s = WaitForControl;
  s += "tap-ui BoxButton\n" + dump("box1.json");
  s += "tap-ui NextButton\n" + dump("box2.json");
  s += "tap-ui Slot00\n" + dump("unknown.json");
  s += "tap-ui PrevButton\ntap-ui Slot03\n" + dump("hat0.json");
  s += "tap-ui ItemPutUI/NextButton\n" + dump("hat1.json");
  s += "tap-ui DecideButton\n" + dump("hat2.json");
  s += "tap-ui BoxButton\ntap-ui Slot00\n" + dump("f0.json");
  s += toEgg + dump("over.json") + fromEgg;
  s += "drag 20 300 270.5 300 0.3\ndrag 20 300 269.5 300 0.3\n" + dump("at20.json");
  s += "drag 20 300 20.25 300 0.1\n" + dump("at2001.json") + "drag 20.25 300 20 300 0.1\n";
  s += "tap-ui ItemPutUI/NextButton\ntap-ui ItemPutUI/NextButton\ntap-ui ItemPutUI/NextButton\n";
  s += "tap-ui ItemPutUI/NextButton\n" + dump("turned.json");
  s += "tap-ui DecideButton\n" + dump("f1.json");
  s += "tap-ui BoxButton\ntap-ui Slot01\ndrag 20 300 545 300 0.4\n" + dump("c21.json");
  s += "drag 20 300 20.5 300 0.1\n" + dump("c21b.json") + "drag 20.5 300 20 300 0.1\nframes 6\n";
  s += "tap-ui DecideButton\ntap-ui BoxButton\ntap-ui Slot02\n" + dump("cancel0.json");
  s += "tap-ui CancelButton\n" + dump("cancel1.json");
  s += "tap-ui BoxButton\ntap-ui Slot15\n" + dump("background.json");
  s += "seconds 30\n" + dump("grown.json");
  auto run = home(d, s);
  ASSERT_EQ(run.status, 0) << run.err;

  // Seventeen items: two pages, the second with one slot.
  const Json box1 = readJson(d / "box1.json");
  ASSERT_NE(uiNamed(box1, "ItemSlot/Card/PageText"), nullptr);
  EXPECT_EQ((*uiNamed(box1, "ItemSlot/Card/PageText"))["text"], "1 / 2");
  EXPECT_TRUE((*uiNamed(box1, "Card/NextButton"))["interactable"]);
  EXPECT_FALSE((*uiNamed(box1, "Card/PrevButton"))["interactable"]);
  EXPECT_NE(uiNamed(box1, "Slot15"), nullptr);
  EXPECT_EQ(uiNamed(box1, "EggTransferButton"), nullptr);
  const Json box2 = readJson(d / "box2.json");
  EXPECT_EQ((*uiNamed(box2, "PageText"))["text"], "2 / 2");
  EXPECT_NE(uiNamed(box2, "Slot00/Mark"), nullptr);
  EXPECT_EQ(uiNamed(box2, "Slot01"), nullptr);
  // The unknown placed item goes back to the box though nothing of it stands in the world; the box stays.
  const Json unknown = readJson(d / "unknown.json");
  EXPECT_EQ((*owned(unknown, 16))["State"], 0);
  EXPECT_EQ(uiNamed(unknown, "Slot00/Mark"), nullptr);
  EXPECT_NE(uiNamed(unknown, "ItemSlot/BackButton"), nullptr);

  // A hat: the first hatless penguin, next to the second, decided at once.
  const Json hat0 = readJson(d / "hat0.json");
  EXPECT_EQ(hat0["placement"]["mode"], "Hat");
  EXPECT_EQ(hat0["placement"]["penId"], 0);
  EXPECT_TRUE(hat0["placement"]["decideInteractable"]);
  EXPECT_EQ(readJson(d / "hat1.json")["placement"]["penId"], 1);
  const Json hat2 = readJson(d / "hat2.json");
  EXPECT_TRUE((*penguin(hat2, 1))["hat"]);
  EXPECT_FALSE((*penguin(hat2, 0))["hat"]);
  EXPECT_EQ((*owned(hat2, 3))["State"], 1);
  EXPECT_EQ((*owned(hat2, 3))["penId"], 1);
  EXPECT_NE(uiNamed(hat2, "HomeUI/Footer/BoxButton"), nullptr);

  // Furniture: the first check at once, refused over the egg, allowed at 20.0, refused at 20.01.
  const Json f0 = readJson(d / "f0.json");
  EXPECT_EQ(f0["placement"]["mode"], "Furniture");
  EXPECT_EQ(f0["placement"]["decideInteractable"], f0["placement"]["allowed"]);
  const Json over = readJson(d / "over.json");
  EXPECT_FALSE(over["placement"]["allowed"]);
  EXPECT_FALSE(over["placement"]["decideInteractable"]);
  const Json at20 = readJson(d / "at20.json");
  EXPECT_EQ(at20["placement"]["position"], Json::array({20.0, 0.0, 0.0}));
  EXPECT_TRUE(at20["placement"]["allowed"]);
  EXPECT_TRUE(at20["placement"]["decideInteractable"]);
  const Json at2001 = readJson(d / "at2001.json");
  EXPECT_NEAR(at2001["placement"]["position"][0].get<double>(), 20.01, 1e-4);
  EXPECT_FALSE(at2001["placement"]["allowed"]);
  EXPECT_FALSE(at2001["placement"]["decideInteractable"]);
  EXPECT_EQ(readJson(d / "turned.json")["placement"]["yRot"], 300.0);
  const Json f1 = readJson(d / "f1.json");
  ASSERT_NE(placed(f1, 0), nullptr);
  EXPECT_EQ((*placed(f1, 0))["state"], "Fixed");
  EXPECT_EQ((*placed(f1, 0))["yRot"], 300.0);
  const Json savedBench = storedList(f1)[0];
  EXPECT_EQ(savedBench["State"], 1);
  EXPECT_EQ(savedBench["px"], 20.0);
  EXPECT_EQ(savedBench["yRot"], 300.0);

  // A carpet may go one unit further.
  EXPECT_TRUE(readJson(d / "c21.json")["placement"]["allowed"]);
  EXPECT_FALSE(readJson(d / "c21b.json")["placement"]["allowed"]);

  // Cancelled: back in the box, nothing in the world, the home screen back.
  EXPECT_EQ(readJson(d / "cancel0.json")["placement"]["mode"], "Furniture");
  const Json cancel1 = readJson(d / "cancel1.json");
  EXPECT_EQ(cancel1["placement"]["mode"], "None");
  EXPECT_EQ(placed(cancel1, 2), nullptr);
  EXPECT_EQ(storedList(cancel1)[2]["State"], 0);
  EXPECT_NE(uiNamed(cancel1, "HomeUI/Footer/BoxButton"), nullptr);

  // A background has nothing to place: the home screen is back at once.
  const Json background = readJson(d / "background.json");
  EXPECT_EQ(background["placement"]["mode"], "None");
  EXPECT_NE(uiNamed(background, "HomeUI/Footer/BoxButton"), nullptr);
  EXPECT_EQ(uiNamed(background, "ItemSlot/BackButton"), nullptr);

  // The egg hatched and kept its hat; the unknown item is still in the store.
  const Json grown = readJson(d / "grown.json");
  EXPECT_EQ((*penguin(grown, 1))["form"], "Penguin02");
  EXPECT_TRUE((*penguin(grown, 1))["hat"]);
  EXPECT_EQ(storedList(grown).size(), 17u);
  EXPECT_EQ(storedList(grown)[16]["No"], 999);

  // The next start: everything where it was; then the hat's penguin dies of old age and the hat is back.
  auto next = home(d, std::string(WaitForControl) + "dump " + (d / "restart.json") +
                          "\nadvance-clock 25d\nseconds 8\ndump " + (d / "dead.json") + "\n");
  ASSERT_EQ(next.status, 0) << next.err;
  const Json restart = readJson(d / "restart.json");
  ASSERT_NE(placed(restart, 0), nullptr);
  EXPECT_EQ((*placed(restart, 0))["position"], Json::array({20.0, 0.0, 0.0}));
  EXPECT_EQ((*placed(restart, 0))["yRot"], 300.0);
  EXPECT_EQ((*placed(restart, 0))["state"], "None");
  ASSERT_NE(placed(restart, 1), nullptr);
  EXPECT_EQ((*placed(restart, 1))["kind"], "Carpet");
  EXPECT_EQ((*placed(restart, 1))["position"], Json::array({21.0, 0.0, 0.0}));
  ASSERT_NE(penguin(restart, 1), nullptr);
  EXPECT_TRUE((*penguin(restart, 1))["hat"]);
  const Json dead = readJson(d / "dead.json");
  EXPECT_EQ(penguin(dead, 1), nullptr);
  EXPECT_EQ((*owned(dead, 3))["State"], 0);
  EXPECT_EQ((*owned(dead, 3))["penId"], -1);
  for (const auto& p : Json::parse(dead["prefs"]["key_population"]["value"].get<std::string>())["PenguinDatas"])
    EXPECT_EQ(p["ItemId"], -1);
}

TEST(Items, ADamagedItemListIsKeptAsideByteForByte) {
  TempDir d;
  auto r = runGame({"--headless", "--frames", "1", "--data-dir", d / "data"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string broken = "{\"ItemDatas\":[{\"No\":4,\"Id\":0,\"State\":1,\"px\":3.5";
  storeValues(d / "data/prefs.sqlite3", {{"key_item_list", broken}, {"key_player_confirm_tutorial", 1}});
  auto run = runGame({"--headless", "--scene", "SceneHome", "--data-dir", d / "data", "--clock", T0, "--frames",
                      "300", "--dump", d / "dump.json"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::string kept;
  for (const auto& e : std::filesystem::directory_iterator(d / "data")) {
    const std::string name = e.path().filename().string();
    if (!name.starts_with("key_item_list.broken-")) continue;
    std::ifstream f(e.path(), std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    kept = ss.str();
  }
  EXPECT_EQ(kept, broken);
  const Json dump = readJson(d / "dump.json");
  EXPECT_TRUE(dump["items"].empty());
  bool said = false;
  for (const auto& l : dump["log"]) said = said || l.get<std::string>().find("key_item_list") != std::string::npos;
  EXPECT_TRUE(said);
}
