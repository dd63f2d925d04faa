// The common dialogs in the running game, opened by the script's debug-dialog and answered as a player
// would: a tap on a button by its interface name, text typed at the caret.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/e2e/Run.h"

using waddle::e2e::readJson;
using waddle::e2e::runGame;
using waddle::e2e::TempDir;
using Json = nlohmann::json;

namespace {


// Matches on the end of a log entry, so whatever stands before the line does not matter. The end
// must fit exactly: a line that stops after "ConfirmButton " is found only if an entry has nothing
// after that space.
bool logged(const Json& dump, const std::string& line) {
  for (const auto& l : dump["log"])
    if (l.get<std::string>().ends_with(line)) return true;
  return false;
}

// Takes the first element whose path ends with the given text, or nullptr if none is in the dump.
// The pointer leads into the dump itself, so the dump must be a named value that outlives it, as
// `confirm` does below.
const Json* element(const Json& dump, const std::string& pathEnd) {
  for (const auto& e : dump["ui"])
    if (e["path"].get<std::string>().ends_with(pathEnd)) return &e;
  return nullptr;
}

// A single run answers six dialogs in turn. The dumps in between catch each state while it lasts,
// and the log in the last dump holds the answers of them all, so the answers are checked together
// at the end.
TEST(Dialogs, EachDialogOpensWithTheGamesTextsAndIsAnsweredByTapAndType) {
  TempDir d;
  // The typed answers are worked out from these steps: seven characters go to an entry limited to
  // 6, so one is lost; "Pipo" less two characters is "Pi", and "ko" makes it "Piko"; the third
  // entry is confirmed with nothing typed.
  auto script = d.write("s.txt",
                        "frames 2\n"
                        "debug-dialog confirm\n"
                        "dump " + (d / "confirm.json") + "\n"
                        "tap-ui GlobalDialog/CenterButton\n"
                        "dump " + (d / "answered.json") + "\n"
                        "debug-dialog select\n"
                        "dump " + (d / "select.json") + "\n"
                        "tap-ui LeftButton\n"
                        "debug-dialog text 6\n"
                        "type ペンギンさん！\n"
                        "dump " + (d / "text.json") + "\n"
                        "tap-ui ConfirmButton\n"
                        "debug-dialog text\n"
                        "type Pipo\n"
                        "backspace 2\n"
                        "type ko\n"
                        "tap-ui GlobalTextEditDialog/ConfirmButton\n"
                        "debug-dialog text\n"
                        "tap-ui ConfirmButton\n"
                        "debug-dialog confirm\n"
                        "tap-ui CloseButton\n"
                        "dump " + (d / "end.json") + "\n");
  auto r = runGame({"--headless", "--data-dir", d / "data", "--script", script});
  ASSERT_EQ(r.status, 0) << r.err;

  Json confirm = readJson(d / "confirm.json");
  const Json& g = confirm["dialogs"]["global"];
  EXPECT_EQ(g["shown"], true);
  EXPECT_EQ(g["form"], "confirm");
  EXPECT_FALSE(g["main"].get<std::string>().empty());
  EXPECT_FALSE(g["center"].get<std::string>().empty());
  // A button the form does not have is null in the dump, not an empty text. The select form below
  // is the reverse: left and right have texts and center is null.
  EXPECT_TRUE(g["left"].is_null());
  EXPECT_TRUE(g["right"].is_null());
  EXPECT_EQ(g["close"], true);
  // What the dump says is what the screen shows, and the button can be found and pressed at its box.
  const Json* mainText = element(confirm, "GlobalDialog/Frame/MainText");
  ASSERT_NE(mainText, nullptr) << confirm["ui"];
  EXPECT_EQ((*mainText)["text"], g["main"]);
  const Json* centre = element(confirm, "GlobalDialog/Frame/CenterButton");
  ASSERT_NE(centre, nullptr);
  EXPECT_EQ((*centre)["interactable"], true);
  EXPECT_GT((*centre)["rect"][2].get<double>(), 88 * 0.72);
  // The missing button must be absent from the shown elements too, in agreement with its null text
  // above.
  EXPECT_EQ(element(confirm, "GlobalDialog/Frame/LeftButton"), nullptr);
  EXPECT_EQ(confirm["language"]["current"], "Japanese");

  Json answered = readJson(d / "answered.json");
  EXPECT_EQ(answered["dialogs"]["global"]["shown"], false);
  EXPECT_TRUE(logged(answered, "debug-dialog: CenterButton"));

  Json select = readJson(d / "select.json");
  EXPECT_EQ(select["dialogs"]["global"]["form"], "select");
  EXPECT_FALSE(select["dialogs"]["global"]["left"].get<std::string>().empty());
  EXPECT_FALSE(select["dialogs"]["global"]["right"].get<std::string>().empty());
  EXPECT_TRUE(select["dialogs"]["global"]["center"].is_null());
  EXPECT_EQ(select["dialogs"]["global"]["close"], false);

  Json text = readJson(d / "text.json");
  const Json& t = text["dialogs"]["textEdit"];
  EXPECT_EQ(t["shown"], true);
  EXPECT_EQ(t["limit"], 6);
  EXPECT_EQ(t["text"], "ペンギンさん");  // the seventh character does not go in
  EXPECT_FALSE(t["placeholder"].get<std::string>().empty());

  Json end = readJson(d / "end.json");
  // The fourth line ends in a space: it is the answer of the entry confirmed while empty, and the
  // other two confirmed texts cannot satisfy it.
  for (const char* line : {"debug-dialog: LeftButton", "debug-dialog: ConfirmButton ペンギンさん",
                           "debug-dialog: ConfirmButton Piko", "debug-dialog: ConfirmButton ", "debug-dialog: CloseButton"})
    EXPECT_TRUE(logged(end, line)) << line;
  EXPECT_EQ(end["dialogs"]["global"]["shown"], false);
  EXPECT_EQ(end["dialogs"]["textEdit"]["shown"], false);
}

// The name is matched against what is on the screen at that moment. CenterButton does exist in the
// confirm form but not under Nowhere, and LeftButton belongs to the select form, so both find
// nothing.
TEST(Dialogs, ATapOnANameThatNoneOrSeveralShownElementsAnswerStopsTheScript) {
  struct Case {
    const char* open;
    const char* tap;
    const char* says;
  };
  // The entry's own text and the confirm button's label are both called Text.
  for (const Case c : {Case{"text", "Text", "matches both"}, Case{"confirm", "Nowhere/CenterButton", "no shown interface element"},
                       Case{"confirm", "LeftButton", "no shown interface element"}}) {
    SCOPED_TRACE(c.tap);
    TempDir d;
    auto script = d.write("s.txt", std::string("frames 2\ndebug-dialog ") + c.open + "\ntap-ui " + c.tap + "\n");
    auto r = runGame({"--headless", "--data-dir", d / "data", "--script", script});
    EXPECT_EQ(r.status, 3);
    // The tap is the third line of the script, after "frames 2" and "debug-dialog", and the error
    // must point to it by file and line.
    EXPECT_NE(r.err.find("s.txt:3"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

}  // namespace
