#pragma once
// The privacy policy screen ("ScenePolicy"), loaded hidden over the language selection or the credits and
// shown when the player asks for the policy. It opens with a short scale-up and closes with a scale-down,
// then hides itself.
#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "framework/scene/SceneBase.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace PolicyScene {

class PolicyManager : public CommonMorvel::SceneBase {
 public:
  static constexpr const char* LayoutName = "Policy";
  static constexpr const char* CloseTextJapanese = "閉じる";
  static constexpr const char* CloseTextOther = "close";
  static constexpr int LanguageCount = 3;
  static constexpr float OpenSeconds = 0.3f;
  static constexpr float CloseSeconds = 0.2f;
  static constexpr float ClosedScale = 0.9f;

  // The widgets the screen's code looks for, which the layout must hold.
  static constexpr std::array<const char*, 8> ElementNames = {
      "Policy", "Panel", "PolicyCloseButton", "CloseText", "PolicyTitle", "PolicyBodyJP", "PolicyBodyCh",
      "PolicyBodyEn"};

  // The scene's builder, under SceneName::Policy.
  static void Register();

  bool isAnimate = true;
  engine::Ref<engine::SceneObject> panel;  // what the opening and closing animations move
  engine::Ref<engine::ui::Button> closeButton;
  engine::Ref<engine::ui::Text> closeText;
  engine::Ref<engine::ui::Text> titleText;
  // The policy's title and text by language (Japanese, Chinese, English).
  std::array<engine::Ref<engine::SceneObject>, LanguageCount> bodies;
  std::array<std::string, LanguageCount> titleStrs;

  // Wires the close button.
  void Init();
  // The close button's caption: "閉じる" for a Japanese player, "close" otherwise.
  void Setup(bool isJapanese);
  // The policy text shown: the language's own (English for a value that is no language).
  void SetLanguage(int language);
  // Shows or hides the scene; shown with isAnimate set, the opening animation plays.
  void SetActive(bool isActive) override;
  bool IsClosing() const { return closing_; }

 private:
  void onClose();
  void playOpening();

  bool closing_ = false;
  engine::tween::Handle tween_;
};

}  // namespace PolicyScene
