// The language the game starts in, as the dump reports it: a stored value that is no language shows the
// English texts with the error line, and the store keeps what it held.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "tests/e2e/Run.h"

using waddle::e2e::runGame;
using waddle::e2e::TempDir;
using Json = nlohmann::json;

namespace {

constexpr const char* kUnknownLanguage = "本来通るはずのない処理";

// Writes the language key into the store of the data dir (made first by a short run of the start scene)
// as an integer, the way the game saves it.
void storeLanguage(const TempDir& d, int value) {
  auto r = runGame({"--headless", "--frames", "1", "--data-dir", d / "data"});
  ASSERT_EQ(r.status, 0) << r.err;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((d / "data/prefs.sqlite3").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES ('key_setting_language', 'int', ?)",
                               -1, &st, nullptr),
            SQLITE_OK);
  sqlite3_bind_int(st, 1, value);
  EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

bool logged(const Json& dump, const std::string& line) {
  for (const auto& l : dump["log"])
    if (l.get<std::string>() == line) return true;
  return false;
}

struct StartCase {
  const char* name;
  std::optional<int> stored;
  const char* current;
  const char* file;
  const char* loadLine;
  bool unknown;
};

TEST(Language, TheDumpShowsTheLanguageTheGameStartedIn) {
  const std::vector<StartCase> cases = {
      {"FreshInstall", std::nullopt, "Japanese", "Yamls/IngameTextJP", "言語設定ロード: Japanese", false},
      {"Chinese", 1, "Chinese", "Yamls/IngameTextCh", "言語設定ロード: Chinese", false},
      {"NoLanguage", 5, "English", "Yamls/IngameTextEn", "言語設定ロード: 5", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    if (c.stored) storeLanguage(d, *c.stored);
    auto r = runGame({"--headless", "--frames", "3", "--dump", "-", "--data-dir", d / "data"});
    ASSERT_EQ(r.status, 0) << r.err;
    Json dump = Json::parse(r.out);
    Json expected = {{"stored", c.stored ? Json(*c.stored) : Json(nullptr)}, {"current", c.current}, {"file", c.file}};
    EXPECT_EQ(dump["language"], expected);
    EXPECT_EQ(logged(dump, kUnknownLanguage), c.unknown);
    EXPECT_TRUE(logged(dump, c.loadLine));
    // The game only reads the language: what was stored is still there, and nothing was added.
    if (c.stored) {
      EXPECT_EQ(dump["prefs"]["key_setting_language"], (Json{{"kind", "int"}, {"value", *c.stored}}));
    } else {
      EXPECT_FALSE(dump["prefs"].contains("key_setting_language"));
    }
  }
}

}  // namespace
