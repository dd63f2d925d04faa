#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace SDKManagerBrellix {

// The phone platform whose SDK rules apply. The desktop stand-in answers as the Android SDK does (it
// uses the Android unit identifiers), so its final load codes are Android's.
enum class AdPlatform { IOS, Android };

// What the three advertisement managers share: the last error as "error : {0}" and the debug lines.
class SDKManagerBrellixBase : public engine::Component {
 public:
  static constexpr AdPlatform CurrentPlatform = AdPlatform::Android;

  virtual void SetErrorMessage(int errorCode);
  virtual void SetErrorMessage(const std::string& errorCode);
  const std::string& ErrorMessage() const { return errorMessage; }

  // Whether a load that failed with this code is worth asking again: iOS 400 and 999, Android 2 and 3
  // are final.
  static bool IsRetryLoad(int errorCode, AdPlatform platform);
  bool IsRetryLoad(int errorCode) const { return IsRetryLoad(errorCode, CurrentPlatform); }

  // When debug lines are on: "<class> <message>", with "{0}", "{1}", ... replaced by the values.
  void DebugLog(std::string_view message, const std::vector<std::string>& values = {}) const;
  void DebugErrorMessageLog(int /*errorCode*/) const {}
  bool IsDebugLog() const { return isDebugLog; }

 protected:
  virtual const char* ClassName() const = 0;

  std::string errorMessage;
  bool isDebugLog = false;
};

}  // namespace SDKManagerBrellix
