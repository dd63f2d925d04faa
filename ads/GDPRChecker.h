#pragma once

namespace SDKManagerBrellix {

// The advertising consent asked at app start. The house stand-in collects no personal data, so there is
// nothing to confirm; the call stays where the start-up sequence makes it.
class GDPRChecker {
 public:
  static void SetGDPRConfirm();
};

}  // namespace SDKManagerBrellix
