/*
 * Starts the game binary as a child process for end-to-end tests, and prepares and reads the files
 * those runs use. Headless and windowed runs share one spawning routine, which drains both output
 * pipes under a deadline and turns the way the child ended into a status number; the kill scenario
 * spawns on its own and discards the output. Writing store values needs a store whose prefs table
 * already exists, so a run of the game has to come first.
 */
#include "tests/e2e/Run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <chrono>
#include <vector>
#include <filesystem>
#include <thread>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <random>
#include <stdexcept>

extern char** environ;

namespace waddle::e2e {

namespace {

// Runs `program` with `argv` (argv[0] included). With `ownGroup` it runs in a process group of its own,
// so that a timeout ends whatever it started too (the X server and the game under xvfb-run).
RunResult runProgram(const std::string& program, std::vector<std::string> argv, const std::vector<std::string>& env,
                     int timeoutSeconds, bool ownGroup) {
  int outPipe[2], errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  posix_spawn_file_actions_addclose(&actions, outPipe[0]);
  posix_spawn_file_actions_addclose(&actions, errPipe[0]);
  // Reading standard input gives end of file at once instead of waiting on the terminal.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  if (ownGroup) {
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group whose id is the child's own pid, which is what lets the timeout
    // below signal -pid.
    posix_spawnattr_setpgroup(&attr, 0);
  }
  std::vector<char*> cargv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  // Filled completely before cenv takes pointers into it: a later push could move the strings and
  // leave those pointers dangling.
  std::vector<std::string> envs;
  for (char** e = environ; *e; ++e) envs.emplace_back(*e);
  envs.insert(envs.end(), env.begin(), env.end());
  std::vector<char*> cenv;
  for (auto& e : envs) cenv.push_back(e.data());
  cenv.push_back(nullptr);

  pid_t pid;
  int rc = posix_spawnp(&pid, program.c_str(), &actions, &attr, cargv.data(), cenv.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // The parent has to drop its write ends, because read reports end of file only once no write end
  // is open; otherwise the loop below would last until the deadline.
  close(outPipe[1]);
  close(errPipe[1]);
  if (rc != 0) throw std::runtime_error("cannot start the game");

  RunResult r;
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  // Counts the pipes not yet at end of file. Both are read in turn, since draining one to its end
  // first could leave the child blocked on the other, full one.
  int open = 2;
  char buf[65536];
  while (open > 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      // A negative pid signals the whole group. Output gathered so far is kept in the result.
      kill(ownGroup ? -pid : pid, SIGKILL);
      break;
    }
    // A timeout or an interrupted wait goes back to the top, where the remaining time is worked
    // out afresh.
    if (poll(fds, 2, static_cast<int>(left.count())) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      // A closed pipe with nothing left may raise POLLHUP alone; the read then returns 0 and
      // retires it.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n <= 0) {
        close(fds[i].fd);
        // poll skips negative descriptors, and the cleanup after the loop uses the same mark to
        // avoid closing twice.
        fds[i].fd = -1;
        --open;
      } else {
        (i == 0 ? r.out : r.err).append(buf, static_cast<std::size_t>(n));
      }
    }
  }
  for (auto& f : fds)
    if (f.fd >= 0) close(f.fd);
  int status = 0;
  waitpid(pid, &status, 0);
  // A signal becomes 128 plus its number, so a run ended by the timeout's SIGKILL (9) gives 137.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

}  // namespace

