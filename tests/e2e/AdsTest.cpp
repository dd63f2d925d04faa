// The advertising layer in the running game: the rewarded video loaded from start-up, unfilled loads
// retried until the network fills again, the rotating banner and the native advertisement in its frame,
// all through the script's ad commands and the dump's "ads" member.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/e2e/Run.h"

using waddle::e2e::readJson;
using waddle::e2e::runGame;
using waddle::e2e::TempDir;
using Json = nlohmann::json;

namespace {

void expectRect(const Json& rect, double x, double y, double w, double h) {
  ASSERT_EQ(rect.size(), 4u) << rect;
  EXPECT_NEAR(rect[0].get<double>(), x, 0.5) << rect;
  EXPECT_NEAR(rect[1].get<double>(), y, 0.5) << rect;
  EXPECT_NEAR(rect[2].get<double>(), w, 0.5) << rect;
  EXPECT_NEAR(rect[3].get<double>(), h, 0.5) << rect;
}

TEST(Ads, AnUnfilledVideoIsRetriedUntilTheNetworkFillsAgain) {
  TempDir d;
  auto script = d.write("s.txt",
                        "ad-outcome rewarded nofill\n"
                        "seconds 5\n"
                        "dump " + (d / "a.json") + "\n"
                        "seconds 5\n"
                        "dump " + (d / "b.json") + "\n"
                        "ad-outcome rewarded normal\n"
                        "seconds 5\n"
                        "dump " + (d / "c.json") + "\n");
  auto r = runGame({"--headless", "--data-dir", d / "data", "--script", script});
  ASSERT_EQ(r.status, 0) << r.err;
  const Json a = readJson(d / "a.json")["ads"]["rewarded"];
  const Json b = readJson(d / "b.json")["ads"]["rewarded"];
  const Json c = readJson(d / "c.json")["ads"]["rewarded"];
  EXPECT_EQ(a["ready"], false);
  EXPECT_GE(a["loads"].get<int>(), 2);
  EXPECT_EQ(b["ready"], false);
  EXPECT_GT(b["loads"].get<int>(), a["loads"].get<int>());
  EXPECT_GE(b["failures"].get<int>(), b["loads"].get<int>() - 1);
  EXPECT_EQ(b["plays"], 0);
  EXPECT_EQ(c["ready"], true);
  EXPECT_EQ(c["loads"].get<int>(), b["loads"].get<int>() + 1);
  EXPECT_EQ(c["failures"], b["failures"]);
  EXPECT_EQ(c["successes"], 0);
}

TEST(Ads, TheBannerRotatesEvery22SecondsAndTheNativeAdPlaysInItsFrame) {
  TempDir d;
  auto dump = [&](const char* name) { return "dump " + (d / name) + "\n"; };
  // The banner is asked for at 3 s and comes up 0.5 to 1.5 s later (the stand-in's load delay); each one
  // stays 22 s and the next one takes as long to load: the second comes between 25.6 s and 27.6 s, the
  // third between 48.1 s and 51.2 s.
  auto script = d.write("s.txt", "seconds 3\n" + dump("start.json") +
                                     "ad-banner show\n"
                                     "ad-native show 270 600 300 200\n"
                                     "seconds 4\n" +
                                     dump("shown.json") + "seconds 17\n" + dump("first.json") + "seconds 4\n" +
                                     dump("second.json") + "seconds 19.5\n" + dump("stillSecond.json") +
                                     "seconds 4.5\n" + dump("third.json") +
                                     "ad-native stop\n"
                                     "ad-banner stop\n"
                                     "seconds 1\n" +
                                     dump("stopped.json") + "seconds 30\n" + dump("later.json"));
  auto r = runGame({"--headless", "--data-dir", d / "data", "--script", script});
  ASSERT_EQ(r.status, 0) << r.err;

  // The rewarded video is loaded from start-up on.
  const Json start = readJson(d / "start.json")["ads"];
  EXPECT_EQ(start["rewarded"]["ready"], true);
  EXPECT_EQ(start["rewarded"]["loads"], 1);
  EXPECT_EQ(start["rewarded"]["failures"], 0);
  EXPECT_EQ(start["banner"]["state"], "WaitingReadySDK");
  EXPECT_EQ(start["banner"]["shown"], false);
  EXPECT_EQ(start["native"]["shows"], 0);

  const Json shown = readJson(d / "shown.json")["ads"];
  EXPECT_EQ(shown["banner"]["state"], "WaitingPlayCall");
  EXPECT_EQ(shown["banner"]["shown"], true);
  EXPECT_EQ(shown["banner"]["loads"], 1);
  EXPECT_EQ(shown["banner"]["shows"], 1);
  // 320 by 50 units at the bottom edge of a 540-pixel-wide window: 480 by 75 pixels, centred.
  expectRect(shown["banner"]["rect"], 30, 0, 480, 75);
  EXPECT_EQ(shown["native"]["state"], "WaitingPlayCall");
  EXPECT_EQ(shown["native"]["shown"], true);
  EXPECT_EQ(shown["native"]["shows"], 1);
  expectRect(shown["native"]["rect"], 120, 500, 300, 200);

  for (const auto& [file, shows] : {std::pair{"first.json", 1}, {"second.json", 2}, {"stillSecond.json", 2}, {"third.json", 3}}) {
    const Json banner = readJson(d / file)["ads"]["banner"];
    EXPECT_EQ(banner["shows"], shows) << file;
    EXPECT_EQ(banner["loads"], shows) << file;
    EXPECT_EQ(banner["shown"], true) << file;
  }
  // The native advertisement does not rotate.
  EXPECT_EQ(readJson(d / "third.json")["ads"]["native"]["shows"], 1);

  const Json stopped = readJson(d / "stopped.json")["ads"];
  EXPECT_EQ(stopped["banner"]["shown"], false);
  EXPECT_EQ(stopped["banner"]["state"], "WaitingLoadCall");
  EXPECT_EQ(stopped["native"]["shown"], false);
  EXPECT_EQ(stopped["native"]["state"], "WaitingLoadCall");
  const Json later = readJson(d / "later.json")["ads"];
  EXPECT_EQ(later["banner"]["shows"], 3);
  EXPECT_EQ(later["banner"]["shown"], false);
  EXPECT_EQ(later["native"]["shows"], 1);
  EXPECT_EQ(later["rewarded"]["ready"], true);
}

TEST(Ads, BadAdCommandsStopTheScriptNamingTheLine) {
  TempDir d;
  for (const char* line : {"ad-outcome video normal", "ad-outcome rewarded sometimes", "ad-banner hide",
                           "ad-native show 270 600 0 200", "ad-native show 270 600 300", "ad-native stop now"}) {
    auto script = d.write("s.txt", std::string(line) + "\n");
    auto r = runGame({"--headless", "--data-dir", d / "data", "--script", script});
    EXPECT_EQ(r.status, 3) << line;
    EXPECT_NE(r.err.find("s.txt:1:"), std::string::npos) << line << ": " << r.err;
  }
}

}  // namespace
