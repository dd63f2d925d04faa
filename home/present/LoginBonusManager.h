#pragma once
// The daily login bonus: once per calendar day a two-button dialog offers the plain bonus or a larger one
// for watching a video. It waits for a video to be ready and for no other common dialog to be showing.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace Common {

class LoginBonusManager : public engine::Component {
 public:
  enum class Granted { None, Plain, Video };
  static constexpr float WaitSeconds = 1.0f;

  // The dump member "loginBonus".
  static void RegisterDump();

  // Whether a bonus is due now: a later moment than the last bonus, on another calendar date.
  static bool IsDue(bool isLog = true);

  void RequestShowDialog(std::function<void()> cb, std::function<void()> cbConfirm, std::function<void()> cbWatchAd);
  void SetActiveDialog(bool isActive);

  // What this home scene granted, for the dump.
  void SetGranted(Granted g) { granted = g; }
  Granted GrantedKind() const { return granted; }
  bool IsDialogShown() const { return dialogShown; }

 private:
  engine::Routine corShowDialog(std::function<void()> cb, std::function<void()> cbConfirm,
                                std::function<void()> cbWatchAd);
  Granted granted = Granted::None;
  bool dialogShown = false;
};

}  // namespace Common
