#pragma once

namespace Logo {

// The services the logo scene prepares before anything else runs: the notification channel (with every
// reminder of an earlier session cancelled) and the sound service. A run that starts in another scene
// (--scene) gets them here too, so that its first scene finds what it would find after the logo.
class AppStartServices {
 public:
  static void Prepare();
};

}  // namespace Logo
