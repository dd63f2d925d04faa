/*
 * Keeps three dialog pictures in one shared component, as public fields to be filled from outside.
 * The accessors return references into the component, not copies, so these are valid only as long
 * as it exists.
 */
#pragma once
#include "framework/dialog/GlobalDialog.h"
#include "framework/scene/SingletonComponent.h"

namespace Common {

// The pictures of three common dialogs of the home scene.
class CommonImageDataBase : public CommonMorvel::SingletonComponent<CommonImageDataBase> {
 public:
  CommonMorvel::GlobalDialog::ImageElement presentImage;
  CommonMorvel::GlobalDialog::ImageElement blueCoinImage;
  CommonMorvel::GlobalDialog::ImageElement notifyInviteImage;

  const CommonMorvel::GlobalDialog::ImageElement& Present() const { return presentImage; }
  const CommonMorvel::GlobalDialog::ImageElement& BlueCoin() const { return blueCoinImage; }
  const CommonMorvel::GlobalDialog::ImageElement& NotifyInvite() const { return notifyInviteImage; }
};

}  // namespace Common
