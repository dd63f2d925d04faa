// The attractor and the love focus in the running game: a long touch on the snow draws the colony's
// adults, lifting the finger lets them go, and the penguin the camera follows tells whom it likes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/e2e/Run.h"

using waddle::e2e::runGame;
using waddle::e2e::TempDir;
using Json = nlohmann::json;

namespace {

constexpr const char* kClock = "2026-03-10T10:00:00";
// The player has control once the camera's opening move is 40 % done, a little after frame 300.
constexpr int kControl = 360;
// A point on the snow in front of the home view (window pixels, origin lower left), held for 6 s; the run
// goes on for 5 s after.
const std::string kScript = "frames " + std::to_string(kControl) + "\nlong-touch 270 400 6\nframes 300\n";
constexpr int kTouchBegun = kControl + 50;  // held still for 0.78 s
constexpr int kTouchLifted = kControl + 361;

Json adult(int id, int likes) {
  // Two days old: grown up.
  Json r = waddle::e2e::penguinRecord(id, "Pen" + std::to_string(id), "timestr2026_3_8_10_0_0", "timestr2026_3_10_9_50_0");
  r["LikePenId"] = likes;
  r["IsMale"] = id % 2 == 0;
  return r;
}

// A data dir holding a colony.
void prepareColony(const std::string& dataDir, const std::vector<Json>& records) {
  auto r = runGame({"--headless", "--frames", "1", "--data-dir", dataDir});
  ASSERT_EQ(r.status, 0) << r.err;
  Json colony;
  colony["PenguinDatas"] = records;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dataDir + "/prefs.sqlite3").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES ('key_population', 'string', ?)",
                               -1, &st, nullptr),
            SQLITE_OK);
  const std::string text = colony.dump();
  sqlite3_bind_text(st, 1, text.c_str(), -1, SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
  sqlite3_finalize(st);
  sqlite3_close(db);
  waddle::e2e::knowsTheGame(dataDir);
}

// Runs the script on a fresh copy of the prepared data dir and dumps the state after `frames` frames (0:
// when the script ends).
Json stateAt(const TempDir& d, const std::string& script, int frames) {
  static int runs = 0;
  const std::string data = d / ("run" + std::to_string(++runs));
  std::filesystem::copy(d / "data", data, std::filesystem::copy_options::recursive);
  std::vector<std::string> args = {"--headless", "--scene", "SceneHome", "--data-dir", data, "--clock", kClock,
                                   "--script", script, "--dump", "-"};
  if (frames > 0) args.insert(args.end(), {"--frames", std::to_string(frames)});
  auto r = runGame(args);
  EXPECT_EQ(r.status, 0) << r.err;
  return Json::parse(r.out);
}

bool attracted(const Json& penguin) {
  return penguin["behavior"] == "AwareAttractor" || penguin["behavior"] == "MoveToAttractor";
}
int countAttracted(const Json& dump) {
  int n = 0;
  for (auto& p : dump["penguins"]) n += attracted(p);
  return n;
}
double flatDistance(const Json& a, const Json& b) {
  return std::hypot(a[0].get<double>() - b[0].get<double>(), a[2].get<double>() - b[2].get<double>());
}

TEST(Attractor, ALongTouchOnTheSnowDrawsPenguinsWhileTheFingerIsDown) {
  TempDir d;
  prepareColony(d / "data", {adult(1, -1), adult(2, -1), adult(3, -1), adult(4, -1), adult(5, -1), adult(6, -1)});
  const std::string script = d.write("script.txt", kScript);

  Json before = stateAt(d, script, kTouchBegun - 10);
  ASSERT_EQ(before["penguins"].size(), 6u);
  EXPECT_EQ(before["attractor"]["active"], false);
  EXPECT_EQ(before["attractor"]["position"][1], 2.0);
  EXPECT_EQ(countAttracted(before), 0);

  // While the finger is down the marker lies on the snow under it, and the adults around come to it.
  int attractedSeen = 0;
  Json point;
  for (int f = kTouchBegun + 20; f < kTouchLifted; f += 20) {
    Json during = stateAt(d, script, f);
    SCOPED_TRACE(f);
    ASSERT_EQ(during["attractor"]["active"], true);
    EXPECT_EQ(during["attractor"]["layer"], 14);
    EXPECT_EQ(during["attractor"]["position"][1], 0.0);
    if (point.is_null()) point = during["attractor"]["position"];
    EXPECT_EQ(during["attractor"]["position"], point);
    attractedSeen += countAttracted(during);
  }
  EXPECT_GT(attractedSeen, 0);

  // Lifted: the marker waits above the same spot, the adults that came stand round it, and once they
  // have looked round again none of them is drawn any more.
  Json lifted = stateAt(d, script, kTouchLifted + 2);
  EXPECT_EQ(lifted["attractor"]["active"], false);
  EXPECT_EQ(lifted["attractor"]["layer"], 0);
  EXPECT_EQ(lifted["attractor"]["position"][0], point[0]);
  EXPECT_EQ(lifted["attractor"]["position"][1], 2.0);
  EXPECT_EQ(lifted["attractor"]["position"][2], point[2]);
  int near = 0;
  for (auto& p : lifted["penguins"]) near += flatDistance(p["position"], point) < 5.0;
  EXPECT_GE(near, 2) << lifted["penguins"].dump();

  Json later = stateAt(d, script, kTouchLifted + 4 * 60);
  EXPECT_EQ(countAttracted(later), 0) << later["penguins"].dump();
}

