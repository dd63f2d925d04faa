/*
 * Runs the home scene repeatedly on one data dir with the clock moved on by hours, and checks the
 * balance and what has gathered on the field meanwhile. The saved state links the runs, so their
 * order matters.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/e2e/Run.h"

using waddle::e2e::runGame;
using waddle::e2e::TempDir;
using Json = nlohmann::json;

namespace {

// Plays 300 frames and parses the dump from standard output. The data dir keeps what the run
// saved, so the next call on it continues the same colony.
Json homeRun(const TempDir& d, const std::string& clock) {
  auto r = runGame({"--headless", "--scene", "SceneHome", "--data-dir", d / "data", "--clock", clock, "--frames", "300",
                    "--dump", "-"});
  EXPECT_EQ(r.status, 0) << r.err;
  return Json::parse(r.out);
}

TEST(FieldItems, TimeAwayLeavesCoinsAndDroppingsAndTheBalanceStartsAt180) {
  TempDir d;
  Json first = homeRun(d, "2026-03-10T10:00:00");
  EXPECT_EQ(first["money"]["normal"], 180);
  EXPECT_EQ(first["money"]["rare"], 0);
  EXPECT_EQ(first["prefs"]["key_normal_money"]["value"], 180);
  EXPECT_EQ(first["counts"]["coins"], 0);
  EXPECT_EQ(first["counts"]["droppings"], 0);

  // Coming back after a long while: the field holds what the colony left meanwhile.
  Json later = homeRun(d, "2026-03-10T14:00:00");
  EXPECT_GT(later["counts"]["coins"].get<int>() + later["counts"]["smallCoins"].get<int>(), 0) << later["counts"];
  EXPECT_GT(later["counts"]["droppings"].get<int>(), 0) << later["counts"];
  EXPECT_EQ(later["prefs"]["key_player_login_count"]["value"], 3);
  EXPECT_EQ(later["camera"]["focus"], -1);

  // The same run twice gives the same field.
  TempDir twin;
  // Run only for what it saves; without it the twin would have no time away to catch up on.
  homeRun(twin, "2026-03-10T10:00:00");
  EXPECT_EQ(homeRun(twin, "2026-03-10T14:00:00")["counts"], later["counts"]);
}

}  // namespace