RunResult runGame(const std::vector<std::string>& args, const std::vector<std::string>& env, int timeoutSeconds) {
  std::vector<std::string> argv = {WADDLE_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProgram(WADDLE_BINARY, std::move(argv), env, timeoutSeconds, false);
}

bool canRunWindowed() {
  // The search runs once per process, so later changes to PATH go unnoticed.
  static const bool found = [] {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
      if (!dir.empty() && access((dir + "/xvfb-run").c_str(), X_OK) == 0) return true;
    return false;
  }();
  return found;
}

RunResult runGameWindowed(const std::vector<std::string>& args, const std::vector<std::string>& env,
                          int timeoutSeconds) {
  // With -a xvfb-run picks a free display number, so parallel runs don't collide; -s takes the
  // server's options as one argument.
  std::vector<std::string> argv = {"xvfb-run", "-a", "-s", "-screen 0 1280x2048x24", WADDLE_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProgram("xvfb-run", std::move(argv), env, timeoutSeconds, true);
}

TempDir::TempDir() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() / ("waddle-e2e-" + std::to_string(rd()) + std::to_string(getpid()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor, which
  // would end the test process.
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::write(const std::string& name, const std::string& text) const {
  auto p = path_ / name;
  // The temporary stream closes at the end of this statement, so the text is written out before
  // the caller hands the path to the game.
  std::ofstream(p) << text;
  return p.string();
}

nlohmann::json readJson(const std::string& path) {
  std::ifstream f(path);
  std::stringstream ss;
  ss << f.rdbuf();
  // A file that can't be opened gives empty text, which makes parse throw.
  return nlohmann::json::parse(ss.str());
}

void storeValues(const std::string& storeFile, const std::vector<std::pair<std::string, nlohmann::json>>& kv) {
  sqlite3* db = nullptr;
  if (sqlite3_open(storeFile.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + storeFile);
  // Each pair is its own insert with no surrounding transaction, so those written before a failure
  // stay stored.
  for (const auto& [key, value] : kv) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES (?, ?, ?)", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (value.is_number_integer()) {
      sqlite3_bind_text(st, 2, "int", -1, SQLITE_STATIC);
      sqlite3_bind_int64(st, 3, value.get<std::int64_t>());
    } else {
      sqlite3_bind_text(st, 2, "string", -1, SQLITE_STATIC);
      // The string is a temporary that dies with this statement, hence SQLITE_TRANSIENT, which
      // makes SQLite copy it.
      sqlite3_bind_text(st, 3, value.get<std::string>().c_str(), -1, SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
      sqlite3_close(db);
      throw std::runtime_error("cannot write " + key + " into " + storeFile);
    }
  }
  sqlite3_close(db);
}

bool runAndKillWhenReady(const std::vector<std::string>& args, const std::string& ready,
                         std::chrono::milliseconds after) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  std::vector<std::string> argv = {WADDLE_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  pid_t pid = -1;
  const bool started = posix_spawn(&pid, WADDLE_BINARY, &actions, nullptr, cargv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!started) return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Only the file's existence is tested, every 2 ms, so `after` starts slightly later than the
  // file's appearance.
  while (!std::filesystem::exists(ready) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const bool gotReady = std::filesystem::exists(ready);
  std::this_thread::sleep_for(after);
  // If the game has already ended, its pid stays reserved until the waitpid below, so this can't
  // hit another process.
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return gotReady;
}

nlohmann::json penguinRecord(int id, const std::string& name, const std::string& born, const std::string& fed,
                             double toChild, double toAdult, double toDie) {
  nlohmann::json r;
  r["Id"] = id;
  r["Name"] = name;
  // Order matters: the three durations are the last of 17 entries, at indexes 14, 15 and 16.
  r["DnaFloatList"] = {1.0, 1.0, 0.734, 0.666, 0.666, 0.666, 0.366, 0.366, 0.366, 1.0, 1.0, 0.0, 1.0, 1.0,
                       toChild, toAdult, toDie};
  r["CreatedTimeStr"] = born;
  r["MealGetTimeStr"] = fed;
  r["LikePenId"] = -1;
  r["HatePenId"] = -1;
  r["IsMale"] = true;
  r["PartnerId"] = -1;
  r["ItemId"] = -1;
  r["MotherName"] = "";
  r["FatherName"] = "";
  return r;
}

void knowsTheGame(const std::string& dataDir) {
  const std::string store = dataDir + "/prefs.sqlite3";
  // An existing store is kept, so other keys survive and only the three below are overwritten.
  if (!std::filesystem::exists(store)) {
    auto r = runGame({"--headless", "--frames", "1", "--data-dir", dataDir});
    if (r.status != 0) throw std::runtime_error("cannot make the store in " + dataDir + ": " + r.err);
  }
  // The daily login bonus stays out of the way of these scenarios: its last grant lies ahead of every
  // scenario's clock, so none is due.
  storeValues(store, {{"key_is_done_set_language", 1},
                      {"key_player_confirm_tutorial", 1},
                      {"key_player_login_bonus_get_datetime", kNoLoginBonus}});
}

}  // namespace waddle::e2e
