// An installed game (bin/waddle beside share/waddle/assets, wherever that prefix lies) plays from the
// assets installed with it, not from the source tree it was built in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/e2e/Run.h"

using waddle::e2e::readJson;
using waddle::e2e::TempDir;
namespace fs = std::filesystem;

namespace {

bool logged(const nlohmann::json& dump, const std::string& line) {
  for (const auto& l : dump["log"])
    if (l.get<std::string>().find(line) != std::string::npos) return true;
  return false;
}

TEST(InstalledGame, PlaysFromTheAssetsBesideItsOwnPrefix) {
  TempDir d;
  const fs::path bin = d.path() / "prefix/bin";
  fs::create_directories(bin);
  fs::copy_file(WADDLE_BINARY, bin / "waddle");
  const fs::path assets = (bin / WADDLE_INSTALL_ASSETS_FROM_BIN).lexically_normal();
  fs::create_directories(assets);
  fs::copy(WADDLE_SOURCE_ASSETS, assets, fs::copy_options::recursive);
  // One layout left out of the installed copy shows which folder the game reads.
  fs::remove(assets / "Layouts/CoinGetValue.yaml");

  const std::string cmd = "cd / && env -u WADDLE_ASSETS '" + (bin / "waddle").string() +
                          "' --headless --scene SceneHome --frames 60 --data-dir '" + (d / "data") +
                          "' --clock 2026-03-10T10:00:00 --dump '" + (d / "dump.json") + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const auto dump = readJson(d / "dump.json");
  EXPECT_TRUE(logged(dump, "asset not found: Layouts/CoinGetValue")) << "it read the source tree's assets";
  EXPECT_FALSE(logged(dump, "asset not found: Layouts/HomeCanvas")) << "it found the rest of them";
  ASSERT_FALSE(dump["scenes"].empty());
  EXPECT_EQ(dump["scenes"][0], "SceneHome");
}

}  // namespace
