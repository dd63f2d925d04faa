// The button that recommends another of our apps, as the player meets it: only after more than five
// logins, three days apart per app, the dialog and the store page, and the saved record when it is damaged
// or when the clock has been set back. Also the home's camera picture service as the dump shows it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/Run.h"

using waddle::e2e::readJson;
using waddle::e2e::runGame;
using waddle::e2e::TempDir;
using Json = nlohmann::json;

namespace {

constexpr const char* kPromoClock = "2026-12-25T12:00:00";
// Must be changed together with the clock text above, because recorded times are checked against
// it to within a minute.
constexpr std::int64_t kPromoUnix = 1798200000;  // kPromoClock in UTC, as a Unix time
constexpr std::int64_t kDay = 24 * 60 * 60;
// The same key is used to plant a record and to read it back from the dump.
constexpr const char* kStoreKey = "key_player_check_morvel_app";
// The notice comes 16.7 s after the home's handlers are attached: not yet at 16 s, shown at 18.5 s.
constexpr int kBeforeNoticeFrames = 960;
// Added to the 960 frames before, this makes 1110 frames, or 18.5 seconds at sixty frames a
// second, so the notice falls between the two dumps.
constexpr int kAfterNoticeFrames = 150;

// A data dir whose store holds the values (made first by a one-frame run), for a returning player who
// has seen the tutorial and answered the notification question.
void prepareStore(const TempDir& d, int logins, const std::string& savedList) {
  // The first run makes the store, and the values are written over it afterwards. In the other
  // order there would be no database to write to.
  auto r = runGame({"--headless", "--frames", "1", "--data-dir", d / "data"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::pair<std::string, Json>> values = {{"key_player_login_count", logins},
                                                      {"key_player_confirm_tutorial", 1},
                                                      {"key_player_check_local_notify_permit", 1},
                                                      {"key_player_login_bonus_get_datetime", waddle::e2e::kNoLoginBonus}};
  // An empty text leaves the key as the first run left it, which stands for a player who was never
  // urged, and not for a damaged record.
  if (!savedList.empty()) values.emplace_back(kStoreKey, savedList);
  waddle::e2e::storeValues(d / "data/prefs.sqlite3", values);
}

// Plays a script in the home scene. The environment entries are for a run that needs other assets.
// A failed run ends this helper but not the test, which then goes on to its dumps.
void playHome(const TempDir& d, const std::string& clock, const std::string& script,
              const std::vector<std::string>& env = {}) {
  auto file = d.write("script.txt", script);
  auto r = runGame({"--headless", "--scene", "SceneHome", "--data-dir", d / "data", "--clock", clock, "--script", file},
                   env);
  ASSERT_EQ(r.status, 0) << r.err;
}

// Gives the four apps one common time, so that none is due before another and the choice rests on
// the order alone.
std::string urgedAll(std::int64_t at) {
  Json list = Json::array();
  for (int no = 0; no < 4; ++no) list.push_back({{"AppNo", no}, {"UrgeTime", at}});
  return Json{{"MorvelAppsUrgeInfoArray", list}}.dump();
}

// Reads the list the running game holds, while savedList reads the stored one. An app that is not
// listed gives -1, since 0 already means never urged.
std::int64_t urgeTimeOf(const Json& dump, int app) {
  for (const auto& e : dump["crossPromo"]["list"])
    if (e["AppNo"] == app) return e["UrgeTime"].get<std::int64_t>();
  return -1;
}
// A null entry is handed back as null JSON, because there is no text to parse.
Json savedList(const Json& dump) {
  const auto& pref = dump["prefs"][kStoreKey];
  return pref.is_null() ? Json() : Json::parse(pref["value"].get<std::string>());
}
// The text must open the line, so "open URL" is not found in a message that merely mentions it
// further on.
bool hasLine(const Json& dump, const std::string& start) {
  for (const auto& l : dump["log"])
    if (l.get<std::string>().starts_with(start)) return true;
  return false;
}
// The slash in front makes the whole last part of the path count, so a longer name with the same
// ending does not match.
bool shownElement(const Json& dump, const std::string& name) {
  for (const auto& e : dump["ui"])
    if (e["path"].get<std::string>().ends_with("/" + name)) return true;
  return false;
}

TEST(CrossPromo, TheNoticeComesAfterMoreThanFiveLoginsAndItsConfirmOpensTheStorePage) {
  // Five and six are the two sides of the limit: with five logins the notice must stay away, with
  // six it must come.
  for (int logins : {5, 6}) {
    SCOPED_TRACE(logins);
    TempDir d;
    prepareStore(d, logins, "");
    const bool due = logins > 5;
    std::string script = "frames " + std::to_string(kBeforeNoticeFrames) + "\ndump " + (d / "early.json") +
                         "\nframes " + std::to_string(kAfterNoticeFrames) + "\ndump " + (d / "due.json") + "\n";
    // Without the notice there is no button to tap, so the script ends early and the later dumps
    // are not written.
    if (due)
      script += "tap-ui AppNoticeButton\nframes 20\ndump " + (d / "dialog.json") +
                "\ntap-ui GlobalDialog/RightButton\nframes 20\ndump " + (d / "after.json") + "\n";
    playHome(d, kPromoClock, script);

    Json early = readJson(d / "early.json");
    EXPECT_FALSE(early["crossPromo"]["shown"].get<bool>());
    // The list is filled with all four apps at the start, even though nothing was saved.
    EXPECT_EQ(early["crossPromo"]["list"].size(), 4u);
    Json shown = readJson(d / "due.json");
    EXPECT_EQ(shown["home"]["state"], "normal");
    EXPECT_EQ(shown["crossPromo"]["shown"].get<bool>(), due);
    EXPECT_EQ(shownElement(shown, "AppNoticeButton"), due);
    // Never urged: the app first by priority.
    EXPECT_EQ(shown["crossPromo"]["appNo"], due ? 1 : -1);
    if (!due) continue;

    Json dialog = readJson(d / "dialog.json");
    const auto& box = dialog["dialogs"]["global"];
    EXPECT_TRUE(box["shown"].get<bool>());
    EXPECT_EQ(box["form"], "select");
    EXPECT_NE(box["main"].get<std::string>().find("くもあみ牧場"), std::string::npos) << box["main"];
    EXPECT_EQ(box["right"], "見てみる");
    EXPECT_EQ(box["left"], "また今度");
    // The time is recorded with the answer and not when the dialog opens, so a player who leaves
    // it open has not been counted as asked.
    EXPECT_EQ(urgeTimeOf(dialog, 1), 0) << "nothing recorded before an answer";

    Json after = readJson(d / "after.json");
    EXPECT_FALSE(after["crossPromo"]["shown"].get<bool>());
    EXPECT_FALSE(shownElement(after, "AppNoticeButton"));
    EXPECT_TRUE(hasLine(after,
                        "open URL (not opened in this run): "
                        "https://play.google.com/store/apps/details?id=games.waddlestudio.cloudknitmeadow"));
    // The confirm is tapped after 1130 frames, about 19 seconds into the run, so the recorded time
    // lies a little above the start and well inside the minute allowed.
    const auto urged = urgeTimeOf(after, 1);
    EXPECT_GE(urged, kPromoUnix);
    EXPECT_LE(urged, kPromoUnix + 60);
    // The whole record is compared: only the app that was offered gets a time, the other three
    // stay at 0.
    EXPECT_EQ(savedList(after), (Json{{"MorvelAppsUrgeInfoArray",
                                       {{{"AppNo", 0}, {"UrgeTime", 0}},
                                        {{"AppNo", 1}, {"UrgeTime", urged}},
                                        {{"AppNo", 2}, {"UrgeTime", 0}},
                                        {{"AppNo", 3}, {"UrgeTime", 0}}}}}));
  }
}

TEST(CrossPromo, AnAppIsUrgedAgainOnlyMoreThanThreeDaysLaterAndNotNowRecordsWithoutTheStore) {
  struct Case {
    const char* what;
    std::int64_t ago;
    // The last two cases are one second apart, so the age of the record has to be judged in the
    // first second of the run. Judged when the notice appears, 16.7 seconds later, a record of
    // exactly three days would already be past the limit.
    bool shown;
  } cases[] = {{"two days ago", 2 * kDay, false}, {"three days ago", 3 * kDay, false},
               {"three days and a second ago", 3 * kDay + 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    prepareStore(d, 6, urgedAll(kPromoUnix - c.ago));
    std::string script = "frames " + std::to_string(kBeforeNoticeFrames + kAfterNoticeFrames) + "\ndump " +
                         (d / "due.json") + "\n";
    if (c.shown)
      script += "tap-ui AppNoticeButton\nframes 20\ntap-ui GlobalDialog/LeftButton\nframes 20\ndump " +
                (d / "after.json") + "\n";
    playHome(d, kPromoClock, script);
    Json due = readJson(d / "due.json");
    EXPECT_EQ(due["crossPromo"]["shown"].get<bool>(), c.shown);
    // All four apps carry the same time, so looking at app 0 is enough to see that the waiting run
    // recorded nothing.
    if (!c.shown) {
      EXPECT_EQ(urgeTimeOf(due, 0), kPromoUnix - c.ago) << "nothing recorded";
      continue;
    }
    // All urged at once: the first of them.
    EXPECT_EQ(due["crossPromo"]["appNo"], 0);
    // Equal times put app 0 first, unlike the fresh list above, where app 1 leads by priority.
    Json after = readJson(d / "after.json");
    EXPECT_FALSE(after["crossPromo"]["shown"].get<bool>());
    EXPECT_GE(urgeTimeOf(after, 0), kPromoUnix);
    // Only the app in the dialog starts a new interval; the others keep their old time and stay
    // due.
    EXPECT_EQ(urgeTimeOf(after, 1), kPromoUnix - c.ago);
    EXPECT_EQ(savedList(after)["MorvelAppsUrgeInfoArray"][0]["UrgeTime"], urgeTimeOf(after, 0));
    EXPECT_FALSE(hasLine(after, "open URL")) << "not now opens nothing";
  }
}

TEST(CrossPromo, ADamagedRecordStartsNormallyAndAClockSetBackDoesNotUrgeAgainAtOnce) {
  {
    SCOPED_TRACE("damaged");
    TempDir d;
    // The text breaks off inside the second object, so no part of it can be parsed as a record.
    prepareStore(d, 6, "{\"MorvelAppsUrgeInfoArray\":[{\"AppNo\":1,");
    playHome(d, kPromoClock,
             "frames " + std::to_string(kBeforeNoticeFrames + kAfterNoticeFrames) + "\ndump " + (d / "due.json") +
                 "\ntap-ui AppNoticeButton\nframes 20\ntap-ui GlobalDialog/LeftButton\nframes 20\ndump " +
                 (d / "after.json") + "\n");
    Json due = readJson(d / "due.json");
    EXPECT_EQ(due["home"]["state"], "normal");
    // The home must finish loading in spite of the damage, and the record then counts as never
    // urged, which makes a notice due at once.
    EXPECT_TRUE(due["home"]["loadDone"].get<bool>());
    EXPECT_TRUE(hasLine(due, "アプリのおすすめ記録が壊れているので空の記録から始めます："));
    EXPECT_TRUE(due["crossPromo"]["shown"].get<bool>()) << "read as a fresh list";
    // The answer writes a sound record over the damaged one.
    Json after = readJson(d / "after.json");
    EXPECT_EQ(savedList(after)["MorvelAppsUrgeInfoArray"].size(), 4u);
  }
  {
    SCOPED_TRACE("clock set back");
    TempDir d;
    // The record lies one day ahead of the clock. If it were kept, the app would stay silent for
    // four days: one until the clock catches up and three more.
    prepareStore(d, 6, urgedAll(kPromoUnix + kDay));
    playHome(d, kPromoClock,
             "frames " + std::to_string(kBeforeNoticeFrames + kAfterNoticeFrames) + "\ndump " + (d / "back.json") + "\n");
    Json back = readJson(d / "back.json");
    EXPECT_FALSE(back["crossPromo"]["shown"].get<bool>());
    EXPECT_TRUE(hasLine(back, "おすすめした時刻が未来なので"));
    // The interval of that app counts from now on.
    const auto restarted = urgeTimeOf(back, 0);
    EXPECT_GE(restarted, kPromoUnix);
    EXPECT_LE(restarted, kPromoUnix + 60);
    EXPECT_EQ(savedList(back)["MorvelAppsUrgeInfoArray"][0]["UrgeTime"], restarted);

    // Three days and a little later that app is due again.
    playHome(d, "2026-12-28T12:01:00",
             "frames " + std::to_string(kBeforeNoticeFrames + kAfterNoticeFrames) + "\ndump " + (d / "later.json") + "\n");
    // The second start is three days and 60 seconds after the first. The corrected time is less
    // than a minute after the first start, so more than three days have passed. It uses the same
    // data dir, because the corrected time has to come from the store.
    Json later = readJson(d / "later.json");
    EXPECT_TRUE(later["crossPromo"]["shown"].get<bool>());
    EXPECT_EQ(later["crossPromo"]["appNo"], 0);
  }
}

// A store identifier that could carry more than a name into the address is refused: the dialog still asks,
// the answer is recorded, and nothing is opened.
TEST(CrossPromo, AStoreIdentifierOutsideLettersDigitsAndDotsOpensNothing) {
  TempDir d;
  const std::filesystem::path assets = d.path() / "assets";
  // The assets are copied so that the settings file can be replaced without touching the source
  // tree. The recursive option is needed to bring the subdirectories along.
  std::filesystem::copy(WADDLE_SOURCE_ASSETS, assets, std::filesystem::copy_options::recursive);
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the game reads it. The ampersand in the identifier would add a second parameter to the
  // page address.
  std::ofstream(assets / "Settings/MorvelAppStore.yaml")
      << "AppStoreURL: \"https://apps.apple.com/app/id{0}\"\n"
         "GooglePlayURL: \"https://play.google.com/store/apps/details?id={0}\"\n"
         "apps:\n  - {no: 1, appStoreID: 12, bundleID: \"games.waddlestudio.cloudknitmeadow&referrer=x\"}\n";
  prepareStore(d, 6, "");
  playHome(d, kPromoClock,
           "frames " + std::to_string(kBeforeNoticeFrames + kAfterNoticeFrames) +
               "\ntap-ui AppNoticeButton\nframes 20\ntap-ui GlobalDialog/RightButton\nframes 20\ndump " +
               (d / "after.json") + "\n",
           {"WADDLE_ASSETS=" + assets.string()});
  Json after = readJson(d / "after.json");
  EXPECT_EQ(after["crossPromo"]["appNo"], 1);
  EXPECT_FALSE(hasLine(after, "open URL"));
  EXPECT_TRUE(hasLine(after, "ストアIDが正しくないのでストアページを開きません：アプリ1"));
  // The answer counts although no page was opened; otherwise the same dialog would be due again at
  // the next start.
  EXPECT_GE(urgeTimeOf(after, 1), kPromoUnix);
  EXPECT_FALSE(after["crossPromo"]["shown"].get<bool>());
}

// Headless there are no pixels, but the home's picture service is set up for the window's size.
TEST(CrossPromo, TheHomesPictureSquareIsNineTenthsOfTheWindowWidthInTheDataDir) {
  // The rectangle is left, top, width and height. For 540x960 the side is 0.9 * 540 = 486, the
  // left edge (540 - 486) / 2 = 27 and the top (960 - 486) / 2 = 237, so the square is centred.
  struct Case {
    const char* window;
    Json rect;
  } cases[] = {{"540x960", {27, 237, 486, 486}}, {"1080x1920", {54, 474, 972, 972}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    TempDir d;
    auto r = runGame({"--headless", "--scene", "SceneHome", "--window", c.window, "--frames", "30", "--dump", "-",
                      "--data-dir", d / "data", "--clock", kPromoClock});
    ASSERT_EQ(r.status, 0) << r.err;
    Json shot = Json::parse(r.out)["screenshot"];
    EXPECT_EQ(shot["path"], d / "data/ssdevice.png");
    EXPECT_EQ(shot["rect"], c.rect);
    // Setting the service up must not take a picture by itself, so nothing is being saved and the
    // count is still 0.
    EXPECT_EQ(shot["saving"], false);
    EXPECT_EQ(shot["captures"], 0);
  }
}

}  // namespace
