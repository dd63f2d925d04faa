#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace SDKManagerBrellix {

// Tells its owner when its object is shown and hidden.
class EnableChecker : public engine::Component {
 public:
  std::function<void()> cbEnable;
  std::function<void()> cbDisable;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace SDKManagerBrellix
