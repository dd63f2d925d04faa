#pragma once
// The store's in-app review prompt. The desktop has no such prompt, so asking for it does nothing; the
// review reward opens the store page instead.
#include <string>

#include "engine/core/Component.h"

namespace ReviewManager {

class ReviewManager : public engine::Component {
 public:
  int _iosID = 0;
  std::string _androidID;

  void RequestReview();
};

}  // namespace ReviewManager
