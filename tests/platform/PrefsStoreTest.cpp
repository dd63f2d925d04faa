/*
 * Checks that a key-value store kept in an SQLite file gives back what was saved and refuses files
 * it cannot read, without changing them. Values go from memory through a save into the file, and a
 * second store opened on the same path shows what really arrived there. Other tests build or
 * damage the file with raw bytes or direct SQLite calls before the store opens it. Each test has
 * its own temporary directory, but the current store is shared by the process, so the test that
 * uses it resets it at both ends.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "engine/platform/PrefsStore.h"
#include "tests/platform/TempDir.h"

using engine::PrefsStore;
using engine::PrefValue;

namespace {

// Records a failed open as a test failure and returns null, since gtest's ASSERT macros cannot be
// used in a function that returns a value. The tests therefore assert the pointer before they use
// it.
std::unique_ptr<PrefsStore> openOk(const std::filesystem::path& file,
                                   PrefsStore::Journal journal = PrefsStore::Journal::Wal) {
  auto opened = PrefsStore::open(file, journal);
  if (auto* err = std::get_if<std::string>(&opened)) {
    ADD_FAILURE() << *err;
    return nullptr;
  }
  return std::get<std::unique_ptr<PrefsStore>>(std::move(opened));
}

std::string readBytes(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f << bytes;
}

// Runs SQL on a file with SQLite directly, as another program would.
void sql(const std::filesystem::path& file, const std::string& text) {
  sqlite3* db = nullptr;
  // A failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  int rc = sqlite3_exec(db, text.c_str(), nullptr, nullptr, &err);
  EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
  // sqlite3_free accepts null, so this also holds when the statement succeeded and set no message.
  sqlite3_free(err);
  sqlite3_close(db);
}

// Every TEST_P below runs once for each journal mode, as the promises about saved values must not
// depend on it.
class PrefsStoreTest : public ::testing::TestWithParam<PrefsStore::Journal> {
 protected:
  waddle::test::TempDir dir;
  // Must stay below dir, because members are initialized in the order of their declaration and
  // this one uses dir.
  std::filesystem::path file = dir.path() / "prefs.sqlite3";
};

TEST_P(PrefsStoreTest, SavedValuesOfEveryKindComeBackAfterReopening) {
  // The length is given because the text holds a zero byte, where a plain C string would end. Four
  // kana of 3 bytes make 12, the zero is 1 and the JSON is 7, which gives 20.
  const std::string text = std::string("ペンギン\0{\"a\":1}", 20) + std::string(1000, 'x');
  {
    auto store = openOk(file, GetParam());
    ASSERT_TRUE(store);
    store->set("s", text);
    store->set("empty", std::string());
    store->set("min", std::numeric_limits<std::int32_t>::min());
    store->set("max", std::numeric_limits<std::int32_t>::max());
    store->set("f", 0.4f);
    store->set("tiny", std::numeric_limits<float>::denorm_min());
    store->set("inf", -std::numeric_limits<float>::infinity());
    // SQLite turns a bound NaN into NULL, which the NOT NULL value column would reject, so this
    // value cannot simply be stored as a real.
    store->set("nan", std::numeric_limits<float>::quiet_NaN());
    store->set("changes kind", 5);
    ASSERT_EQ(store->save(), std::nullopt);
    // The first save has already written this key as an int, so the second must replace both the
    // kind and the value of an existing row.
    store->set("changes kind", std::string("five"));
    ASSERT_EQ(store->save(), std::nullopt);
  }
  auto store = openOk(file, GetParam());
  ASSERT_TRUE(store);
  EXPECT_EQ(store->entries().size(), 9u);
  EXPECT_EQ(*store->find("s"), PrefValue(text));
  EXPECT_EQ(*store->find("empty"), PrefValue(std::string()));
  EXPECT_EQ(*store->find("min"), PrefValue(std::numeric_limits<std::int32_t>::min()));
  EXPECT_EQ(*store->find("max"), PrefValue(std::numeric_limits<std::int32_t>::max()));
  EXPECT_EQ(*store->find("f"), PrefValue(0.4f));
  EXPECT_EQ(*store->find("tiny"), PrefValue(std::numeric_limits<float>::denorm_min()));
  EXPECT_EQ(*store->find("inf"), PrefValue(-std::numeric_limits<float>::infinity()));
  // NaN is unequal to itself, so the kind and the value are checked separately instead of with
  // PrefValue's equality.
  ASSERT_TRUE(std::holds_alternative<float>(*store->find("nan")));
  EXPECT_TRUE(std::isnan(std::get<float>(*store->find("nan"))));
  EXPECT_EQ(*store->find("changes kind"), PrefValue(std::string("five")));
  EXPECT_FALSE(store->has("never"));
}

TEST_P(PrefsStoreTest, SetChangesMemoryOnlyUntilSave) {
  auto store = openOk(file, GetParam());
  ASSERT_TRUE(store);
  store->set("coins", 10);
  ASSERT_EQ(store->save(), std::nullopt);
  store->set("coins", 11);
  store->set("new", std::string("n"));
  EXPECT_TRUE(store->hasUnsavedChanges());
  EXPECT_EQ(*store->find("coins"), PrefValue(11));
  {
    // A second reader sees the file, which still has the last saved state.
    auto other = openOk(file, GetParam());
    ASSERT_TRUE(other);
    EXPECT_EQ(*other->find("coins"), PrefValue(10));
    EXPECT_FALSE(other->has("new"));
  }
  ASSERT_EQ(store->save(), std::nullopt);
  EXPECT_FALSE(store->hasUnsavedChanges());
  store.reset();
  auto again = openOk(file, GetParam());
  ASSERT_TRUE(again);
  EXPECT_EQ(*again->find("coins"), PrefValue(11));
  EXPECT_EQ(*again->find("new"), PrefValue(std::string("n")));
}

TEST_P(PrefsStoreTest, ClearRemovesEveryKeyFromTheFileAtTheNextSave) {
  auto store = openOk(file, GetParam());
  ASSERT_TRUE(store);
  store->set("a", 1);
  store->set("b", 2.5f);
  ASSERT_EQ(store->save(), std::nullopt);
  store->clear();
  EXPECT_FALSE(store->has("a"));
  // Set after clear but before the save, so one save has to remove a and b and still write c.
  store->set("c", std::string("kept"));
  ASSERT_EQ(store->save(), std::nullopt);
  store.reset();
  auto again = openOk(file, GetParam());
  ASSERT_TRUE(again);
  ASSERT_EQ(again->entries().size(), 1u);
  EXPECT_EQ(*again->find("c"), PrefValue(std::string("kept")));
}

TEST_P(PrefsStoreTest, AFailedSaveKeepsTheChangesForTheNextOne) {
  auto store = openOk(file, GetParam());
  ASSERT_TRUE(store);
  store->set("coins", 1);
  ASSERT_EQ(store->save(), std::nullopt);
  store->set("coins", 2);
  {
    // Another program holds the write lock for longer than the store waits.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // EXCLUSIVE takes the lock at once; a plain BEGIN would wait for the first statement and leave
    // the store free to save.
    ASSERT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto err = store->save();
    ASSERT_TRUE(err.has_value());
    EXPECT_NE(err->find(file.string()), std::string::npos) << *err;
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  // The failed save must not count the change as written. No set follows, so the next save can
  // only write 2 if the store still remembers it as pending.
  EXPECT_TRUE(store->hasUnsavedChanges());
  ASSERT_EQ(store->save(), std::nullopt);
  store.reset();
  auto again = openOk(file, GetParam());
  ASSERT_TRUE(again);
  EXPECT_EQ(*again->find("coins"), PrefValue(2));
}

// The last argument names the runs Wal and Rollback in the test output instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Journals, PrefsStoreTest,
                         ::testing::Values(PrefsStore::Journal::Wal, PrefsStore::Journal::Rollback),
                         [](const auto& info) { return info.param == PrefsStore::Journal::Wal ? "Wal" : "Rollback"; });

class PrefsStoreFileTest : public ::testing::Test {
 protected:
  waddle::test::TempDir dir;
  std::filesystem::path file = dir.path() / "prefs.sqlite3";

  // A real store with a few keys and a value long enough to span many pages.
  std::string makeStore(PrefsStore::Journal journal = PrefsStore::Journal::Rollback) {
    {
      auto store = openOk(file, journal);
      store->set("key_population", std::string(20000, 'p'));
      store->set("key_normal_money", 180);
      store->set("key_reward_a_expected_val", 0.4f);
      EXPECT_EQ(store->save(), std::nullopt);
    }
    // The inner block has closed the store, so these are the bytes of a finished file. In the
    // write-ahead log's mode, SQLite moves the log into the file when the last connection closes.
    return readBytes(file);
  }

  // Opening must fail, name the file and the reason, and leave the file and its neighbours untouched.
  void expectRefused(const std::string& reason) {
    auto before = readBytes(file);
    // Counts the directory's entries, so a journal or log file that the refused open leaves behind
    // shows up as a difference.
    auto neighbours = std::distance(std::filesystem::directory_iterator(dir.path()), {});
    auto opened = PrefsStore::open(file);
    auto* err = std::get_if<std::string>(&opened);
    ASSERT_NE(err, nullptr) << "a bad file was accepted";
    EXPECT_NE(err->find(file.string()), std::string::npos) << *err;
    EXPECT_NE(err->find(reason), std::string::npos) << *err;
    opened = std::string();
    EXPECT_EQ(readBytes(file), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), neighbours);
  }
};

TEST_F(PrefsStoreFileTest, TruncatedStoresAreRefusedAndKept) {
  auto whole = makeStore();
  // The cuts at 99 and 100 bytes lie on either side of the end of SQLite's 100-byte header. The
  // 20000-byte value alone makes the file longer than two pages of 4096, so keeping 4096 bytes and
  // dropping the last 4096 are different cuts.
  ASSERT_GT(whole.size(), 8192u);
  // SQLite itself reads a file of a byte as an empty database, which would be taken for a new store.
  for (std::size_t size : {std::size_t(1), std::size_t(50), std::size_t(99), std::size_t(100), std::size_t(4096),
                           whole.size() / 2, whole.size() - 4096, whole.size() - 1}) {
    SCOPED_TRACE(size);
    writeBytes(file, whole.substr(0, size));
    expectRefused("");
  }
}

TEST_F(PrefsStoreFileTest, OtherProgramsFilesAreRefusedAndKept) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"text file", [](auto& f) { writeBytes(f, "key_normal_money=180\n"); }, "not an SQLite database"},
      {"another database", [](auto& f) { sql(f, "CREATE TABLE songs(title TEXT); INSERT INTO songs VALUES('a');"); },
       "\"songs\""},
      {"prefs of another shape", [](auto& f) { sql(f, "CREATE TABLE prefs(key TEXT, value TEXT);"); }, "another shape"},
      {"prefs plus another table",
       [](auto& f) {
         // The prefs table has the accepted declaration here, so the extra table is the only
         // reason left to refuse the file.
         sql(f,
             "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN "
             "('string','int','float')), value NOT NULL); CREATE TABLE extra(x);");
       },
       "\"extra\""},
      {"int that is text",
       [](auto& f) {
         // SQLite itself accepts this row: the CHECK looks only at kind, and value has no declared
         // type. The mismatch has to be found when the rows are read.
         sql(f,
             "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN "
             "('string','int','float')), value NOT NULL); INSERT INTO prefs VALUES('key_normal_money','int','lots');");
       },
       "\"key_normal_money\" is marked int"},
      {"a database without tables", [](auto& f) { sql(f, "PRAGMA user_version = 7;"); }, "no prefs table"},
      {"int beyond 32 bits",
       [](auto& f) {
         // 4294967296 is 2 to the power of 32. SQLite stores it as a 64-bit integer, and cutting
         // it to 32 bits would silently give 0.
         sql(f,
             "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN "
             "('string','int','float')), value NOT NULL); INSERT INTO prefs VALUES('n','int',4294967296);");
       },
       "beyond 32 bits"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, SQLite would open the previous case's file and add its tables to that, or fail
    // on the text file.
    std::filesystem::remove(file);
    c.make(file);
    expectRefused(c.reason);
  }
}

TEST_F(PrefsStoreFileTest, HeadersThatSqliteWouldMisreadAreRefusedAndKept) {
  struct Case {
    const char* name;
    std::size_t at;
    // A std::string keeps the zero bytes, which a C string would end at. The encoding takes four
    // bytes, highest first: 0, 0, 1, 1 is 256 + 1 = 257, though its last byte alone would look
    // like the valid encoding 1.
    std::string bytes;
    const char* reason;
  };
  using namespace std::string_literals;
  // SQLite opens a write version above 2 for reading only, and reads an unknown encoding as another one.
  const Case cases[] = {
      {"write version 3", 18, "\x03"s, "lets SQLite only read it (write version 3 at byte 18)"},
      {"write version 255", 18, "\xff"s, "write version 255"},
      {"write version 0", 18, "\x00"s, "header is damaged"},
      {"read version 0", 19, "\x00"s, "header is damaged"},
      {"text encoding 0", 56, "\0\0\0\0"s, "text encoding 0 at byte 56"},
      {"text encoding 4", 56, "\0\0\0\x04"s, "text encoding 4 at byte 56"},
      {"text encoding 7", 56, "\0\0\0\x07"s, "text encoding 7 at byte 56"},
      {"text encoding beyond 255", 56, "\0\0\x01\x01"s, "text encoding 257 at byte 56"},
  };
  // In the write-ahead log's mode SQLite makes files beside the store as it reads it: they go again.
  for (auto journal : {PrefsStore::Journal::Rollback, PrefsStore::Journal::Wal}) {
    // The file still holds the last damaged header of the previous round, which makeStore could
    // not open.
    std::filesystem::remove(file);
    const auto whole = makeStore(journal);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (journal == PrefsStore::Journal::Wal ? " (Wal)" : " (Rollback)"));
      auto patched = whole;
      // As many bytes go in as come out, so the file keeps its size and everything after the
      // header field stays in place.
      patched.replace(c.at, c.bytes.size(), c.bytes);
      writeBytes(file, patched);
      expectRefused(c.reason);
    }
  }
}

TEST_F(PrefsStoreFileTest, StoresWrittenInOtherWaysStillOpen) {
  constexpr const char* kTable =
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN "
      "('string','int','float')), value NOT NULL); INSERT INTO prefs VALUES('name','string','ペンギン');";
  struct Case {
    const char* name;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"UTF-16le", [&] { sql(file, std::string("PRAGMA encoding = 'UTF-16le'; ") + kTable); }},
      {"UTF-16be", [&] { sql(file, std::string("PRAGMA encoding = 'UTF-16be'; ") + kTable); }},
      // What a kill during the first start of an earlier build left: the table only in the log, whose
      // pages (the header's text encoding among them) come before the file's.
      {"made inside its write-ahead log",
       [&] {
         // The source has its own directory, so the connection that is still open never touches
         // the files the store will open.
         waddle::test::TempDir other;
         const auto source = other.path() / "prefs.sqlite3";
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(source.c_str(), &db), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(db, (std::string("PRAGMA journal_mode=WAL; ") + kTable).c_str(), nullptr, nullptr,
                                nullptr),
                   SQLITE_OK);
         // Both files are copied while the connection is open. Closing it first would move the log
         // into the database and delete the log, and the case would test an ordinary file.
         std::filesystem::copy_file(source, file);
         std::filesystem::copy_file(source.string() + "-wal", file.string() + "-wal");
         sqlite3_close(db);
         // Byte 59 is the lowest byte of the header's text encoding. Zero confirms that the main
         // file alone names no encoding and that the store has to take the log into account.
         ASSERT_EQ(readBytes(file)[59], '\0');
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log files go too, since a log left by one case could be applied to the next case's
    // database.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    c.make();
    auto store = openOk(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(*store->find("name"), PrefValue(std::string("ペンギン")));
    // Saving one more key shows that the accepted file can be written as well as read.
    store->set("coins", 5);
    EXPECT_EQ(store->save(), std::nullopt);
  }
}

TEST_F(PrefsStoreFileTest, ARefusedFileKeepsItsWriteAheadLogApart) {
  // Another program's database whose last changes are still in its log beside it.
  waddle::test::TempDir other;
  const auto source = other.path() / "songs.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(source.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE songs(title TEXT); INSERT INTO songs VALUES('a');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Copied before the connection closes, as closing would empty the log into the database and
  // remove it.
  std::filesystem::copy_file(source, file);
  std::filesystem::copy_file(source.string() + "-wal", file.string() + "-wal");
  sqlite3_close(db);
  const auto main = readBytes(file), log = readBytes(file.string() + "-wal");
  // readBytes returns an empty string for a missing file too, so without this check the comparison
  // of the logs could pass with no log at all.
  ASSERT_FALSE(log.empty());

  auto opened = PrefsStore::open(file);
  ASSERT_TRUE(std::holds_alternative<std::string>(opened));
  // The table was created after the switch to the write-ahead log, so its name can only come from
  // the log. The store must read the log to name it, yet leave both files as they were.
  EXPECT_NE(std::get<std::string>(opened).find("\"songs\""), std::string::npos);
  opened = std::string();
  EXPECT_EQ(readBytes(file), main);
  EXPECT_EQ(readBytes(file.string() + "-wal"), log);
}

TEST_F(PrefsStoreFileTest, ADirectoryInPlaceOfTheFileIsRefused) {
  std::filesystem::create_directory(file);
  auto opened = PrefsStore::open(file);
  auto* err = std::get_if<std::string>(&opened);
  ASSERT_NE(err, nullptr);
  EXPECT_NE(err->find("not a regular file"), std::string::npos) << *err;
}

TEST_F(PrefsStoreFileTest, AStoreLookedAtWithTheSqliteToolStillOpens) {
  makeStore();
  // ANALYZE adds SQLite's own table sqlite_stat1 to the file. The check for tables of other
  // programs must not take it for one.
  sql(file, "ANALYZE; UPDATE prefs SET value = 200 WHERE key = 'key_normal_money';");
  auto store = openOk(file);
  ASSERT_TRUE(store);
  EXPECT_EQ(*store->find("key_normal_money"), PrefValue(200));
}

TEST_F(PrefsStoreFileTest, AnEmptyFileIsAFreshStore) {
  // What a kill during the very first start can leave behind.
  writeBytes(file, "");
  // A length of zero is the one short file that is accepted; a single byte is refused in the
  // truncation test above.
  auto store = openOk(file);
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->entries().empty());
  store->set("a", 1);
  EXPECT_EQ(store->save(), std::nullopt);
}

TEST_F(PrefsStoreFileTest, TheTableIsExactlyTheDocumentedOne) {
  makeStore();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  // SQLite keeps the text of the CREATE TABLE statement, so even a change of spacing fails here.
  // The index it makes for the text primary key has the type index and is left out.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE type='table'", -1, &s, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
               "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN "
               "('string','int','float')), value NOT NULL)");
  EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
  sqlite3_finalize(s);
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT kind, typeof(value) FROM prefs ORDER BY key", -1, &s, nullptr), SQLITE_OK);
  std::vector<std::string> rows;
  // The column pointers are valid only until the next step, so each row is copied into a string at
  // once.
  while (sqlite3_step(s) == SQLITE_ROW)
    rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) + "/" +
                   reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
  sqlite3_finalize(s);
  sqlite3_close(db);
  // In key order: key_normal_money, key_population, key_reward_a_expected_val. typeof shows how
  // SQLite stored each value, which kind alone does not prove.
  EXPECT_EQ(rows, (std::vector<std::string>{"int/integer", "string/text", "float/real"}));
}

TEST(PrefsStoreDump, ListsEveryKeyWithItsKindAndValue) {
  // A store made without open has no file and lives in memory only, which is enough for dump.
  PrefsStore store;
  store.set("key_setting_language", 2);
  store.set("key_reward_a_expected_val", 0.4f);
  store.set("key_population", std::string("{\"PenguinDatas\":[]}"));
  // The keys come out sorted, not in the order they were set. The float must print as 0.4, where
  // plain widening to double would give 0.4000000059604645.
  EXPECT_EQ(store.dump().dump(), R"({"key_population":{"kind":"string","value":"{\"PenguinDatas\":[]}"},)"
                                 R"("key_reward_a_expected_val":{"kind":"float","value":0.4},)"
                                 R"("key_setting_language":{"kind":"int","value":2}})");
}

TEST(PrefsStoreCurrent, IsMemoryOnlyUntilOpenedAndSavesWhenClosed) {
  waddle::test::TempDir dir;
  PrefsStore::setCurrent(nullptr);
  // Even after setCurrent(nullptr), current() returns a usable store; its empty path shows that it
  // has no file.
  EXPECT_TRUE(PrefsStore::current().file().empty());
  ASSERT_EQ(PrefsStore::openCurrent(dir.path()), std::nullopt);
  EXPECT_EQ(PrefsStore::current().file(), dir.path() / "prefs.sqlite3");
  // No save follows, so the value can reach the file only through closeCurrent.
  PrefsStore::current().set("unsaved at exit", 7);
  EXPECT_EQ(PrefsStore::closeCurrent(), std::nullopt);
  EXPECT_TRUE(PrefsStore::current().file().empty());
  auto store = openOk(dir.path() / "prefs.sqlite3");
  ASSERT_TRUE(store);
  EXPECT_EQ(*store->find("unsaved at exit"), PrefValue(7));
  PrefsStore::setCurrent(nullptr);
}

}  // namespace
