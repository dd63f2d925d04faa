#pragma once

namespace SDKManagerBrellix {

class SDKManagerBrellixOption {
 public:
  // Switches the SDK's test mode (the stand-in logs it).
  static void SetTestMode(bool isTestMode);
};

}  // namespace SDKManagerBrellix
