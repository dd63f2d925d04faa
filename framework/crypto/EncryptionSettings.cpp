/*
 * Reads both strings from the settings text once, in the constructor, and keeps them as a pair:
 * one bad value, or text that YAML cannot parse, leaves both empty and usable_ false.
 */
#include "framework/crypto/EncryptionSettings.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

namespace CommonMorvel {

namespace {
// The unsigned char parameter keeps bytes above 127 from reaching std::isalnum as negative values,
// which would be undefined behaviour.
bool isAlnumText(const std::string& s, std::size_t length) {
  return s.size() == length &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return c < 0x80 && std::isalnum(c); });
}
}  // namespace

EncryptionSettings::EncryptionSettings() {
  auto file = engine::Assets::find(kResourcePath);
  auto text = engine::Assets::readText(kResourcePath);
  if (!file || !text) return;  // the asset service has logged which file is missing
  const std::string where = file->string();
  try {
    auto doc = YAML::Load(*text);
    auto read = [&](const char* name, std::size_t length, std::string& out) {
      auto node = doc[name];
      std::string value = node && node.IsScalar() ? node.as<std::string>() : std::string();
      if (!isAlnumText(value, length)) {
        // The value itself is a secret and stays out of the log.
        engine::Log::error("暗号化の設定 " + std::string(name) + " は英数字 " + std::to_string(length) + " 文字です：" +
                           where);
        return false;
      }
      out = value;
      return true;
    };
    // Two separate statements, so a bad key does not stop the vector from being read and logged
    // too.
    bool keyOk = read("encryptKey", 32, key_);
    bool ivOk = read("fixedInitVector", 16, iv_);
    usable_ = keyOk && ivOk;
  } catch (const YAML::Exception& e) {
    engine::Log::error("設定ファイルを読めません：" + where + "：" + e.what());
  }
  // key_ may already hold a good value when the second read fails, hence the clearing.
  if (!usable_) {
    key_.clear();
    iv_.clear();
  }
}

}  // namespace CommonMorvel
