/*
 * Runs the game with different command lines and judges it from outside, by its exit status, its
 * output and the JSON state it dumps. Each test works in a temporary directory of its own, so
 * saved data cannot pass from one test to another. Runs that check time start from a fixed clock
 * and count frames, 60 to a second of game time, which makes the expected clock values exact. The
 * statuses tell the outcomes apart: 0 for a normal end, 2 for a bad command line, 3 for a bad
 * script and 4 for a data directory already in use.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "tests/e2e/Run.h"

using waddle::e2e::runGame;
using waddle::e2e::TempDir;
using Json = nlohmann::json;

namespace {

// A file that cannot be opened gives an empty text, and parsing that throws, so a dump that was
// not written fails the test that asks for it.
Json readJson(const std::string& path) {
  std::ifstream f(path);
  std::stringstream ss;
  ss << f.rdbuf();
  return Json::parse(ss.str());
}

TEST(AppCommandLine, HeadlessDumpIsRepeatable) {
  // Each run gets a fresh directory, so the second cannot start from what the first saved.
  TempDir a, b;
  auto args = [](const TempDir& d) {
    return std::vector<std::string>{"--headless", "--frames", "120", "--dump", "-", "--data-dir", d / "data",
                                    "--clock", "2026-03-10T10:00:00"};
  };
  auto r1 = runGame(args(a));
  auto r2 = runGame(args(b));
  ASSERT_EQ(r1.status, 0) << r1.err;
  ASSERT_EQ(r2.status, 0) << r2.err;
  // The whole text is compared, so the dump may hold nothing that differs between runs, such as
  // the directory's path or the real time.
  EXPECT_EQ(r1.out, r2.out);
  Json j = Json::parse(r1.out);
  EXPECT_EQ(j["frame"], 120);
  EXPECT_EQ(j["clock"], "2026-03-10T10:00:02");
  EXPECT_TRUE(j["scenes"].is_array());
  EXPECT_FALSE(j["scenes"].empty());
  EXPECT_TRUE(j["log"].is_array());
}

TEST(AppCommandLine, ClockAdvancesWithGameTime) {
  TempDir d;
  auto r = runGame({"--headless", "--clock", "2026-03-10T10:00:00", "--frames", "600", "--dump", "-", "--data-dir",
                    d / "data"});
  ASSERT_EQ(r.status, 0) << r.err;
  // 600 frames at 60 to the second are 10 seconds.
  EXPECT_EQ(Json::parse(r.out)["clock"], "2026-03-10T10:00:10");
}

TEST(AppCommandLine, LocalTimeFollowsTZ) {
  TempDir d;
  auto r = runGame({"--headless", "--clock", "2026-03-10T10:00:00", "--frames", "1", "--dump", "-", "--data-dir",
                    d / "data"},
                   {"TZ=Asia/Tokyo"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The clock is read and dumped as local time. If only one of the two used UTC, the nine hours of
  // Tokyo would show. The single frame is too short to reach the next second.
  EXPECT_EQ(Json::parse(r.out)["clock"], "2026-03-10T10:00:00");
}

TEST(AppCommandLine, BadCommandLinesExitWithStatusTwo) {
  TempDir d;
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  for (const Case& c : {Case{{"--no-such-flag"}, "no-such-flag"},
                        Case{{"--frames", "many"}, "--frames"},
                        Case{{"--clock", "2026-13-01T00:00:00"}, "is not a local time"},
                        Case{{"--clock", "tomorrow"}, "is not a local time"},
                        Case{{"--window", "big"}, "is not a size"},
                        Case{{"--scene", "SceneNowhere"}, "there is no scene \"SceneNowhere\""},
                        Case{{"--seed", "-4"}, "--seed"}}) {
    auto args = c.args;
    // The usual flags go behind the bad one. For the "many" case this gives a second, valid
    // --frames, and the first must still be refused.
    args.insert(args.end(), {"--headless", "--frames", "1", "--data-dir", d / "data"});
    auto r = runGame(args);
    EXPECT_EQ(r.status, 2) << c.args[0];
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  auto help = runGame({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* flag : {"--data-dir", "--headless", "--frames", "--clock", "--seed", "--scene", "--script",
                           "--dump", "--screenshot", "--window"})
    EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
}

TEST(AppCommandLine, ScriptRunsBetweenFramesAndDumpsOnTheWay) {
  TempDir d;
  auto script = d.write("s.txt",
                        "# wait, then look\n"
                        "frames 30\n"
                        "dump " + (d / "a.json") + "\n"
                        "seconds 1.5\n"
                        "advance-clock 1h30m\n"
                        "dump " + (d / "b.json") + "\n"
                        "clock 2027-01-01T00:00:00\n"
                        "frames 1\n"
                        "quit\n"
                        "frames 1000\n");
  auto r = runGame({"--headless", "--clock", "2026-03-10T10:00:00", "--script", script, "--dump", d / "end.json",
                    "--data-dir", d / "data"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(readJson(d / "a.json")["frame"], 30);
  Json b = readJson(d / "b.json");
  EXPECT_EQ(b["frame"], 120);
  // The 120 frames so far add 2 seconds to 10:00:00, and advance-clock adds an hour and a half
  // without running any frames.
  EXPECT_EQ(b["clock"], "2026-03-10T11:30:02");
  Json end = readJson(d / "end.json");
  // One frame follows the 120, then quit ends the script; had the last line run, this would be
  // 1121.
  EXPECT_EQ(end["frame"], 121);
  EXPECT_EQ(end["clock"], "2027-01-01T00:00:00");
}

TEST(AppCommandLine, FramesFlagCutsAScriptShort) {
  TempDir d;
  auto script = d.write("s.txt", "frames 500\ndump " + (d / "never.json") + "\n");
  auto r = runGame({"--headless", "--frames", "10", "--script", script, "--dump", "-", "--data-dir", d / "data"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The flag ends the run at frame 10, inside the script's wait for 500, so the dump behind that
  // wait is not reached. This still counts as a normal end.
  EXPECT_EQ(Json::parse(r.out)["frame"], 10);
  EXPECT_FALSE(std::filesystem::exists(d / "never.json"));
}

TEST(AppCommandLine, BadScriptsStopWithStatusThreeNamingTheLine) {
  TempDir d;
  struct Case {
    const char* text;
    const char* says;
  };
  for (const Case& c : {Case{"frames 1\nfly away\n", "s.txt:2: unknown command \"fly\""},
                        Case{"frames\n", "s.txt:1:"},
                        Case{"\n\nframes -3\n", "s.txt:3:"},
                        Case{"advance-clock forever\n", "s.txt:1:"},
                        Case{"clock 2026-02-30T00:00:00\n", "s.txt:1:"}}) {
    auto script = d.write("s.txt", c.text);
    auto r = runGame({"--headless", "--script", script, "--data-dir", d / "data"});
    EXPECT_EQ(r.status, 3) << c.text;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  auto r = runGame({"--headless", "--script", d / "missing.txt", "--data-dir", d / "data"});
  // A script that cannot be found ends with the same status as one that cannot be understood.
  EXPECT_EQ(r.status, 3);
}

TEST(AppCommandLine, SecondGameOnOneDataDirIsTurnedAway) {
  TempDir d;
  // Far more frames than can pass during this test, so the first game still holds the directory
  // when the second one starts.
  auto script = d.write("slow.txt", "frames 2000000000\n");
  std::thread first([&] {
    runGame({"--headless", "--script", script, "--data-dir", d / "data"}, {}, 3);
  });
  // Gives the first game time to take the directory; without the wait the second might get there
  // first.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  auto second = runGame({"--headless", "--frames", "1", "--data-dir", d / "data"});
  // Joined before the checks, because the thread uses locals of this test and destroying a thread
  // that is still joinable ends the whole program.
  first.join();
  EXPECT_EQ(second.status, 4);
  EXPECT_NE(second.err.find("in use by another running game"), std::string::npos) << second.err;
}

}  // namespace
