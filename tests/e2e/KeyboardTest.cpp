// The desktop's keys do what their buttons do: the home's shortcuts, Enter and Esc on the topmost dialog,
// and F11. Keys go through the same path as the keyboard (the script's `key`).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/e2e/Run.h"

using waddle::e2e::readJson;
using waddle::e2e::runGame;
using waddle::e2e::TempDir;
using Json = nlohmann::json;

namespace {

// Matches a part of a line, so whatever else the line holds does not matter. The log covers the
// run up to the dump, which means a line stays findable in each later dump of the same script.
bool loggedLine(const Json& dump, const std::string& part) {
  for (const auto& l : dump["log"])
    if (l.get<std::string>().find(part) != std::string::npos) return true;
  return false;
}

// Returns void because a failing ASSERT_EQ leaves by a bare return. That return ends play itself,
// and the calling test runs on to its dumps.
void play(const TempDir& d, const std::string& clock, const std::string& script) {
  auto file = d.write("script.txt", script);
  waddle::e2e::knowsTheGame(d / "data");
  auto r = runGame({"--headless", "--scene", "SceneHome", "--data-dir", d / "data", "--clock", clock, "--script", file});
  ASSERT_EQ(r.status, 0) << r.err;
}

// Both runs share one data dir, so the second finds the colony the first one stored. Its script is
// a single chain in which each dump is the baseline for a later one: the penguin has to be zoomed
// before C and Z are pressed, and the meal count after Z is what the typing check compares with.
TEST(Keyboard, HomeShortcutsPressTheirButtonsAndKeysTypedIntoAFieldAreNotShortcuts) {
  TempDir d;
  play(d, "2026-03-10T10:00:00", "frames 300\n");
  // Two hours later there are droppings to wash.
  play(d, "2026-03-10T12:00:00",
       "frames 420\ndump " + (d / "before.json") +
           "\nkey M\nframes 2\ndump " + (d / "meal.json") +
           "\nkey W\nseconds 3\ndump " + (d / "washed.json") +
           "\ndouble-tap-penguin 0\nseconds 3\ndump " + (d / "zoomed.json") +
           "\nkey C\nframes 5\ndump " + (d / "camera.json") +
           "\nkey Z\nseconds 3\ndump " + (d / "back.json") +
           "\nkey S\nframes 5\ndump " + (d / "shop.json") + "\nkey Escape\nframes 5\ndump " + (d / "shopped.json") +
           "\ndebug-dialog text\nkey M\nkey Enter\nframes 2\ndump " + (d / "typing.json") +
           "\nkey Enter\nframes 2\nkey F11\nframes 1\nkey F11\nframes 1\ndump " + (d / "end.json") + "\n");
  Json before = readJson(d / "before.json");
  ASSERT_EQ(before["home"]["state"], "normal");
  // Without droppings beforehand, the zero expected after W would prove nothing.
  ASSERT_GT(before["counts"]["droppings"].get<int>(), 0);

  Json meal = readJson(d / "meal.json");
  // Compared with the count before the key, since the colony may already have meals out after the
  // first run.
  EXPECT_EQ(meal["counts"]["meals"].get<int>(), before["counts"]["meals"].get<int>() + 1);
  Json washed = readJson(d / "washed.json");
  EXPECT_EQ(washed["counts"]["droppings"], 0);

  Json zoomed = readJson(d / "zoomed.json");
  ASSERT_EQ(zoomed["camera"]["zoomed"], true);
  // C presses the camera button: a headless run has no pixels, so the capture says so and takes no picture.
  Json camera = readJson(d / "camera.json");
  EXPECT_TRUE(loggedLine(camera, "スクリーンショットを撮れません")) << camera["log"];
  // This dump was taken before C was pressed, so the missing line here ties the message to the
  // key.
  EXPECT_FALSE(loggedLine(zoomed, "スクリーンショットを撮れません"));
  Json back = readJson(d / "back.json");
  EXPECT_EQ(back["camera"]["zoomed"], false);
  EXPECT_EQ(back["camera"]["focus"], -1);

  // S opens the shop and Esc is its back button.
  EXPECT_EQ(readJson(d / "shop.json")["shop"]["shown"], true);
  Json shopped = readJson(d / "shopped.json");
  EXPECT_EQ(shopped["shop"]["shown"], false);
  EXPECT_EQ(shopped["home"]["state"], "normal");

  // M typed while the text field has the keyboard adds no meal; the Enter that ends typing is the
  // field's, and the next one confirms the dialog.
  Json typing = readJson(d / "typing.json");
  // One M was pressed between these two dumps. On the home screen the same key raised the count by
  // one.
  EXPECT_EQ(typing["counts"]["meals"], back["counts"]["meals"]);
  EXPECT_EQ(typing["dialogs"]["textEdit"]["shown"], true);
  Json end = readJson(d / "end.json");
  EXPECT_EQ(end["dialogs"]["textEdit"]["shown"], false);
  // A closed dialog alone could also have been cancelled; this line shows that Enter pressed the
  // confirm button.
  EXPECT_TRUE(loggedLine(end, "debug-dialog: ConfirmButton"));
  EXPECT_TRUE(loggedLine(end, "full screen on"));
  EXPECT_TRUE(loggedLine(end, "full screen off"));
}

// The slash keeps a root from matching a longer name that begins with it. An element at the root
// path itself does not count, so something below it must be listed.
bool shownUnder(const Json& dump, const std::string& root) {
  for (const auto& e : dump["ui"])
    if (e["path"].get<std::string>().starts_with(root + "/")) return true;
  return false;
}

// A fresh start owns nothing and its box button cannot be pressed, so one item in State 0, in the
// box and not placed, goes into the store before the game starts.
TEST(Keyboard, BOpensTheItemBoxWhenThereIsSomethingInItAndEscapeTakesItBack) {
  TempDir d;
  waddle::e2e::knowsTheGame(d / "data");
  const Json item = {{"No", 2}, {"Id", 0}, {"State", 0}, {"px", 0.0}, {"py", 0.0}, {"pz", 0.0}, {"yRot", 0.0},
                     {"penId", -1}, {"useCount", 0}};
  // The store keeps the list as JSON text, hence the dump; the braces around item make it an array
  // of one.
  waddle::e2e::storeValues(d / "data/prefs.sqlite3", {{"key_item_list", Json{{"ItemDatas", {item}}}.dump()}});
  play(d, "2026-03-10T10:00:00",
       "frames 420\nkey B\nframes 5\ndump " + (d / "box.json") + "\nkey Escape\nframes 5\ndump " + (d / "closed.json") +
           "\n");
  EXPECT_TRUE(shownUnder(readJson(d / "box.json"), "ItemSlot"));
  Json closed = readJson(d / "closed.json");
  EXPECT_FALSE(shownUnder(closed, "ItemSlot"));
  EXPECT_TRUE(shownUnder(closed, "HomeCanvas"));
}

// Runs without play, as the dialogs need no home scene. Two frames after each key let one dialog
// finish before the next is opened, so the answers are logged in script order.
TEST(Keyboard, EnterConfirmsAndEscapeClosesTheTopDialogOrDoesNothing) {
  TempDir d;
  auto script = d.write("s.txt",
                        "frames 2\n"
                        "debug-dialog confirm\nkey Enter\nframes 2\n"
                        "debug-dialog confirm\nkey Escape\nframes 2\n"
                        "debug-dialog select\nkey Enter\nframes 2\n"
                        "debug-dialog select\nkey Escape\nframes 2\n"
                        "dump " + (d / "answered.json") + "\n"
                        "key Escape\nkey Enter\nframes 2\n"
                        "dump " + (d / "nothing.json") + "\n");
  auto r = runGame({"--headless", "--data-dir", d / "data", "--script", script});
  ASSERT_EQ(r.status, 0) << r.err;
  Json j = readJson(d / "answered.json");
  std::vector<std::string> answers;
  for (const auto& l : j["log"]) {
    const std::string line = l;
    // Cuts off whatever the log puts before the marker, leaving for example "debug-dialog:
    // CloseButton". The check comes first because substr throws when given npos.
    if (line.find("debug-dialog: ") != std::string::npos) answers.push_back(line.substr(line.find("debug-dialog: ")));
  }
  EXPECT_EQ(answers, (std::vector<std::string>{"debug-dialog: CenterButton", "debug-dialog: CloseButton",
                                               "debug-dialog: RightButton", "debug-dialog: LeftButton"}));
  EXPECT_EQ(j["dialogs"]["global"]["shown"], false);
  // No dialog open: the keys press nothing.
  Json n = readJson(d / "nothing.json");
  int count = 0;
  // The comparison adds 1 for a match and 0 otherwise. The four earlier answers are still in this
  // log, so a fifth would mean that a key had pressed something.
  for (const auto& l : n["log"]) count += l.get<std::string>().find("debug-dialog: ") != std::string::npos;
  EXPECT_EQ(count, 4);
}

}  // namespace
