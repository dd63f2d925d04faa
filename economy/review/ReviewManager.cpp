/*
 * Accepts the request for a review prompt and does nothing.
 */
#include "economy/review/ReviewManager.h"

namespace ReviewManager {

void ReviewManager::RequestReview() {}

}  // namespace ReviewManager
