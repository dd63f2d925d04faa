// Faults at the game's boundaries, through the binary: moments beyond what the clock and the game's Unix
// seconds hold, script durations that never end or fill the memory, store files that SQLite would open
// wrongly, the data dir's lock, and the exit statuses of what cannot be used.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <thread>

#include "tests/e2e/Run.h"

using waddle::e2e::runGame;
using waddle::e2e::TempDir;
using Json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Lies well inside the clock's range. Its year matters: the advance-clock test accepts only saved
// moments beginning with timestr2026_ or timestr2105_, so moving this to another year means
// changing that check too.
constexpr const char* T0 = "2026-03-10T10:00:00";
// The tail of the refusal for both --clock and the script's clock command. The advance-clock test
// spells the same two limits out in its own message, so a changed range has to be changed there as
// well.
const std::string kRange = "lies outside the clock's range 1970-01-02T00:00:00 to 2105-12-31T23:59:59";
// A run that fails to stop must not hold the suite up for long.
constexpr int kShortTimeout = 30;

// Binary mode keeps every byte, which the store comparisons need. A file that cannot be opened
// gives an empty string.
std::string readBytes(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The stream is a temporary, so it is flushed and closed at the end of the statement, before the
// caller can start a game on the file.
void writeBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Parsing throws on empty text, so a dump the game did not write ends the test here instead of
// passing as an empty object.
Json readJson(const fs::path& p) { return Json::parse(readBytes(p)); }

bool logged(const Json& dump, const std::string& part) {
  for (auto& l : dump["log"])
    if (l.get<std::string>().find(part) != std::string::npos) return true;
  return false;
}

// Sorted because a directory is listed in no fixed order, and the lists taken before and after a
// run are compared as they stand.
std::vector<std::string> filesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Every key and value of a store file as text, read as another program would; empty if it is not whole.
std::map<std::string, std::string> storeRows(const fs::path& file) {
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  // Without the create flag a missing file stays missing: the open fails and the map stays empty.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    // A whole database answers with the single row "ok". The order of the conditions matters:
    // stepping needs a prepared statement, and reading the column needs a row.
    bool whole = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s, nullptr) == SQLITE_OK &&
                 sqlite3_step(s) == SQLITE_ROW &&
                 std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) == "ok";
    sqlite3_finalize(s);
    // The cast lets callers compare plain strings whatever kind was stored: an integer 500 comes
    // back as "500".
    if (whole && sqlite3_prepare_v2(db, "SELECT key, CAST(value AS TEXT) FROM prefs", -1, &s, nullptr) == SQLITE_OK) {
      while (sqlite3_step(s) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
      sqlite3_finalize(s);
    }
  }
  // SQLite usually hands out a handle even when the open fails, so the close stands outside the
  // check. Closing null does nothing.
  sqlite3_close(db);
  return rows;
}

// Creates the file if it is missing, but not its directory. Statements separated by semicolons run
// in order up to the first that fails. The ASSERT only leaves this helper, so a caller carries on
// after a failed open.
void runSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

// The store of a short first run of the empty start scene.
fs::path firstStore(const TempDir& d) {
  // EXPECT and not ASSERT, since a fatal check cannot be used in a function that returns a value.
  // The path comes back even if the run failed.
  auto r = runGame({"--headless", "--frames", "1", "--data-dir", d / "data", "--clock", T0});
  EXPECT_EQ(r.status, 0) << r.err;
  return d.path() / "data" / "prefs.sqlite3";
}

// A saved penguin record in the colony's format.
Json record(int id, const std::string& born) {
  // Only the id and the birth moment vary. The fields of a stored moment are not padded with
  // zeros, and the fixed one here is an hour before T0.
  return waddle::e2e::penguinRecord(id, "Pipo", born, "timestr2026_3_10_9_0_0");
}

