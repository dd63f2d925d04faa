// The process is killed (SIGKILL) after coins changed: normal coins that no write has reached are lost,
// rare coins never are, and nothing else changes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "economy/money/MoneyManager.h"
#include "engine/platform/PrefsStore.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"
#include "tests/economy/EconomyFixture.h"

using Common::MoneyManager;
using CommonMorvel::SaveKeyDefine;

namespace {

// Which coin changes the child makes before it is killed. The trace prints the value as a number,
// 0 to 2 in this order.
enum class Step { NormalOnly, NormalThenRare, RareOnly };

// In a child process: the store as the last run left it, then the coin changes, then it waits to be killed.
[[noreturn]] void child(const std::filesystem::path& dir, Step step, int readyFd) {
  // A returned value is an error. _exit skips the destructors and exit handlers copied from the
  // parent, which could otherwise delete the shared folder.
  if (engine::PrefsStore::openCurrent(dir)) _exit(2);
  auto& money = MoneyManager::Instance();
  money.Load();
  switch (step) {
    case Step::NormalOnly:
      money.AddNormalMoney(5, false);
      break;
    // The rare coins' write takes the pending normal coins along: 200 + 5 = 205 reaches the disk,
    // while the later 7 stays in memory and is lost.
    case Step::NormalThenRare:
      money.AddNormalMoney(5, false);
      money.AddRareMoney(5);
      money.AddNormalMoney(7, false);
      break;
    case Step::RareOnly:
      money.AddRareMoney(5);
      break;
  }
  char c = 1;
  // Tells the parent that the changes are done; a kill before this byte could hit a half-finished
  // step.
  if (::write(readyFd, &c, 1) != 1) _exit(3);
  while (true) ::pause();
}

TEST(MoneyKillTest, UnwrittenNormalCoinsAreLostRareCoinsNever) {
  struct Case {
    Step step;
    int normal, rare;
  } cases[] = {{Step::NormalOnly, 200, 3}, {Step::NormalThenRare, 205, 8}, {Step::RareOnly, 200, 8}};
  for (auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    waddle::test::EconomyServices services;
    auto& save = CommonMorvel::SaveManager::Instance();
    save.SetInt(SaveKeyDefine::KEY_NORMAL_MONEY, 200);
    save.SetInt(SaveKeyDefine::KEY_RARE_MONEY, 3);
    save.SetString(SaveKeyDefine::KEY_POPULATION, "{\"penguins\":[]}");
    save.SetInt(SaveKeyDefine::KEY_PLAYER_LOGIN_COUNT, 9);
    ASSERT_TRUE(save.Save());
    const auto before = engine::PrefsStore::current().entries();
    // Closed before the fork, since an open SQLite connection must not be carried into a child
    // process.
    engine::PrefsStore::setCurrent(nullptr);

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      child(services.dir.path(), c.step, fds[1]);
    }
    ::close(fds[1]);
    char c1 = 0;
    // If the child exits early, the pipe has no writer left and read returns 0, so the test fails
    // instead of hanging.
    ASSERT_EQ(::read(fds[0], &c1, 1), 1);
    ::close(fds[0]);
    ::kill(pid, SIGKILL);
    int status = 0;
    // Waits until the child is really gone before the store is opened again.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));

    services.restart();
    auto after = engine::PrefsStore::current().entries();
    EXPECT_EQ(services.diskInt(SaveKeyDefine::KEY_NORMAL_MONEY), c.normal);
    EXPECT_EQ(services.diskInt(SaveKeyDefine::KEY_RARE_MONEY), c.rare);
    // The coin keys are taken out of both sides, so the comparison covers everything else,
    // including added or missing keys.
    after.erase(std::string(SaveKeyDefine::KEY_NORMAL_MONEY));
    after.erase(std::string(SaveKeyDefine::KEY_RARE_MONEY));
    auto expected = before;
    expected.erase(std::string(SaveKeyDefine::KEY_NORMAL_MONEY));
    expected.erase(std::string(SaveKeyDefine::KEY_RARE_MONEY));
    EXPECT_EQ(after, expected);
  }
}

}  // namespace
