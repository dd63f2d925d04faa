// A process that saves in a loop is killed with SIGKILL at random moments; after every kill the store
// must open and hold exactly the values of the last completed save (or of the one that was committing).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include "engine/platform/PrefsStore.h"
#include "tests/platform/TempDir.h"

using engine::PrefsStore;
using engine::PrefValue;

namespace {

// Every value of save number n, so that a torn save shows as a mismatch.
std::string textFor(std::int32_t n) {
  const std::size_t size = 100 + static_cast<std::size_t>(n % 7) * 40000;  // up to 240 KB: many pages
  return std::string(size, static_cast<char>('a' + n % 26)) + std::to_string(n);
}
float ratioFor(std::int32_t n) { return static_cast<float>(n) * 0.25f; }

[[noreturn]] void writerLoop(const std::filesystem::path& file, PrefsStore::Journal journal, int ackFd) {
  auto opened = PrefsStore::open(file, journal);
  if (!std::holds_alternative<std::unique_ptr<PrefsStore>>(opened)) _exit(2);
  auto& store = *std::get<std::unique_ptr<PrefsStore>>(opened);
  std::int32_t n = 0;
  if (auto* v = store.find("count")) n = std::get<std::int32_t>(*v);
  while (true) {
    ++n;
    store.set("count", n);
    store.set("text", textFor(n));
    store.set("ratio", ratioFor(n));
    store.set("key" + std::to_string(n % 5), n);
    if (store.save()) _exit(3);
    // Only now is save n known to be complete.
    if (::write(ackFd, &n, sizeof n) != sizeof n) _exit(4);
  }
}

TEST(PrefsStoreKill, EveryKillLeavesTheLastCompletedSave) {
  waddle::test::TempDir dir;
  const auto file = dir.path() / "prefs.sqlite3";
  const auto seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayUs(0, 25000);

  std::int32_t lastAcked = 0;
  int roundsWithProgress = 0;
  constexpr int kRounds = 200;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const auto journal = round % 2 ? PrefsStore::Journal::Rollback : PrefsStore::Journal::Wal;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      writerLoop(file, journal, fds[1]);
    }
    ::close(fds[1]);
    // Half the rounds let the writer complete a save first, so that kills hit running writers however
    // slow the machine is; the other half may also hit it while it opens the store.
    const std::int32_t before = lastAcked;
    std::int32_t n = 0;
    if (round % 4 < 2 && ::read(fds[0], &n, sizeof n) == sizeof n) lastAcked = n;
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << WEXITSTATUS(status);

    while (::read(fds[0], &n, sizeof n) == sizeof n) lastAcked = n;
    ::close(fds[0]);
    if (lastAcked > before) ++roundsWithProgress;

    auto opened = PrefsStore::open(file, journal);
    auto* err = std::get_if<std::string>(&opened);
    ASSERT_EQ(err, nullptr) << *err;
    auto& store = *std::get<std::unique_ptr<PrefsStore>>(opened);
    if (lastAcked == 0 && !store.has("count")) continue;  // killed before the first save
    ASSERT_TRUE(store.has("count"));
    const auto count = std::get<std::int32_t>(*store.find("count"));
    // The kill may fall between the commit and its acknowledgement.
    ASSERT_TRUE(count == lastAcked || count == lastAcked + 1) << "count " << count << ", last saved " << lastAcked;
    // Compared whole but not printed: the text is up to 240 KB.
    ASSERT_TRUE(*store.find("text") == PrefValue(textFor(count))) << "the text is not that of save " << count;
    ASSERT_EQ(*store.find("ratio"), PrefValue(ratioFor(count)));
    ASSERT_EQ(*store.find("key" + std::to_string(count % 5)), PrefValue(count));
    lastAcked = count;
  }
  // The kills must have hit running writers, not only starting ones.
  EXPECT_GE(roundsWithProgress, kRounds / 2);
}

}  // namespace
