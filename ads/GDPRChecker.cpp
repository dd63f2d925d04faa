/*
 * The body is empty, so the call returns at once.
 */
#include "ads/GDPRChecker.h"

namespace SDKManagerBrellix {

void GDPRChecker::SetGDPRConfirm() {}

}  // namespace SDKManagerBrellix
