#pragma once

namespace SDKManagerBrellix {

// What the advertising layer needs from the very start of the app: the consent step, and the rewarded
// video manager initialised with the game's units and loading its first video, so that a video is ready
// by the time a screen offers one.
class AdStartServices {
 public:
  static void Prepare();
};

}  // namespace SDKManagerBrellix
