#pragma once
// The credit screen ("SceneCredit"), loaded over the home behind the fade when the player presses the
// information button: the game's title, the credit text with the libraries and their licences, the
// version, the store and support buttons and the privacy policy. Closing it fades out, removes it (and the
// policy scene it loaded) and fades back in to the home.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/scene/SceneBase.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace PolicyScene {
class PolicyManager;
class PrivacyPolicyUnit;
}  // namespace PolicyScene

namespace CreditScene {

class OpenStorePageButton;
class OpenWebsiteButton;

class CreditManager : public CommonMorvel::SceneBase {
 public:
  static constexpr const char* LayoutName = "Credit";
  static constexpr const char* VersionFormat = "version:{0}";
  static constexpr float FadeSeconds = 0.3f;
  static constexpr int PolicyWaitFrames = 120;

  // The widgets the screen's code looks for, which the layout must hold.
  static constexpr std::array<const char*, 14> ElementNames = {
      "Credit",         "BackButton",     "BackCoverButton", "StorePageButton", "WebsiteButton",
      "PolicyButton",   "PolicyUnit",     "PolicyNoticeJP",  "PolicyNoticeOther", "TextVesion",
      "TextTitle",      "TextCenter",     "TextReviewBtn",   "TextSupportBtn"};

  // The scene's builder, under SceneName::Credit.
  static void Register();

  engine::Ref<engine::ui::Button> backCoverBtn, backBtn;
  engine::Ref<engine::ui::Text> textVesion;
  engine::Ref<engine::ui::Text> textTitle, textCenter;
  engine::Ref<engine::ui::Text> textReviewBtn, textSupportBtn;
  engine::Ref<engine::ui::Text> backText;
  std::array<std::string, 3> backStrs;  // the back button's caption, by language
  engine::Ref<PolicyScene::PrivacyPolicyUnit> policyUnit;
  engine::Ref<PolicyScene::PolicyManager> policyMan;
  engine::Ref<OpenStorePageButton> storePageButton;
  engine::Ref<OpenWebsiteButton> websiteButton;
  // Called once the screen is gone and the home shows again.
  std::function<void()> cbClosed;

  // Starts the set-up; called once the scene has loaded, while the screen is black.
  void Init();
  bool IsClosing() const { return closing_; }

 private:
  engine::Routine corSetup();
  void closeScene();
  void onPolicyButton();

  bool closing_ = false;
};

}  // namespace CreditScene
