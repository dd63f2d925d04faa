#pragma once

namespace Logo {

// The services the logo scene prepares before anything else runs: the tracking check, the notification
// channel (with every reminder of an earlier session cancelled) and the sound service. A run that starts
// in another scene (--scene) gets them here too, so that its first scene finds what it would find after
// the logo.
class AppStartServices {
 public:
  // Both steps, for a run that does not start at the logo.
  static void Prepare();
  // The tracking check and the notification channel: the logo's first step.
  static void PrepareConsentAndNotifications();
  // The sound service, made before any scene plays a sound.
  static void PrepareSound();
};

}  // namespace Logo