// Where a point shows in the 540 x 960 window: the camera looks down 30.256 degrees with the vertical view
// of the dump (the field's whole width fits), from the home view (33 up, 57 back) unless told.
struct Screen {
  double x, y;
  std::string text() const { return std::to_string(x) + " " + std::to_string(y); }
  bool inside() const { return x > 20 && x < 520 && y > 20 && y < 940; }
};
Screen screenOf(double wx, double wy, double wz, const Json& cameraState) {
  const Json& camera = cameraState["position"];
  const double pitch = 30.256 * M_PI / 180, tanHalf = std::tan(cameraState["fieldOfView"].get<double>() / 2 * M_PI / 180);
  const double dx = wx - camera[0].get<double>(), dy = wy - camera[1].get<double>(), dz = wz - camera[2].get<double>();
  const double depth = -dy * std::sin(pitch) + dz * std::cos(pitch);
  const double height = dy * std::cos(pitch) + dz * std::sin(pitch);
  return {270 + dx / depth / (tanHalf * 540.0 / 960.0) * 270, 480 + height / depth / tanHalf * 480};
}
// A penguin's body, from the home view.
std::string screenOfPenguin(const Json& penguin, const Json& home) {
  const Json& p = penguin["position"];
  return screenOf(p[0].get<double>(), p[1].get<double>() + 1.3, p[2].get<double>(), home["camera"]).text();
}
// A point of the snow that the camera shows and no penguin stands near.
// Whether a screen point lies on a shown button or the money display, which take the touch before the field.
bool overInterface(const Json& dump, const Screen& s) {
  for (const auto& e : dump["ui"]) {
    const std::string path = e["path"];
    if (!path.ends_with("Button") && !path.ends_with("/MoneyScore")) continue;
    const auto& r = e["rect"];
    if (s.x >= r[0].get<double>() && s.x <= r[0].get<double>() + r[2].get<double>() && s.y >= r[1].get<double>() &&
        s.y <= r[1].get<double>() + r[3].get<double>())
      return true;
  }
  return false;
}

std::string clearSnow(const Json& dump) {
  for (double z = -15; z <= 15; z += 1.5) {
    for (double x = -15; x <= 15; x += 1.5) {
      if (std::hypot(x, z) > 16) continue;
      bool clear = true;
      for (auto& p : dump["penguins"])
        clear = clear && std::hypot(p["position"][0].get<double>() - x, p["position"][2].get<double>() - z) > 4;
      Screen s = screenOf(x, 0, z, dump["camera"]);
      if (clear && s.inside() && !overInterface(dump, s)) return s.text();
    }
  }
  ADD_FAILURE() << "no clear snow in view";
  return "270 60";
}

// A penguin standing still, on the screen, whose id is odd (it likes the next one) or even (it likes nobody).
const Json* standingPenguin(const Json& dump, bool odd) {
  for (auto& p : dump["penguins"]) {
    if (p["id"].get<int>() % 2 != (odd ? 1 : 0)) continue;
    if (p["behavior"] != "Stop" && p["behavior"] != "Sleep") continue;
    if (std::abs(p["position"][0].get<double>()) > 12) continue;
    return &p;
  }
  return nullptr;
}

TEST(Attractor, TheFollowedPenguinsLikingIsKeptUntilTheCameraChoosesAnother) {
  TempDir d;
  // Penguins 1, 3 and 5 like 2, 4 and 6, who like nobody.
  prepareColony(d / "data", {adult(1, 2), adult(2, -1), adult(3, 4), adult(4, -1), adult(5, 6), adult(6, -1)});
  const std::string wait = "frames " + std::to_string(kControl) + "\n";
  Json start = stateAt(d, d.write("wait.txt", wait), kControl);
  const Json* liker = standingPenguin(start, true);
  ASSERT_NE(liker, nullptr) << start["penguins"].dump();
  const int likerId = (*liker)["id"].get<int>();

  // Each step runs the whole script so far on a fresh copy of the colony: the same run up to there, so the
  // penguins stand where the last dump showed them.
  std::string script = wait + "double-tap " + screenOfPenguin(*liker, start) + "\nframes 180\n";
  Json atLiker = stateAt(d, d.write("liker.txt", script), 0);
  EXPECT_EQ(atLiker["camera"]["zoomed"], true);
  EXPECT_EQ(atLiker["loveFocus"]["isExistLove"], true);
  EXPECT_EQ(atLiker["loveFocus"]["firstPenName"], "Pen" + std::to_string(likerId));
  EXPECT_EQ(atLiker["loveFocus"]["secondPenName"], "Pen" + std::to_string(likerId + 1));

  // Back to the home view by a double tap on the snow: the pair is kept.
  script += "double-tap " + clearSnow(atLiker) + "\nframes 150\n";
  Json atHome = stateAt(d, d.write("home.txt", script), 0);
  EXPECT_EQ(atHome["camera"]["zoomed"], false);
  EXPECT_EQ(atHome["loveFocus"], atLiker["loveFocus"]);

  // Onto a penguin that likes nobody: no pair.
  const Json* loner = standingPenguin(atHome, false);
  ASSERT_NE(loner, nullptr) << atHome["penguins"].dump();
  script += "double-tap " + screenOfPenguin(*loner, atHome) + "\nframes 180\n";
  Json atLoner = stateAt(d, d.write("loner.txt", script), 0);
  EXPECT_EQ(atLoner["camera"]["zoomed"], true);
  EXPECT_EQ(atLoner["loveFocus"], Json::parse(R"({"isExistLove":false,"firstPenName":"","secondPenName":""})"));
}

}  // namespace
