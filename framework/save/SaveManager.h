#pragma once
#include <string>
#include <string_view>

#include "framework/scene/SingletonBase.h"

namespace CommonMorvel {

// The phone system whose defaults the game follows where they differ.
enum class DeviceOS { Android, IOS };

// The one facade over the preferences store (engine::PrefsStore::current()). Save forms write the store to
// the disk at once; Set forms change memory only until the next write.
class SaveManager : public SingletonBase<SaveManager> {
 public:
  // Reads the system setting from "Settings/Device" (os: Android or iOS); Android when it is not set.
  SaveManager();

  // Each Save form returns whether the write reached the disk; on failure an error line is logged and the
  // value stays in memory for the next write.
  bool SaveString(std::string_view key, std::string str);
  void SetString(std::string_view key, std::string str);
  // Absent or not a string: a warning line and the empty string.
  std::string LoadString(std::string_view key);

  bool SaveInt(std::string_view key, int num);
  void SetInt(std::string_view key, int num);
  // Absent or not an integer: a warning line and defaultNum.
  int LoadInt(std::string_view key, int defaultNum);

  bool SaveFloat(std::string_view key, float num);
  void SetFloat(std::string_view key, float num);
  // Absent or not a float: a warning line and defaultNum.
  float LoadFloat(std::string_view key, float defaultNum);

  // Stored as the integer 1 or 0.
  bool SaveBool(std::string_view key, bool val);
  void SetBool(std::string_view key, bool val);
  // Absent: defaultVal without a log line. Present: true exactly when the stored integer is 1; a value that
  // is not an integer reads as defaultVal with a warning line.
  bool LoadBool(std::string_view key, bool defaultVal);
  // LoadBool with the default of this game's system (OS()).
  bool LoadBoolByOS(std::string_view key, bool defaultValIOS, bool defaultValAndroid);

  bool HasKey(std::string_view key);
  // Writes every change since the last write; false (with an error line) when it could not.
  bool Save();
  // Removes every key (written to the disk with the next write).
  void DeleteAll();

  // Changes that belong together (an item list and the colony that wears its hats) reach the disk in one
  // transaction: while a batch is held, Save() only marks the write as due, and the end of the outermost
  // batch writes once.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
  };
  bool InBatch() const { return batchDepth_ > 0; }

  DeviceOS OS() const { return os_; }
  void SetOS(DeviceOS os) { os_ = os; }

  static constexpr std::string_view kNotSavedYet = "まだセーブされていません。キー：";
  static constexpr std::string_view kWrongKind = "セーブデータの種類が違います。キー：";
  static constexpr std::string_view kDeletedAll = "セーブデータを全て消去しました。";

 private:
  DeviceOS os_ = DeviceOS::Android;
  int batchDepth_ = 0;
  bool batchWriteDue_ = false;
};

}  // namespace CommonMorvel
