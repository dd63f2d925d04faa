/*
 * Forwards the test-mode switch to the ad network extension of whichever world is current at the
 * call.
 */
#include "ads/SDKManagerBrellixOption.h"

#include "engine/core/World.h"
#include "engine/platform/AdNetwork.h"

namespace SDKManagerBrellix {

void SDKManagerBrellixOption::SetTestMode(bool isTestMode) {
  engine::World::current().extension<engine::AdNetwork>().setTestMode(isTestMode);
}

}  // namespace SDKManagerBrellix
