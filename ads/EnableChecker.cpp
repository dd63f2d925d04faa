/*
 * Passes the component's enable and disable hooks on to whichever callbacks are set.
 */
#include "ads/EnableChecker.h"

namespace SDKManagerBrellix {

void EnableChecker::OnEnable() {
  if (cbEnable) cbEnable();
}

void EnableChecker::OnDisable() {
  if (cbDisable) cbDisable();
}

}  // namespace SDKManagerBrellix
