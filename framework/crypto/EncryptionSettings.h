#pragma once
#include <string>

#include "framework/scene/SingletonBase.h"

namespace CommonMorvel {

// The key and the fixed initialisation vector of the text encryption, read once from the settings file
// "Settings/Encryption" (encryptKey: 32 ASCII letters and digits, fixedInitVector: 16). When the file is
// missing or a value is malformed an error line names the file and the value, and every encryption fails.
class EncryptionSettings : public SingletonBase<EncryptionSettings> {
 public:
  static constexpr const char* kResourcePath = "Settings/Encryption";

  EncryptionSettings();

  bool IsUsable() const { return usable_; }
  const std::string& EncryptKey() const { return key_; }
  const std::string& FixedInitVector() const { return iv_; }

 private:
  std::string key_, iv_;
  bool usable_ = false;
};

}  // namespace CommonMorvel