TEST(BoundaryFaults, ClockMomentsOutsideTheRangeAreRefused) {
  TempDir d;
  struct Case {
    bool script;  // the script's clock command, else --clock
    const char* moment;
  };
  // Signed 64-bit nanoseconds around 1970 reach from 1677-09-21T00:12:43 to April 2262, so the
  // 1677 moment just fits them while 2263 overflows. 1970-01-01T23:59:59 and 2106-01-01T00:00:00
  // each miss the range by one second.
  for (const Case& c :
       {Case{false, "2263-01-01T00:00:00"}, Case{false, "1677-09-21T00:12:44"}, Case{false, "1970-01-01T23:59:59"},
        Case{false, "2106-01-01T00:00:00"}, Case{false, "9999-12-31T23:59:59"}, Case{true, "2263-01-01T00:00:00"},
        Case{true, "0001-01-01T00:00:00"}, Case{true, "2106-01-01T00:00:00"}}) {
    SCOPED_TRACE(c.moment);
    std::vector<std::string> args = {"--headless", "--data-dir", d / "data"};
    if (c.script) {
      args.insert(args.end(), {"--script", d.write("s.txt", "frames 1\nclock " + std::string(c.moment) + "\n")});
    } else {
      args.insert(args.end(), {"--frames", "1", "--clock", c.moment});
    }
    auto r = runGame(args, {}, kShortTimeout);
    // The status tells where the bad value came from: 2 for the command line, 3 for a script.
    // Later tests expect 4 for a data dir in use, 5 for a refused store file and 1 for a data dir
    // or a save that fails.
    EXPECT_EQ(r.status, c.script ? 3 : 2);
    const std::string says = c.script ? "s.txt:2: \"" + std::string(c.moment) + "\" " + kRange
                                      : "--clock \"" + std::string(c.moment) + "\" " + kRange;
    EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
  }
  // The ends themselves are taken in every time zone.
  for (const char* zone : {"TZ=Pacific/Kiritimati", "TZ=Etc/GMT+12"}) {
    // Etc/GMT+12 lies twelve hours behind UTC despite its sign, so the last moment is already
    // 2106-01-01T11:59:59 in UTC. It must still be taken, since the range applies to the moment as
    // written.
    for (const char* moment : {"1970-01-02T00:00:00", "2105-12-31T23:59:59"}) {
      SCOPED_TRACE(std::string(zone) + " " + moment);
      TempDir fresh;
      auto r = runGame({"--headless", "--frames", "1", "--dump", "-", "--data-dir", fresh / "data", "--clock", moment},
                       {zone}, kShortTimeout);
      ASSERT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(Json::parse(r.out)["clock"], moment);
    }
  }
}

TEST(BoundaryFaults, AdvanceClockBeyondTheRangeStopsTheScriptBeforeAnythingIsSavedOfIt) {
  struct Case {
    const char* clock;
    const char* by;
    const char* landsAt;  // nothing: refused
  };
  // 110000 days are about 301 years, which leads from 2026 to 2327. The count of twenty nines does
  // not even fit a 64-bit integer. From 23:00:00 on the last day, 1h lands one second past the end
  // and 59m59s exactly on it.
  for (const Case& c :
       {Case{T0, "110000d", nullptr}, Case{T0, "99999999999999999999d", nullptr},
        Case{"2105-12-31T23:00:00", "1h", nullptr}, Case{"2105-12-31T23:00:00", "59m59s", "2105-12-31T23:59:59"}}) {
    SCOPED_TRACE(std::string(c.clock) + " + " + c.by);
    TempDir d;
    // The home saves the login once it has loaded, a few frames in.
    auto script =
        d.write("s.txt", "advance-clock " + std::string(c.by) + "\ndump " + (d / "a.json") + "\nframes 300\n");
    // The 300 frames after the dump give the home time to save its login, so a clock that had
    // moved out of range would show in the store rows checked below.
    auto r = runGame(
        {"--headless", "--scene", "SceneHome", "--data-dir", d / "data", "--clock", c.clock, "--script", script}, {},
        kShortTimeout);
    if (c.landsAt) {
      ASSERT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(readJson(d / "a.json")["clock"], c.landsAt);
      continue;
    }
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("s.txt:1: \"advance-clock " + std::string(c.by) + "\" would move the clock from " + c.clock +
                         " out of its range 1970-01-02T00:00:00 to 2105-12-31T23:59:59"),
              std::string::npos)
        << r.err;
    // The dump command follows the refused line, so its missing file shows that the script went no
    // further.
    EXPECT_FALSE(fs::exists(d / "a.json"));
    // Whatever the run saved holds the clock's own year.
    for (const auto& [key, value] : storeRows(d.path() / "data" / "prefs.sqlite3")) {
      if (!value.starts_with("timestr")) continue;
      EXPECT_TRUE(value.starts_with("timestr2026_") || value.starts_with("timestr2105_")) << key << " " << value;
    }
  }
}

