/*
 * These tests run the game binary headless, at a fixed clock and in a fresh data folder per case,
 * and judge it by the JSON dump it writes. They cover the start, from the logo to the next scene
 * with the notification state it leaves, and the end, where "app paused" must be the last
 * lifecycle line. Most tests go through runGame and parse the dump from its output. The signal
 * test needs a process it can still reach, so it spawns one with RunningGame, waits for a first
 * dump as the sign that the script is running, then signals it and reads the final dump from a
 * file.
 */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/Run.h"

using waddle::e2e::runGame;
using waddle::e2e::TempDir;
using Json = nlohmann::json;

extern char** environ;

namespace {

// A file that can't be opened gives empty text, on which the parse throws, so a missing dump fails
// the test instead of passing as an empty object.
Json readJson(const std::string& path) {
  std::ifstream f(path);
  std::stringstream ss;
  ss << f.rdbuf();
  return Json::parse(ss.str());
}

// The last of the "app paused" and "app resumed" lines (what the game did last with its state), or "".
std::string lastLifecycleLine(const Json& dump) {
  std::string last;
  for (const auto& l : dump["log"])
    if (l == "app paused" || l == "app resumed") last = l.get<std::string>();
  return last;
}

bool hasScene(const Json& dump, const std::string& name) {
  const auto& scenes = dump["scenes"];
  return std::find(scenes.begin(), scenes.end(), name) != scenes.end();
}

// Counts whole lines that match exactly; a line that merely contains the text doesn't count.
long logged(const Json& dump, const std::string& line) {
  return std::count(dump["log"].begin(), dump["log"].end(), line);
}

std::vector<std::string> headless(const TempDir& d, std::vector<std::string> more) {
  std::vector<std::string> args = {"--headless", "--clock", "2026-03-10T10:00:00", "--data-dir", d / "data"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(Lifecycle, TheDefaultStartLeavesTheLogoAfterTwoSecondsForTheLanguageChoiceOrHome) {
  // A new player is asked for a language; one who has chosen it goes home.
  struct Case {
    const char* frames;
    bool knowsTheGame;
    const char* next;  // null: still at the logo
  } cases[] = {{"100", false, nullptr}, {"180", false, "SceneLanguageSelect"}, {"180", true, "SceneHome"}};
  // 100 frames end while the logo still shows and 180 end after it has gone, so the cases sit on
  // both sides of the change.
  for (const auto& c : cases) {
    TempDir d;
    if (c.knowsTheGame) waddle::e2e::knowsTheGame(d / "data");
    auto r = runGame(headless(d, {"--frames", c.frames, "--dump", "-"}));
    ASSERT_EQ(r.status, 0) << r.err;
    Json dump = Json::parse(r.out);
    if (c.next) {
      EXPECT_TRUE(hasScene(dump, c.next)) << c.frames << " frames: " << dump["scenes"];
    }
    // Checked in both directions: the logo must be there when no next scene is expected, and gone
    // when one is.
    EXPECT_EQ(hasScene(dump, "SceneMorvelLogo"), c.next == nullptr) << c.frames << " frames: " << dump["scenes"];
  }
}

// A run started in the home has what the logo prepares: the channel, no reminder left from the last time
// away, and the sound service.
TEST(Lifecycle, AStartInTheHomeOrThroughTheLogoHasTheChannelAndNoOldReminder) {
  // The old reminder fires three days after the clock of the run (10 to 13 March, 10:00), so it is
  // still pending and can't vanish just by falling due.
  const Json stale = {
      {"channels", Json::array()},
      {"scheduled",
       {{{"channel", "channel01"}, {"title", "old"}, {"text", "old"}, {"smallIcon", "small_icon"},
         {"largeIcon", "large_icon"}, {"fireAt", 1773396000}, {"fireAtLocal", "2026-03-13T10:00:00"},
         {"badge", 4}}}}};
  // The empty list is the default start through the logo. Each list is a copy, since the shared
  // options are appended to it below.
  for (std::vector<std::string> start : {std::vector<std::string>{"--scene", "SceneHome"}, std::vector<std::string>{}}) {
    TempDir d;
    std::filesystem::create_directories(d / "data");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game starts.
    std::ofstream(d / "data/notifications.json") << stale.dump();
    start.insert(start.end(), {"--frames", "10", "--dump", "-"});
    auto r = runGame(headless(d, start));
    ASSERT_EQ(r.status, 0) << r.err;
    Json dump = Json::parse(r.out);
    SCOPED_TRACE(dump["scenes"].dump());
    const Json channel01 = {{"id", "channel01"}, {"name", "Channel01"}, {"description", "This is Channel01"},
                            {"importance", 4}};
    // The seeded file has no channels, so this run must have created the channel, and exactly
    // once.
    EXPECT_EQ(dump["notifications"]["channels"], Json::array({channel01}));
    // The old one is gone; a home that has come up schedules its own reminder as the run ends.
    ASSERT_LE(dump["notifications"]["scheduled"].size(), 1u);
    for (const auto& n : dump["notifications"]["scheduled"]) EXPECT_NE(n["title"], "old") << n;
    EXPECT_TRUE(dump.contains("audio"));
  }
}

TEST(Lifecycle, EveryEndOfARunGoesToTheBackgroundOnceBeforeTheFinalDump) {
  struct Case {
    const char* what;
    const char* script;  // nullptr: no script, --frames 10
    long paused, resumed;
  } cases[] = {
      {"--frames", nullptr, 1, 0},
      {"end of the script", "frames 3\n", 1, 0},
      {"quit", "frames 3\nquit\nframes 100\n", 1, 0},
      {"background, then the end of the script", "frames 3\nbackground\nframes 3\n", 1, 0},
      {"background twice", "frames 3\nbackground\nbackground\n", 1, 0},
      {"background and back", "frames 3\nbackground\nforeground\nframes 3\n", 2, 1},
      {"back without having left", "frames 3\nforeground\nframes 3\n", 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    std::vector<std::string> args = {"--dump", "-"};
    if (c.script) {
      args.insert(args.end(), {"--script", d.write("s.txt", c.script)});
    } else {
      args.insert(args.end(), {"--frames", "10"});
    }
    auto r = runGame(headless(d, args));
    ASSERT_EQ(r.status, 0) << r.err;
    Json dump = Json::parse(r.out);
    // A pause counts only when it changes the state: two "background" commands and the end give 1,
    // while background, foreground and the end give 2 pauses and 1 resume.
    EXPECT_EQ(logged(dump, "app paused"), c.paused);
    EXPECT_EQ(logged(dump, "app resumed"), c.resumed);
    EXPECT_EQ(lastLifecycleLine(dump), "app paused");
  }
}

// The game itself, left running until the test stops it.
class RunningGame {
 public:
  explicit RunningGame(const std::vector<std::string>& args) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets its own null streams, so its output can't mix with the test's; its dumps must
    // therefore go to files.
    for (int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    std::vector<std::string> argv = {WADDLE_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    // These pointers refer into the strings of argv, which must stay unchanged until the spawn;
    // the list ends with a null pointer.
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    // posix_spawn returns an error number on failure and may leave the pid unspecified, so it is
    // reset to -1 here.
    if (posix_spawn(&pid_, WADDLE_BINARY, &actions, nullptr, cargv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~RunningGame() {
    // A failed assertion leaves the test early, and this is what ends the game then. The guard
    // matters: kill with pid -1 would signal every process the user may signal.
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  // A copy would hold the same pid, and both would kill and reap it.
  RunningGame(const RunningGame&) = delete;
  RunningGame& operator=(const RunningGame&) = delete;

  bool started() const { return pid_ > 0; }
  // The exit status after the signal, or -1 when the game did not end within the time.
  int stop(int signal, std::chrono::seconds within) {
    // Call this only after started() has returned true, and not again once it has returned a
    // status, because pid_ is then -1.
    kill(pid_, signal);
    auto deadline = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        // Once reaped, the pid may be given to another process, so it is forgotten before the
        // destructor can use it.
        pid_ = -1;
        // Death by the signal itself gives 128 plus its number, such as 143 for SIGTERM (15), and
        // so can't be taken for a normal exit with 0.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // pid_ is kept here, so the destructor still kills a game that ignored the signal.
    return -1;
  }

 private:
  pid_t pid_ = -1;
};

bool appears(const std::string& path, std::chrono::seconds within) {
  auto deadline = std::chrono::steady_clock::now() + within;
  while (std::chrono::steady_clock::now() < deadline) {
    if (std::filesystem::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

TEST(Lifecycle, ASignalEndsTheRunThroughTheBackgroundAndTheFinalDump) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    TempDir d;
    // The script says when the game runs, then keeps it running.
    auto script = d.write("s.txt", "frames 1\ndump " + (d / "running.json") + "\nframes 2000000000\n");
    RunningGame game(headless(d, {"--script", script, "--dump", d / "end.json"}));
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(appears(d / "running.json", std::chrono::seconds(60)));
    // No pause before the signal, so the one counted in the final dump comes from the ending.
    EXPECT_EQ(logged(readJson(d / "running.json"), "app paused"), 0);
    ASSERT_EQ(game.stop(signal, std::chrono::seconds(60)), 0);
    Json end = readJson(d / "end.json");
    EXPECT_EQ(logged(end, "app paused"), 1);
    EXPECT_EQ(lastLifecycleLine(end), "app paused");
  }
}

}  // namespace
