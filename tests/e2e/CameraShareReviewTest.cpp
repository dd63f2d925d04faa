// The camera button's picture, its view and the day's sharing reward, and the review reward's offer, played
// through the game. The picture needs pixels, so those runs use a window on a virtual X screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/e2e/Run.h"

namespace {

using Json = nlohmann::json;
using waddle::e2e::RunResult;
using waddle::e2e::TempDir;

constexpr const char* kStorePage = "https://littlefloe.example/store/apps/details?id=org.littlefloe.waddle";
// Long enough for the home to hand over control when started on its own scene.
constexpr const char* kWaitForControl = "frames 480\n";

// A player who knows the game, has answered the notification invitation and has the stored login count
// (the visit itself adds one before the offers are checked).
void preparePlayer(const std::string& dataDir, int storedLogins,
                   std::vector<std::pair<std::string, Json>> more = {}) {
  waddle::e2e::knowsTheGame(dataDir);
  more.emplace_back("key_player_check_local_notify_permit", 1);
  more.emplace_back("key_player_login_count", storedLogins);
  waddle::e2e::storeValues(dataDir + "/prefs.sqlite3", more);
}

std::vector<std::string> homeArgs(const std::string& dataDir, const std::string& clock, const std::string& script,
                                  const std::string& window = "540x960") {
  return {"--scene", "SceneHome", "--seed", "0", "--window", window, "--data-dir", dataDir, "--clock", clock,
          "--script", script};
}

RunResult playHeadless(const TempDir& d, const std::string& name, const std::string& clock, const std::string& script,
                       const std::vector<std::string>& env = {}) {
  auto args = homeArgs(d / "data", clock, d.write(name + ".txt", script));
  args.insert(args.begin(), "--headless");
  return waddle::e2e::runGame(args, env);
}

const Json* shownElement(const Json& dump, const std::string& tail) {
  for (const auto& e : dump["ui"]) {
    const std::string path = e["path"];
    if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0 &&
        (path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/'))
      return &e;
  }
  return nullptr;
}

bool hasLine(const Json& dump, const std::string& part) {
  for (const auto& l : dump["log"])
    if (l.get<std::string>().find(part) != std::string::npos) return true;
  return false;
}

Json prefValue(const Json& dump, const std::string& key) {
  const auto& prefs = dump["prefs"];
  return prefs.contains(key) ? prefs[key]["value"] : Json();
}

bool ownsItem(const Json& dump, int itemNo) {
  for (const auto& item : dump["items"])
    if (item.value("No", -1) == itemNo) return true;
  return false;
}

// Width and height from a PNG file's header.
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  auto be = [&h](int at) {
    return (std::uint32_t(h[at]) << 24) | (std::uint32_t(h[at + 1]) << 16) | (std::uint32_t(h[at + 2]) << 8) | h[at + 3];
  };
  return {be(16), be(20)};
}

// One picture and its offer: the camera button, the view growing in, the share dialog after 3 s, the
// dialog's answer, then the back button.
std::string takeAndShare(const TempDir& d, const std::string& tag, const std::string& answer) {
  return "tap-ui CameraButton\nseconds 1\ndump " +
         (d / (tag + "-shown.json")) + "\nseconds 3\ndump " +
         (d / (tag + "-dialog.json")) + "\ntap-ui " + answer + "\nframes 10\ndump " + (d / (tag + "-back.json")) +
         "\ntap-ui ScreenShotResultBackButton\nseconds 2\ndump " + (d / (tag + "-done.json")) + "\n";
}

TEST(CameraShareReview, ThePictureIsSharedAndTheFirstShareOfTheDayEarnsTheRewardOnlyOnce) {
  if (!waddle::e2e::canRunWindowed()) GTEST_SKIP() << "xvfb-run is not available: the picture needs a window";
  TempDir small, big;
  // The last reward was a year ago to the day: the day's reward is due all the same.
  preparePlayer(small / "data", 9, {{"key_player_ss_share_bonus_get_datetime", "timestr2025_6_7_10_0_0"}});
  preparePlayer(big / "data", 3);
  // The zoom moves by frames, however slowly the window draws them.
  const std::string zoom = std::string(kWaitForControl) + "double-tap-penguin 0\nframes 150\n";
  const std::string script = zoom + "dump " + (small / "zoomed.json") + "\n" +
                             takeAndShare(small, "first", "GlobalDialog/CenterButton") +
                             takeAndShare(small, "second", "GlobalDialog/CenterButton") +
                             takeAndShare(small, "third", "GlobalDialog/CloseButton");
  auto bigRun = std::async(std::launch::async, [&big, &zoom] {
    return waddle::e2e::runGameWindowed(homeArgs(big / "data", "2026-06-07T12:00:00",
                                                 big.write("s.txt", zoom + "tap-ui CameraButton\nseconds 1\n"),
                                                 "1080x1920"));
  });
  RunResult r = waddle::e2e::runGameWindowed(homeArgs(small / "data", "2026-06-07T12:00:00", small.write("s.txt", script)));
  ASSERT_EQ(r.status, 0) << r.err;
  RunResult rb = bigRun.get();
  ASSERT_EQ(rb.status, 0) << rb.err;
  EXPECT_EQ(pngSize(big / "data/ssdevice.png"), std::make_pair(972u, 972u));

  // The mark on the camera button says the day's reward is waiting.
  const Json zoomed = waddle::e2e::readJson(small / "zoomed.json");
  ASSERT_TRUE(shownElement(zoomed, "CameraButton")) << "the camera button shows while zoomed";
  ASSERT_TRUE(shownElement(zoomed, "ReviewRewardButton"));
  EXPECT_TRUE(shownElement(zoomed, "CameraAttentionMark"));

  // The picture shows in its view, the back button a little later; the camera waits for the view to close.
  const Json shown = waddle::e2e::readJson(small / "first-shown.json");
  const Json* waiting = shownElement(shown, "CameraButton");
  ASSERT_TRUE(waiting);
  EXPECT_FALSE((*waiting)["interactable"].get<bool>());
  EXPECT_TRUE(shownElement(shown, "ScreenShotResult/Contents/ImageContents/SSRawImage"));
  EXPECT_FALSE(shownElement(shown, "ScreenShotResultBackButton")) << "the back button waits 3 s";
  EXPECT_EQ(shown["screenshot"]["captures"], 1);
  EXPECT_TRUE(shownElement(shown, "ReviewRewardButton")) << "the badges come back once the picture is taken";
  EXPECT_EQ(pngSize(small / "data/ssdevice.png"), std::make_pair(486u, 486u));

  // The offer names the reward; the view steps aside while it is open.
  const Json dialog = waddle::e2e::readJson(small / "first-dialog.json");
  EXPECT_TRUE(dialog["dialogs"]["global"]["shown"].get<bool>());
  EXPECT_NE(dialog["dialogs"]["global"]["main"].get<std::string>().find("<sprite=\"coin02ui\" index=0>x1"),
            std::string::npos)
      << dialog["dialogs"]["global"]["main"];
  EXPECT_FALSE(shownElement(dialog, "ScreenShotResult/Contents"));
  EXPECT_TRUE(shownElement(dialog, "GlobalDialog/Frame/Image/SharePhoto"));
  EXPECT_EQ(dialog["share"], Json::array());

  // Sharing hands the text and the picture to the share sheet; the view comes back with its button.
  const Json back = waddle::e2e::readJson(small / "first-back.json");
  ASSERT_EQ(back["share"].size(), 1u);
  const Json& request = back["share"][0];
  EXPECT_EQ(request["image"], small / "data/ssdevice.png");
  EXPECT_EQ(request["url"], "");
  EXPECT_NE(request["text"].get<std::string>().find(kStorePage), std::string::npos) << request["text"];
  EXPECT_TRUE(shownElement(back, "ScreenShotResultBackButton"));
  EXPECT_FALSE(shownElement(back, "SharePhoto")) << "the photo leaves the common dialog with its answer";
  int sharedFiles = 0;
  for (const auto& f : std::filesystem::directory_iterator(small.path() / "data/shared"))
    sharedFiles += f.path().extension() == ".png" || f.path().extension() == ".txt";
  EXPECT_EQ(sharedFiles, 4) << "two shares in the run, each a picture and its text";

  // Leaving the view grants the reward once, records the day and takes the mark away.
  const Json first = waddle::e2e::readJson(small / "first-done.json");
  EXPECT_EQ(first["money"]["rare"], 1);
  EXPECT_EQ(first["imageDialog"]["title"], "GET!!!");
  EXPECT_EQ(prefValue(first, "key_player_ss_share_bonus_get_datetime").get<std::string>().rfind("timestr2026_6_7_12_", 0),
            0u);
  EXPECT_FALSE(shownElement(first, "ScreenShotResult"));
  const Json* camera = shownElement(first, "CameraButton");
  ASSERT_TRUE(camera);
  EXPECT_TRUE((*camera)["interactable"].get<bool>()) << "the camera can be used again";
  EXPECT_FALSE(shownElement(first, "CameraAttentionMark"));

  // The second share of the day offers the plain text and grants nothing.
  const Json secondDialog = waddle::e2e::readJson(small / "second-dialog.json");
  EXPECT_EQ(secondDialog["dialogs"]["global"]["main"].get<std::string>().find("coin02ui"), std::string::npos);
  const Json second = waddle::e2e::readJson(small / "second-done.json");
  EXPECT_EQ(second["share"].size(), 2u);
  EXPECT_EQ(second["money"]["rare"], 1);
  EXPECT_EQ(second["screenshot"]["captures"], 2);

  // Closing the offer shares nothing and still brings the view and then the camera back.
  const Json thirdBack = waddle::e2e::readJson(small / "third-back.json");
  EXPECT_TRUE(shownElement(thirdBack, "ScreenShotResultBackButton"));
  const Json third = waddle::e2e::readJson(small / "third-done.json");
  EXPECT_EQ(third["share"].size(), 2u);
  EXPECT_EQ(third["money"]["rare"], 1);
  const Json* cameraAgain = shownElement(third, "CameraButton");
  ASSERT_TRUE(cameraAgain);
  EXPECT_TRUE((*cameraAgain)["interactable"].get<bool>());
}

// Without a window there are no pixels: no view, no offer, and the button is usable again at once.
// The same run declines the review reward on its first offer.
TEST(CameraShareReview, TheReviewRewardIsOfferedAfterTheTenthLoginAndAgainThreeDaysAfterARefusal) {
  TempDir d, few, badId;
  preparePlayer(d / "data", 9);   // this visit is the tenth login
  preparePlayer(few / "data", 8);  // the ninth
  preparePlayer(badId / "data", 9);
  const std::filesystem::path assets = badId.path() / "assets";
  std::filesystem::copy(WADDLE_SOURCE_ASSETS, assets, std::filesystem::copy_options::recursive);
  std::ofstream(assets / "Settings/StorePages.yaml")
      << "store:\n  androidID: \"org.littlefloe.waddle&referrer=x\"\n  iosID: 0\n"
         "  detailsPage: \"https://littlefloe.example/store/apps/details?id=\"\n"
         "website: \"https://littlefloe.example/waddle\"\n";

  const std::string accept = std::string(kWaitForControl) + "tap-ui ReviewRewardButton\nframes 5\n" +
                             "tap-ui GlobalDialog/CenterButton\nseconds 2\ndump ";
  auto fewRun = std::async(std::launch::async, [&few] {
    return playHeadless(few, "s", "2026-12-01T12:00:00", std::string(kWaitForControl) + "dump " + (few / "home.json") + "\n");
  });
  auto badRun = std::async(std::launch::async, [&badId, &accept] {
    return playHeadless(badId, "s", "2026-12-01T12:00:00", accept + (badId / "accepted.json") + "\n",
                        {"WADDLE_ASSETS=" + (badId.path() / "assets").string()});
  });

  RunResult r = playHeadless(d, "first", "2026-12-01T12:00:00",
                             std::string(kWaitForControl) + "dump " + (d / "offered.json") +
                                 "\ndouble-tap-penguin 0\nseconds 2\ntap-ui CameraButton\nframes 5\ndump " +
                                 (d / "camera.json") + "\ntap-ui ReviewRewardButton\nframes 5\ndump " +
                                 (d / "dialog.json") + "\ntap-ui GlobalDialog/CloseButton\nframes 5\ndump " +
                                 (d / "refused.json") + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const Json offered = waddle::e2e::readJson(d / "offered.json");
  EXPECT_TRUE(shownElement(offered, "ReviewRewardButton"));
  EXPECT_TRUE(shownElement(offered, "ReviewRewardPanel"));

  const Json camera = waddle::e2e::readJson(d / "camera.json");
  EXPECT_TRUE(hasLine(camera, "スクリーンショットの画素がないので、結果画面を出さずにカメラボタンを戻します"));
  EXPECT_FALSE(shownElement(camera, "ScreenShotResult"));
  EXPECT_FALSE(camera["dialogs"]["global"]["shown"].get<bool>());
  const Json* button = shownElement(camera, "CameraButton");
  ASSERT_TRUE(button);
  EXPECT_TRUE((*button)["interactable"].get<bool>());
  EXPECT_EQ(camera["share"], Json::array());

  const Json dialog = waddle::e2e::readJson(d / "dialog.json");
  EXPECT_TRUE(dialog["dialogs"]["global"]["shown"].get<bool>());
  EXPECT_EQ(dialog["dialogs"]["global"]["center"], "レビューを書く");
  EXPECT_FALSE(shownElement(dialog, "ReviewRewardButton"));
  const Json refused = waddle::e2e::readJson(d / "refused.json");
  EXPECT_EQ(prefValue(refused, "key_review_reward_display_datetime").get<std::string>().rfind("timestr2026_12_4_12_0_", 0),
            0u)
      << prefValue(refused, "key_review_reward_display_datetime");
  EXPECT_FALSE(shownElement(refused, "ReviewRewardButton")) << "gone for the rest of the visit";
  EXPECT_EQ(refused["urls"], Json::array());
  EXPECT_FALSE(ownsItem(refused, 8));

  // Three days later, a minute early: not yet. A minute late: offered, and taken.
  RunResult early = playHeadless(d, "early", "2026-12-04T11:59:00",
                                 std::string(kWaitForControl) + "dump " + (d / "early.json") + "\n");
  ASSERT_EQ(early.status, 0) << early.err;
  const Json earlyDump = waddle::e2e::readJson(d / "early.json");
  EXPECT_FALSE(shownElement(earlyDump, "ReviewRewardButton"));
  EXPECT_TRUE(hasLine(earlyDump, "条件を満たしていないので、レビューリワード削除"));
  RunResult late = playHeadless(d, "late", "2026-12-04T12:01:00", accept + (d / "accepted.json") + "\n");
  ASSERT_EQ(late.status, 0) << late.err;
  const Json accepted = waddle::e2e::readJson(d / "accepted.json");
  EXPECT_EQ(accepted["urls"], Json::array({kStorePage}));
  EXPECT_TRUE(ownsItem(accepted, 8)) << accepted["items"];
  EXPECT_EQ(prefValue(accepted, "key_player_review_reward_get"), 1);
  EXPECT_EQ(accepted["imageDialog"]["title"], "GET!!!");
  EXPECT_FALSE(accepted["dialogs"]["global"]["shown"].get<bool>());

  // The ninth login is not offered the reward.
  RunResult fr = fewRun.get();
  ASSERT_EQ(fr.status, 0) << fr.err;
  const Json fewDump = waddle::e2e::readJson(few / "home.json");
  EXPECT_FALSE(shownElement(fewDump, "ReviewRewardButton"));
  EXPECT_TRUE(hasLine(fewDump, "ログイン回数を満たした:False"));

  // A store id that could carry more than a name opens nothing; the reward is still given.
  RunResult br = badRun.get();
  ASSERT_EQ(br.status, 0) << br.err;
  const Json bad = waddle::e2e::readJson(badId / "accepted.json");
  EXPECT_EQ(bad["urls"], Json::array());
  EXPECT_TRUE(hasLine(bad, "レビューのストアIDが不正なので、ストアページを開きません"));
  EXPECT_TRUE(ownsItem(bad, 8));
  EXPECT_EQ(prefValue(bad, "key_player_review_reward_get"), 1);
}

}  // namespace
