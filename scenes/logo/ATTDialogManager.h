#pragma once
#include "framework/scene/SingletonBase.h"

namespace Logo {

// The place of the platform's tracking-permission request at start-up. The desktop, like Android, has no
// such request and tracks nothing, so Check does nothing here.
class ATTDialogManager : public CommonMorvel::SingletonBase<ATTDialogManager> {
 public:
  void Check() {}
};

}  // namespace Logo
