/*
 * Keeps the last error as text and prints debug lines whose numbered slots are filled from a list
 * of values; the integer overload goes through the string one, so code -90 becomes "error : -90".
 */
#include "ads/SDKManagerBrellixBase.h"

#include "engine/core/Log.h"

namespace SDKManagerBrellix {

void SDKManagerBrellixBase::SetErrorMessage(int errorCode) { SetErrorMessage(std::to_string(errorCode)); }

void SDKManagerBrellixBase::SetErrorMessage(const std::string& errorCode) { errorMessage = "error : " + errorCode; }

bool SDKManagerBrellixBase::IsRetryLoad(int errorCode, AdPlatform platform) {
  if (platform == AdPlatform::IOS) return errorCode != 400 && errorCode != 999;
  return errorCode != 2 && errorCode != 3;
}

void SDKManagerBrellixBase::DebugLog(std::string_view message, const std::vector<std::string>& values) const {
  if (!isDebugLog) return;
  std::string text(message);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string slot = "{" + std::to_string(i) + "}";
    // The search resumes after the inserted value, so a value that itself contains its own slot is
    // not expanded again and the loop ends.
    for (auto at = text.find(slot); at != std::string::npos; at = text.find(slot, at + values[i].size()))
      text.replace(at, slot.size(), values[i]);
  }
  engine::Log::info(std::string(ClassName()) + " " + text);
}

}  // namespace SDKManagerBrellix