TEST(BoundaryFaults, StoredMomentsOutsideTheRangeReadLikeMalformedOnes) {
  // Years the clock's nanoseconds cannot hold overflowed at start; 2300 is beyond the Unix seconds too.
  auto homeWith = [](const std::string& born) {
    TempDir d;
    // The first run creates the prefs table that the insert below needs, and it has ended before
    // the store is edited.
    const auto store = firstStore(d);
    Json colony;
    colony["PenguinDatas"] = {record(0, born)};
    // The JSON sits in a single-quoted SQL literal, so neither the record nor the moment may hold
    // an apostrophe. REPLACE takes the place of a colony the first run may have saved.
    runSql(store, "INSERT OR REPLACE INTO prefs VALUES ('key_population', 'string', '" + colony.dump() + "')");
    auto r = runGame({"--headless", "--scene", "SceneHome", "--frames", "240", "--dump", "-", "--data-dir", d / "data",
                      "--clock", T0},
                     {}, kShortTimeout);
    EXPECT_EQ(r.status, 0) << r.err;
    // A failed run gives a null Json. Indexing that as a const value throws, so the test ends
    // there with the wrong status already reported.
    return r.status == 0 ? Json::parse(r.out) : Json();
  };
  // The letter in place of the day makes this moment unreadable. Its penguins are the expected
  // result for the other moments, so the test does not fix what the game puts in place of a bad
  // one.
  const Json malformed = homeWith("timestr2026_3_x_10_0_0");
  ASSERT_EQ(malformed["penguins"].size(), 1u);
  for (const char* born :
       {"timestr1_1_1_0_0_0", "timestr1600_6_1_12_0_0", "timestr2300_1_1_0_0_0", "timestr9999_12_31_23_59_59"}) {
    SCOPED_TRACE(born);
    const Json j = homeWith(born);
    EXPECT_TRUE(logged(j, std::string("時刻を読めません：") + born));
    EXPECT_EQ(j["penguins"], malformed["penguins"]);
  }
}

TEST(BoundaryFaults, DurationsBeyondADayOrNotFiniteStopTheScriptNamingTheLine) {
  TempDir d;
  const std::string seconds = "\"seconds\" needs a number of seconds from 0 to 86400, not ";
  auto duration = [](const char* command) {
    return "\"" + std::string(command) + "\" needs a duration from 0 to 86400 seconds, not ";
  };
  struct Case {
    std::string line;
    std::string says;
  };
  // At 60 frames a second, 20000000 seconds are 1.2 billion frames, which a signed 32-bit count
  // still holds, while 40000000 make 2.4 billion, which it does not. 86400.5 is just over the day.
  // A coordinate such as 1e300 is refused as no number at all, with a message of its own.
  const Case cases[] = {
      {"seconds inf", seconds + "\"inf\""},
      {"seconds 1e308", seconds + "\"1e308\""},
      {"seconds 86400.5", seconds + "\"86400.5\""},
      {"seconds -1", seconds + "\"-1\""},
      {"seconds nan", seconds + "\"nan\""},
      {"long-touch 100 100 20000000", duration("long-touch") + "\"20000000\""},
      {"long-touch 100 100 40000000", duration("long-touch") + "\"40000000\""},
      {"long-touch 100 100 1e300", duration("long-touch") + "\"1e300\""},
      {"long-touch 100 100 -0.5", duration("long-touch") + "\"-0.5\""},
      {"long-touch 100 100 inf", duration("long-touch") + "\"inf\""},
      {"drag 10 10 200 200 20000000", duration("drag") + "\"20000000\""},
      {"drag 10 10 200 200 nan", duration("drag") + "\"nan\""},
      {"tap 1e300 100", "\"tap\" needs numbers, not \"1e300\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto script = d.write("s.txt", "frames 1\n" + c.line + "\n");
    auto r = runGame({"--headless", "--scene", "SceneHome", "--script", script, "--data-dir", d / "data"}, {},
                     kShortTimeout);
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("s.txt:2: " + c.says), std::string::npos) << r.err;
  }
  // Durations within a day still last what they say: press, a frame each 1/60 s, release, and the frame
  // in which the game sees the release.
  struct Lasting {
    const char* line;
    int frames;
  };
  // Half a second is 30 frames, and press, release and the frame after it make 33. A quarter is
  // 15, so the drag takes 18. Plain seconds add no touch frames. A touch of 0 seconds takes 4, so
  // it is still held for one frame.
  for (const Lasting& c : {Lasting{"long-touch 100 100 0.5", 33}, Lasting{"drag 10 10 200 200 0.25", 18},
                           Lasting{"seconds 0.5", 30}, Lasting{"long-touch 100 100 0", 4}}) {
    SCOPED_TRACE(c.line);
    auto script = d.write("s.txt", std::string(c.line) + "\ndump " + (d / "a.json") + "\n");
    auto r = runGame({"--headless", "--scene", "SceneHome", "--script", script, "--data-dir", d / "data"}, {},
                     kShortTimeout);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readJson(d / "a.json")["frame"], c.frames);
  }
}

