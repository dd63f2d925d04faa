#pragma once
// The language selection ("SceneLanguageSelect"): the player picks Japanese, Chinese or English, may read
// the privacy policy, and confirms; the choice is saved and the home scene opens in that language.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace PolicyScene {
class PolicyManager;
class PrivacyPolicyUnit;
}  // namespace PolicyScene

namespace LanguageSelectScene {

class LanguageSelectManager : public engine::Component {
 public:
  static constexpr const char* LayoutName = "LanguageSelect";
  static constexpr int LanguageCount = 3;
  static constexpr float FadeSeconds = 0.3f;
  // How long the screen waits for its policy scene before it opens without it.
  static constexpr int PolicyWaitFrames = 120;

  // The widgets the screen's code looks for, which the layout must hold.
  static constexpr std::array<const char*, 12> ElementNames = {
      "LanguageSelect",  "TitleText",     "LanguageButton0", "LanguageButton1",
      "LanguageButton2", "ConfirmButton", "ConfirmText",     "PolicyUnit",
      "PolicyNoticeJP",  "PolicyNoticeOther", "PolicyButton", "TitleLogo"};

  // The scene's builder, under SceneName::LanguageSelect.
  static void Register();

  engine::Ref<engine::ui::Text> titleText;
  std::array<std::string, LanguageCount> titleStrs;  // by Language
  std::array<engine::Ref<engine::ui::Button>, LanguageCount> selectButtons;
  // The mark on the picked language's button, so the one that cannot be pressed reads as chosen.
  std::array<engine::Ref<engine::SceneObject>, LanguageCount> checkMarks;
  engine::Ref<engine::ui::Button> confirmButton;
  engine::Ref<engine::ui::Text> confirmText;
  std::array<std::string, LanguageCount> confirmStrs;  // the confirm button's caption, by Language
  engine::Ref<PolicyScene::PrivacyPolicyUnit> policyUnit;
  engine::Ref<PolicyScene::PolicyManager> policyMan;
  int currIdx = 0;

  void Start() override;
  int CurrentIndex() const { return currIdx; }

 private:
  engine::Routine corStart();
  void pick(int language);
  void showPolicy();
  void onConfirm();

  bool confirming_ = false;
};

}  // namespace LanguageSelectScene
