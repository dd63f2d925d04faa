#include "engine/platform/PrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/platform/StoreFileHeader.h"

namespace engine {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN "
    "('string','int','float')), value NOT NULL)";

// SQLite's REAL cannot hold a NaN (it turns into NULL, which the table refuses), so a NaN float is
// written as this text; it is the only text accepted under the kind 'float'.
constexpr std::string_view kNaNText = "NaN";

std::string normalisedSql(std::string_view sql) {
  std::string out;
  for (char c : sql)
    if (!std::isspace(static_cast<unsigned char>(c)))
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::optional<PrefKind> kindFromName(std::string_view name) {
  if (name == "string") return PrefKind::String;
  if (name == "int") return PrefKind::Int;
  if (name == "float") return PrefKind::Float;
  return std::nullopt;
}

struct StmtDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

std::string_view columnText(sqlite3_stmt* s, int col) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(s, col))) : std::string_view();
}

std::string describe(sqlite3* db, int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
      return "it is not an SQLite database (another program's file?)";
    case SQLITE_CORRUPT:
      return std::string("it is damaged or truncated (") + sqlite3_errmsg(db) + ")";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "another program is holding it locked";
    case SQLITE_FULL:
      return "the disk is full";
    case SQLITE_READONLY:
      return "it cannot be written (check its permissions)";
    default:
      return sqlite3_errmsg(db);
  }
}

// SQLite makes a write-ahead log and its index beside a file in that mode as soon as it reads it. A refused
// file is to be left as it was found, so what its open made beside it goes again: the index, and the log
// while it holds nothing.
class SideFiles {
 public:
  explicit SideFiles(const std::filesystem::path& file)
      : log_(file.string() + "-wal"),
        index_(file.string() + "-shm"),
        hadLog_(exists(log_)),
        hadIndex_(exists(index_)) {}
  ~SideFiles() {
    if (!removeWhatWasMade) return;
    std::error_code ec;
    if (!hadLog_ && std::filesystem::file_size(log_, ec) == 0 && !ec) std::filesystem::remove(log_, ec);
    if (!hadIndex_) std::filesystem::remove(index_, ec);
  }
  SideFiles(const SideFiles&) = delete;
  SideFiles& operator=(const SideFiles&) = delete;
  bool removeWhatWasMade = false;

 private:
  static bool exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(p, ec);
  }
  std::filesystem::path log_, index_;
  bool hadLog_, hadIndex_;
};

void syncDirectory(const std::filesystem::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string_view prefKindName(PrefKind kind) {
  switch (kind) {
    case PrefKind::String:
      return "string";
    case PrefKind::Int:
      return "int";
    case PrefKind::Float:
      return "float";
  }
  return "string";
}

PrefKind prefKindOf(const PrefValue& value) {
  if (std::holds_alternative<std::int32_t>(value)) return PrefKind::Int;
  if (std::holds_alternative<float>(value)) return PrefKind::Float;
  return PrefKind::String;
}

struct PrefsStore::Db {
  sqlite3* handle = nullptr;
  Stmt upsert, remove, removeAll, begin, commit, rollback;

  ~Db() {
    upsert.reset();
    remove.reset();
    removeAll.reset();
    begin.reset();
    commit.reset();
    rollback.reset();
    if (handle) sqlite3_close_v2(handle);
  }

  // Runs one statement that returns no rows of interest; the SQLite result code.
  int exec(const char* sql) { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr); }

  int prepare(const char* sql, Stmt& out) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    out.reset(s);
    return rc;
  }

  // Writes a row inside a transaction and takes it back; what went wrong, if anything.
  std::optional<std::string> probeWrite() {
    int rc = exec("BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) rc = exec("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES ('', 'int', 0)");
    std::optional<std::string> why;
    if (rc != SQLITE_OK) why = describe(handle, rc);
    if (!sqlite3_get_autocommit(handle)) {
      rc = exec("ROLLBACK");
      if (rc != SQLITE_OK && !why) why = describe(handle, rc);
    }
    return why;
  }

  // Steps a prepared statement that returns no rows, and makes it ready for the next use.
  int run(sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }
};