TEST(BoundaryFaults, StoreFilesThatCannotBeKeptAreRefusedUntouched) {
  struct Case {
    const char* name;
    std::function<std::string(std::string)> damage;
    const char* says;
  };
  // Overwrites bytes in place, so the file keeps its length. The bytes are captured by value
  // because the returned function outlives this call.
  auto patch = [](std::size_t at, std::string bytes) {
    return [at, bytes](std::string file) { return file.replace(at, bytes.size(), bytes); };
  };
  using namespace std::string_literals;
  // An SQLite header is 100 bytes long, so 99 is the longest cut without a whole one. The text
  // encoding is a four-byte big-endian number from 1 to 3, and 0 and 4 lie on either side. The s
  // suffix keeps the zero bytes, at which a plain literal would end.
  const Case cases[] = {
      {"cut to one byte", [](std::string file) { return file.substr(0, 1); }, "it is truncated (1 byte,"},
      {"cut to 99 bytes", [](std::string file) { return file.substr(0, 99); }, "it is truncated (99 bytes,"},
      // SQLite opens it for reading only: every save would fail.
      {"write version 3", patch(18, "\x03"s), "lets SQLite only read it (write version 3 at byte 18)"},
      {"text encoding 0", patch(56, "\0\0\0\0"s), "text encoding 0 at byte 56"},
      {"text encoding 4", patch(56, "\0\0\0\x04"s), "text encoding 4 at byte 56"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    const auto store = firstStore(d);
    writeBytes(store, c.damage(readBytes(store)));
    // Taken after the damage, so the comparison below covers the refused run alone.
    const auto before = readBytes(store);
    // The list of names also catches a journal or a copy left beside an unchanged store.
    const auto files = filesIn(store.parent_path());
    auto r =
        runGame({"--headless", "--scene", "SceneHome", "--frames", "60", "--data-dir", d / "data"}, {}, kShortTimeout);
    EXPECT_EQ(r.status, 5);
    EXPECT_NE(r.err.find("cannot use the preferences store " + store.string() + ": "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the file was left as it is"), std::string::npos) << r.err;
    EXPECT_EQ(readBytes(store), before);
    EXPECT_EQ(filesIn(store.parent_path()), files);
  }
  // Only a file without a byte in it starts a new game.
  TempDir d;
  fs::create_directories(d.path() / "data");
  writeBytes(d.path() / "data" / "prefs.sqlite3", "");
  auto r =
      runGame({"--headless", "--scene", "SceneHome", "--frames", "60", "--data-dir", d / "data"}, {}, kShortTimeout);
  EXPECT_EQ(r.status, 0) << r.err;
  // The key shows that the home really started a game and saved it, beyond merely ending with
  // status 0.
  EXPECT_TRUE(storeRows(d.path() / "data" / "prefs.sqlite3").contains("key_normal_money"));
}

TEST(BoundaryFaults, ASecondGameIsTurnedAwayEvenWhenALockFileIsDeleted) {
  TempDir d;
  const auto store = d.path() / "data" / "prefs.sqlite3";
  // Far more frames than can be played in the 4 s this run is given, so the time limit ends it.
  // Both turned-away runs must start while it still holds the data dir.
  auto script = d.write("slow.txt", "frames 2000000000\n");
  std::thread first([&] { runGame({"--headless", "--script", script, "--data-dir", d / "data"}, {}, 4); });
  // The store is opened once the data dir is held.
  for (int i = 0; i < 300 && !fs::exists(store); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(fs::exists(store));
  struct Case {
    const char* name;
    std::function<void()> tamper;
  };
  // The cases run in order against the same first game. On Unix a deleted file's lock stays with
  // the old file, and a new .lock under that name is another file, so a hold resting on the name
  // alone would let the second game in.
  const Case cases[] = {{"as it is", [] {}},
                        {"its lock file deleted", [&] { fs::remove(d.path() / "data" / ".lock"); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.tamper();
    auto second = runGame({"--headless", "--frames", "1", "--data-dir", d / "data"}, {}, kShortTimeout);
    EXPECT_EQ(second.status, 4);
    EXPECT_NE(second.err.find("the data dir " + (d / "data") + " is in use by another running game"), std::string::npos)
        << second.err;
  }
  // The thread uses d and script by reference, so it must end before they are destroyed.
  first.join();
}

// Keeps the game from writing past `bytes` of any file, as a full disk would, while it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    // Only the soft limit is lowered. The hard one stays, so the destructor can raise the soft
    // limit again without privileges. The game inherits the limit as a child process.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    // Ignored, the signal stays ignored in the game, whose writes then fail instead of killing it.
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    // The limit goes back before the signal handler; in the other order, a write by the test
    // itself in between could still kill it.
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }
  // A copy would restore the old limit a second time, perhaps while another object still needs the
  // lower one.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  sighandler_t oldHandler_ = SIG_DFL;
};

TEST(BoundaryFaults, WhatCannotBeUsedEndsWithItsOwnStatus) {
  struct Case {
    const char* name;
    // Prepares the files of its case and returns the arguments. It takes the directory as a
    // parameter because each case gets a fresh one inside the loop.
    std::function<std::vector<std::string>(const TempDir&)> args;
    bool diskFull;
    int status;
    std::function<std::string(const TempDir&)> says;
  };
  const Case cases[] = {
      {"a script that is a directory",
       [](const TempDir& d) {
         fs::create_directories(d.path() / "scripts");
         return std::vector<std::string>{"--script", d / "scripts", "--data-dir", d / "data"};
       },
       false, 3, [](const TempDir& d) { return "cannot read the script " + (d / "scripts") + ": it is a directory"; }},
      {"a data dir under a file",
       [](const TempDir& d) {
         // A regular file stands where the parent directory would have to be, so the data dir
         // cannot be created.
         d.write("file", "x");
         return std::vector<std::string>{"--frames", "1", "--data-dir", d / "file/data"};
       },
       false, 1, [](const TempDir& d) { return "cannot create the data dir " + (d / "file/data") + ": "; }},
      {"a data dir that is a file",
       [](const TempDir& d) {
         d.write("file", "x");
         return std::vector<std::string>{"--frames", "1", "--data-dir", d / "file"};
       },
       false, 1, [](const TempDir& d) { return "the data dir " + (d / "file") + " is not a directory"; }},
      // Pages of 64 KiB cannot reach the write-ahead log under a 32 KiB limit, which its index still fits:
      // the store opens, and every save fails, the last one at the end of the run too.
      {"a final save that fails",
       [](const TempDir& d) {
         fs::create_directories(d.path() / "data");
         // The page size has to be set before the first table, since it is fixed once the database
         // has content and cannot change in WAL mode. WAL therefore comes last; it is recorded in
         // the file, so the game opens the store in that mode.
         runSql(d.path() / "data" / "prefs.sqlite3",
                "PRAGMA page_size = 65536; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK "
                "(kind IN ('string','int','float')), value NOT NULL); INSERT INTO prefs VALUES "
                "('key_normal_money', 'int', 500); PRAGMA journal_mode = WAL;");
         return std::vector<std::string>{"--scene", "SceneHome", "--frames",   "120",
                                         "--clock", T0,          "--data-dir", d / "data"};
       },
       true, 1,
       [](const TempDir& d) { return "cannot write the preferences store " + (d / "data/prefs.sqlite3") + ": "; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    // Runs before the limit is set, because the store with its 64 KiB pages could not be written
    // under it.
    auto args = c.args(d);
    args.insert(args.begin(), "--headless");
    waddle::e2e::RunResult r;
    {
      // The limit also binds the test process, so it lives only as long as the run. The result is
      // declared outside the block to outlast it.
      std::optional<FileSizeLimit> limit;
      if (c.diskFull) limit.emplace(32 * 1024);
      r = runGame(args, {}, kShortTimeout);
    }
    EXPECT_EQ(r.status, c.status);
    // Expected texts that end in a colon leave out the reason that follows, so the test does not
    // depend on its wording.
    EXPECT_NE(r.err.find("waddle: " + c.says(d)), std::string::npos) << r.err;
    if (c.diskFull) {
      // Nothing of the failed saves reached the file, which is still whole.
      EXPECT_EQ(storeRows(d.path() / "data" / "prefs.sqlite3"),
                (std::map<std::string, std::string>{{"key_normal_money", "500"}}));
    }
  }
}

}  // namespace
