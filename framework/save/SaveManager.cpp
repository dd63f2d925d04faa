/*
 * Reads and writes typed values in the preferences store and answers a missing or wrongly typed
 * value with a default. The Save forms call their Set form and then Save(), the one place that
 * writes to the disk. While a Batch is held, Save() only notes that a write is due, and the end of
 * the outermost Batch carries it out.
 */
#include "framework/save/SaveManager.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/platform/PrefsStore.h"

namespace CommonMorvel {

namespace {

constexpr const char* kDeviceSettings = "Settings/Device";

engine::PrefsStore& store() { return engine::PrefsStore::current(); }

std::string lower(std::string s) {
  // std::tolower is defined only for unsigned char values and EOF, so a negative char from a
  // non-ASCII text must be converted first.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The desktop build plays as the Android version unless the device settings say iOS.
DeviceOS readDeviceOS() {
  auto file = engine::Assets::find(kDeviceSettings);
  if (!file) return DeviceOS::Android;
  auto text = engine::Assets::readText(kDeviceSettings);
  if (!text) return DeviceOS::Android;
  try {
    // Malformed text makes Load throw, and an os that is a list or a map makes as<std::string>()
    // throw; both end in the catch below and so in Android.
    auto os = YAML::Load(*text)["os"];
    if (!os) return DeviceOS::Android;
    auto name = lower(os.as<std::string>());
    if (name == "ios") return DeviceOS::IOS;
    if (name == "android") return DeviceOS::Android;
    engine::Log::warning("設定 os は Android か iOS です（" + file->string() + "）：" + os.as<std::string>());
  } catch (const YAML::Exception& e) {
    engine::Log::error("設定ファイルを読めません：" + file->string() + "：" + e.what());
  }
  return DeviceOS::Android;
}

void warnNotSaved(std::string_view key) {
  engine::Log::warning(std::string(SaveManager::kNotSavedYet) + std::string(key));
}

void warnWrongKind(std::string_view key, const engine::PrefValue& v) {
  engine::Log::warning(std::string(SaveManager::kWrongKind) + std::string(key) + "（" +
                       std::string(engine::prefKindName(engine::prefKindOf(v))) + "）");
}

}  // namespace

// The settings file is read once, here; afterwards only SetOS changes the system.
SaveManager::SaveManager() : os_(readDeviceOS()) {}

bool SaveManager::SaveString(std::string_view key, std::string str) {
  SetString(key, std::move(str));
  return Save();
}

void SaveManager::SetString(std::string_view key, std::string str) { store().set(key, std::move(str)); }

std::string SaveManager::LoadString(std::string_view key) {
  const auto* v = store().find(key);
  if (!v) {
    warnNotSaved(key);
    return {};
  }
  if (const auto* s = std::get_if<std::string>(v)) return *s;
  warnWrongKind(key, *v);
  return {};
}

bool SaveManager::SaveInt(std::string_view key, int num) {
  SetInt(key, num);
  return Save();
}

// LoadInt asks the stored variant for exactly std::int32_t, so the value has to go in as that
// type.
void SaveManager::SetInt(std::string_view key, int num) { store().set(key, static_cast<std::int32_t>(num)); }

int SaveManager::LoadInt(std::string_view key, int defaultNum) {
  const auto* v = store().find(key);
  if (!v) {
    warnNotSaved(key);
    return defaultNum;
  }
  // Kinds are not converted: a key written by SetFloat gives defaultNum here, not a rounded
  // number.
  if (const auto* n = std::get_if<std::int32_t>(v)) return *n;
  warnWrongKind(key, *v);
  return defaultNum;
}

bool SaveManager::SaveFloat(std::string_view key, float num) {
  SetFloat(key, num);
  return Save();
}

void SaveManager::SetFloat(std::string_view key, float num) { store().set(key, num); }

float SaveManager::LoadFloat(std::string_view key, float defaultNum) {
  const auto* v = store().find(key);
  if (!v) {
    warnNotSaved(key);
    return defaultNum;
  }
  if (const auto* f = std::get_if<float>(v)) return *f;
  warnWrongKind(key, *v);
  return defaultNum;
}

bool SaveManager::SaveBool(std::string_view key, bool val) { return SaveInt(key, val ? 1 : 0); }

void SaveManager::SetBool(std::string_view key, bool val) { SetInt(key, val ? 1 : 0); }

bool SaveManager::LoadBool(std::string_view key, bool defaultVal) {
  const auto* v = store().find(key);
  // The store is asked directly because LoadInt would log a warning for an absent key.
  if (!v) return defaultVal;
  // A stored 2 reads as false, not as defaultVal.
  if (const auto* n = std::get_if<std::int32_t>(v)) return *n == 1;
  warnWrongKind(key, *v);
  return defaultVal;
}

bool SaveManager::LoadBoolByOS(std::string_view key, bool defaultValIOS, bool defaultValAndroid) {
  return LoadBool(key, os_ == DeviceOS::IOS ? defaultValIOS : defaultValAndroid);
}

bool SaveManager::HasKey(std::string_view key) { return store().has(key); }

bool SaveManager::Save() {
  // Here true means only that the write is noted. A failure at the end of the batch appears in the
  // log alone, since a destructor has no result to return.
  if (batchDepth_ > 0) {
    batchWriteDue_ = true;
    return true;
  }
  if (auto err = store().save()) {
    engine::Log::error("セーブに失敗しました：" + *err);
    return false;
  }
  return true;
}

// Hold the batch in a named local object: a temporary ends with its own statement, and the saves
// after it would each write.
SaveManager::Batch::Batch() { ++SaveManager::Instance().batchDepth_; }

SaveManager::Batch::~Batch() {
  auto& save = SaveManager::Instance();
  if (save.batchDepth_ <= 0) return;  // the service was replaced while the batch was held
  // With two nested batches the inner end lowers the depth from 2 to 1 and returns; the outer one
  // reaches 0 and writes. Set calls alone do not make a write due, so a batch without any Save()
  // ends without writing.
  if (--save.batchDepth_ > 0 || !save.batchWriteDue_) return;
  save.batchWriteDue_ = false;
  // The depth is 0 by now, so this call writes to the disk instead of marking the write as due
  // again.
  save.Save();
}

void SaveManager::DeleteAll() {
  store().clear();
  engine::Log::warning(kDeletedAll);
}

}  // namespace CommonMorvel
