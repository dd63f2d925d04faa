#pragma once
// The preferences store: text keys mapped to strings, 32-bit integers and 32-bit floats, kept in memory
// and written to one SQLite file on request.
//
// The file holds exactly one table,
//   prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN ('string','int','float')), value NOT NULL)
// and is read whole when the store opens. set() and clear() change memory only; save() writes every
// changed key in one transaction, which is on the disk when save() returns. A process killed at any
// moment leaves the file as of its last completed save. A file that is not such a store is never
// written to: opening it fails with a message that names the file and the reason.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

enum class PrefKind { String, Int, Float };

// "string", "int" or "float": the kind column of the file and the dump.
std::string_view prefKindName(PrefKind kind);

using PrefValue = std::variant<std::string, std::int32_t, float>;
PrefKind prefKindOf(const PrefValue& value);

class PrefsStore {
 public:
  static constexpr std::string_view kFileName = "prefs.sqlite3";

  // How a commit reaches the disk. Both are durable when save() returns; Wal is the faster of the two
  // for large values (see bench/store_bench.cpp).
  enum class Journal { Wal, Rollback };

  // A store that lives in memory only: save() succeeds and writes nothing.
  PrefsStore();
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Opens the store file, making a new store when the file does not exist or is empty (0 bytes); an error
  // text when the file cannot be used: any other file that is not a whole store, or a store that cannot
  // be written. A refused file is left exactly as it was, and nothing is left beside it.
  using Opened = std::variant<std::unique_ptr<PrefsStore>, std::string>;
  static Opened open(const std::filesystem::path& file, Journal journal = Journal::Wal);

  // The store of this run. Until one is opened it is a memory-only store, so code and tests that
  // never open a file still work.
  static PrefsStore& current();
  // Opens `<dataDir>/prefs.sqlite3` and makes it the store of this run; an error text otherwise.
  static std::optional<std::string> openCurrent(const std::filesystem::path& dataDir);
  static void setCurrent(std::unique_ptr<PrefsStore> store);
  // Writes what is unsaved, then goes back to a memory-only store. An error text when the write failed.
  static std::optional<std::string> closeCurrent();

  const PrefValue* find(std::string_view key) const;
  bool has(std::string_view key) const { return find(key) != nullptr; }
  void set(std::string_view key, PrefValue value);
  // Removes every key.
  void clear();

  bool hasUnsavedChanges() const { return cleared_ || !dirty_.empty(); }
  // Writes every change since the last save in one transaction. On failure nothing of it is written,
  // memory keeps the changes and the next save tries again; the result is the error text.
  std::optional<std::string> save();

  const std::map<std::string, PrefValue, std::less<>>& entries() const { return values_; }
  // Every key as {"kind": "string"|"int"|"float", "value": ...}, keys in order.
  nlohmann::ordered_json dump() const;

  // The file behind the store; empty for a memory-only store.
  const std::filesystem::path& file() const { return file_; }

 private:
  struct Db;
  explicit PrefsStore(std::unique_ptr<Db> db, std::filesystem::path file);

  std::unique_ptr<Db> db_;
  std::filesystem::path file_;
  std::map<std::string, PrefValue, std::less<>> values_;
  std::set<std::string, std::less<>> dirty_;  // keys to write (or delete, when no longer in values_)
  bool cleared_ = false;                      // every row goes before the dirty keys are written
};

}  // namespace engine