PrefsStore::PrefsStore() = default;
PrefsStore::PrefsStore(std::unique_ptr<Db> db, std::filesystem::path file)
    : db_(std::move(db)), file_(std::move(file)) {}
PrefsStore::~PrefsStore() = default;

PrefsStore::Opened PrefsStore::open(const std::filesystem::path& file, Journal journal) {
  namespace fs = std::filesystem;
  std::error_code ec;
  auto status = fs::status(file, ec);
  const bool existed = fs::exists(status);
  // Declared before the connection, so that it runs once the connection has closed.
  SideFiles sideFiles(file);
  auto refuse = [&](const std::string& why) -> Opened {
    sideFiles.removeWhatWasMade = true;
    if (existed)
      return "cannot use the preferences store " + file.string() + ": " + why + "; the file was left as it is";
    return "cannot create the preferences store " + file.string() + ": " + why;
  };
  if (existed && !fs::is_regular_file(status)) return refuse("it is not a regular file");

  auto db = std::make_unique<Db>();
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (existed ? 0 : SQLITE_OPEN_CREATE);
  int rc = sqlite3_open_v2(file.c_str(), &db->handle, flags, nullptr);
  if (rc != SQLITE_OK) return refuse(db->handle ? describe(db->handle, rc) : "out of memory");
  sqlite3_extended_result_codes(db->handle, 1);
  sqlite3_busy_timeout(db->handle, 2000);
  // Closing a refused file must not fold a write-ahead log into it.
  sqlite3_db_config(db->handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (sqlite3_db_readonly(db->handle, "main") == 1) return refuse("it cannot be written (check its permissions)");

  // When SQLite cannot read a file at all, its header often tells why more plainly.
  auto refuseUnread = [&](int code) {
    if (existed)
      if (auto problem = StoreFileHeader::problem(file, true)) return refuse(*problem);
    return refuse(describe(db->handle, code));
  };

  // Until the file is known to be a store, it is only read.
  bool table = false, tables = false;
  {
    Stmt s;
    rc = db->prepare("SELECT type, name, sql FROM sqlite_master", s);
    if (rc != SQLITE_OK) return refuseUnread(rc);
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
      tables = true;
      auto type = columnText(s.get(), 0);
      auto name = columnText(s.get(), 1);
      if (type == "table" && name == "prefs") {
        if (normalisedSql(columnText(s.get(), 2)) != normalisedSql(kCreateTable))
          return refuse("its prefs table has another shape (" + std::string(columnText(s.get(), 2)) + "), expected " +
                        kCreateTable);
        table = true;
      } else if (!name.starts_with("sqlite_")) {  // SQLite's own objects (the key index, statistics) belong
        return refuse("it holds the " + std::string(type) + " \"" + std::string(name) +
                      "\", so it is not a preferences store");
      }
    }
    if (rc != SQLITE_DONE) return refuseUnread(rc);
  }

  // That first read has rolled back any first commit that a kill cut short, so the size is the store's
  // own now. Only a file without a byte in it starts a new store; any other file must be a whole one.
  ec.clear();
  const auto size = existed ? fs::file_size(file, ec) : 0;
  if (ec) return refuse(ec.message());
  const bool fresh = size == 0;
  std::map<std::string, PrefValue, std::less<>> values;
  if (!fresh) {
    const auto logSize = fs::file_size(file.string() + "-wal", ec);
    const bool logHoldsPages = !ec && logSize > StoreFileHeader::kSize;
    ec.clear();
    if (auto problem = StoreFileHeader::problem(file, !tables || logHoldsPages)) return refuse(*problem);
    if (!table) return refuse("it has no prefs table, so it is not a preferences store");

    // SQLite reads a short last page as zeros, so a file cut inside a page would pass its checks.
    Stmt pageSize;
    rc = db->prepare("PRAGMA page_size", pageSize);
    if (rc == SQLITE_OK && (rc = sqlite3_step(pageSize.get())) == SQLITE_ROW) rc = SQLITE_OK;
    if (rc != SQLITE_OK) return refuse(describe(db->handle, rc));
    const auto page = static_cast<std::uintmax_t>(sqlite3_column_int64(pageSize.get(), 0));
    if (page == 0 || size % page != 0) return refuse("it is truncated (it does not end on a whole page)");

    Stmt check;
    rc = db->prepare("PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return refuse(describe(db->handle, rc));
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return refuse(describe(db->handle, rc));
    if (auto verdict = columnText(check.get(), 0); verdict != "ok")
      return refuse("it is damaged or truncated (" + std::string(verdict) + ")");

    Stmt rows;
    rc = db->prepare("SELECT key, kind, value FROM prefs", rows);
    if (rc != SQLITE_OK) return refuse(describe(db->handle, rc));
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
      if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT) return refuse("a key that is not text");
      std::string key(columnText(rows.get(), 0));
      auto kind = kindFromName(columnText(rows.get(), 1));
      if (!kind) return refuse("the key \"" + key + "\" has an unknown kind");
      const int type = sqlite3_column_type(rows.get(), 2);
      auto bad = [&](const char* what) {
        return refuse("the key \"" + key + "\" is marked " + std::string(prefKindName(*kind)) + " but holds " + what);
      };
      switch (*kind) {
        case PrefKind::String:
          if (type != SQLITE_TEXT) return bad("a value that is not text");
          values[key] = std::string(columnText(rows.get(), 2));
          break;
        case PrefKind::Int: {
          if (type != SQLITE_INTEGER) return bad("a value that is not an integer");
          auto v = sqlite3_column_int64(rows.get(), 2);
          if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return bad("an integer beyond 32 bits");
          values[key] = static_cast<std::int32_t>(v);
          break;
        }
        case PrefKind::Float:
          if (type == SQLITE_FLOAT || type == SQLITE_INTEGER)
            values[key] = static_cast<float>(sqlite3_column_double(rows.get(), 2));
          else if (type == SQLITE_TEXT && columnText(rows.get(), 2) == kNaNText)
            values[key] = std::numeric_limits<float>::quiet_NaN();
          else
            return bad("a value that is not a number");
          break;
      }
    }
    if (rc != SQLITE_DONE) return refuse(describe(db->handle, rc));
    rows.reset();

    // A store that cannot be written would be played on with every save failing. A write that is taken
    // back shows it, whatever the reason (another program holding it, a read-only file or disk).
    if (auto why = db->probeWrite()) return refuse(*why);
  }

  // The file is a store (or empty): from here on it may be written.
  sqlite3_db_config(db->handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // FULL: a commit is on the disk when it returns, in either journal mode.
  if ((rc = db->exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return refuse(describe(db->handle, rc));
  if (fresh) {
    // Made with a rollback journal, so that a kill leaves either an empty file or a whole store.
    rc = db->exec("BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) rc = db->exec(kCreateTable);
    if (rc == SQLITE_OK) rc = db->exec("COMMIT");
    if (rc != SQLITE_OK) {
      auto why = describe(db->handle, rc);
      db->exec("ROLLBACK");
      return refuse(why);
    }
    // The new file's directory entry must last as well.
    syncDirectory(file.parent_path());
  }
  {
    Stmt mode;
    rc = db->prepare(journal == Journal::Wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE", mode);
    if (rc == SQLITE_OK) rc = sqlite3_step(mode.get());
    if (rc != SQLITE_ROW) return refuse(describe(db->handle, rc));
  }
  if ((rc = db->prepare("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES (?1, ?2, ?3)", db->upsert)) ||
      (rc = db->prepare("DELETE FROM prefs WHERE key = ?1", db->remove)) ||
      (rc = db->prepare("DELETE FROM prefs", db->removeAll)) || (rc = db->prepare("BEGIN IMMEDIATE", db->begin)) ||
      (rc = db->prepare("COMMIT", db->commit)) || (rc = db->prepare("ROLLBACK", db->rollback)))
    return refuse(describe(db->handle, rc));

  auto store = std::unique_ptr<PrefsStore>(new PrefsStore(std::move(db), file));
  store->values_ = std::move(values);
  return store;
}

namespace {
std::unique_ptr<PrefsStore>& currentSlot() {
  static std::unique_ptr<PrefsStore> store;
  return store;
}
}  // namespace

PrefsStore& PrefsStore::current() {
  auto& slot = currentSlot();
  if (!slot) slot = std::make_unique<PrefsStore>();
  return *slot;
}

std::optional<std::string> PrefsStore::openCurrent(const std::filesystem::path& dataDir) {
  auto opened = open(dataDir / kFileName);
  if (auto* err = std::get_if<std::string>(&opened)) return *err;
  setCurrent(std::get<std::unique_ptr<PrefsStore>>(std::move(opened)));
  return std::nullopt;
}

void PrefsStore::setCurrent(std::unique_ptr<PrefsStore> store) { currentSlot() = std::move(store); }

std::optional<std::string> PrefsStore::closeCurrent() {
  auto& slot = currentSlot();
  std::optional<std::string> err;
  if (slot) err = slot->save();
  slot.reset();
  return err;
}

const PrefValue* PrefsStore::find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void PrefsStore::set(std::string_view key, PrefValue value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    // Same kind and value (NaN included): nothing to write.
    bool same = it->second.index() == value.index() &&
                (it->second == value || (std::holds_alternative<float>(value) && std::isnan(std::get<float>(value)) &&
                                         std::isnan(std::get<float>(it->second))));
    if (same) return;
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  dirty_.emplace(key);
}

void PrefsStore::clear() {
  values_.clear();
  dirty_.clear();
  cleared_ = true;
}

std::optional<std::string> PrefsStore::save() {
  if (!hasUnsavedChanges()) return std::nullopt;
  if (!db_) {
    dirty_.clear();
    cleared_ = false;
    return std::nullopt;
  }
  auto failed = [&](int rc) -> std::optional<std::string> {
    std::string why = "cannot write the preferences store " + file_.string() + ": " + describe(db_->handle, rc);
    if (!sqlite3_get_autocommit(db_->handle)) db_->run(db_->rollback.get());
    return why;
  };
  int rc = db_->run(db_->begin.get());
  if (rc != SQLITE_OK) return failed(rc);
  if (cleared_ && (rc = db_->run(db_->removeAll.get())) != SQLITE_OK) return failed(rc);
  for (const auto& key : dirty_) {
    auto it = values_.find(key);
    if (it == values_.end()) {
      sqlite3_bind_text(db_->remove.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if ((rc = db_->run(db_->remove.get())) != SQLITE_OK) return failed(rc);
      continue;
    }
    sqlite3_stmt* s = db_->upsert.get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    auto kind = prefKindName(prefKindOf(it->second));
    sqlite3_bind_text(s, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_STATIC);
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::string>) {
            sqlite3_bind_text64(s, 3, v.data(), v.size(), SQLITE_STATIC, SQLITE_UTF8);
          } else if constexpr (std::is_same_v<T, std::int32_t>) {
            sqlite3_bind_int(s, 3, v);
          } else if (std::isnan(v)) {
            sqlite3_bind_text(s, 3, kNaNText.data(), static_cast<int>(kNaNText.size()), SQLITE_STATIC);
          } else {
            sqlite3_bind_double(s, 3, static_cast<double>(v));
          }
        },
        it->second);
    if ((rc = db_->run(s)) != SQLITE_OK) return failed(rc);
  }
  if ((rc = db_->run(db_->commit.get())) != SQLITE_OK) return failed(rc);
  dirty_.clear();
  cleared_ = false;
  return std::nullopt;
}

nlohmann::ordered_json PrefsStore::dump() const {
  auto out = nlohmann::ordered_json::object();
  for (const auto& [key, value] : values_) {
    nlohmann::ordered_json v;
    std::visit(
        [&](const auto& x) {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, float>) {
            // The float's shortest text, so that 0.4f reads 0.4 and not 0.4000000059604645.
            char buf[32];
            auto r = std::to_chars(buf, buf + sizeof buf, x);
            v = std::isfinite(x) ? nlohmann::ordered_json(std::strtod(std::string(buf, r.ptr).c_str(), nullptr))
                                 : nlohmann::ordered_json(nullptr);
          } else {
            v = x;
          }
        },
        value);
    out[key] = {{"kind", prefKindName(prefKindOf(value))}, {"value", std::move(v)}};
  }
  return out;
}

}  // namespace engine
