#pragma once
// The tutorial ("SceneTutorial"), loaded hidden over the home scene: a few illustrated pages that explain
// the game, one description text on each. The home shows it on a first start (and the shop's tutorial
// button shows it again). Confirming hides it; the language button leads back to the language selection.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/scene/SceneBase.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace TutorialScene {

class TutorialManager : public CommonMorvel::SceneBase {
 public:
  static constexpr const char* LayoutName = "Tutorial";
  static constexpr int PageCount = 6;
  static constexpr float FadeSeconds = 0.3f;

  // The widgets the screen's code looks for, which the layout must hold.
  static constexpr std::array<const char*, 11> ElementNames = {
      "Tutorial",  "TutorialConfirmButton", "TutorialLanguageButton", "PrevButton", "NextButton", "PageText",
      "TutorialDescription0", "TutorialDescription1", "TutorialDescription2", "TutorialDescription3",
      "TutorialDescription4"};

  // The scene's builder, under SceneName::Tutorial.
  static void Register();

  std::vector<engine::Ref<engine::ui::Text>> descriptionTexts;
  std::vector<engine::Ref<engine::SceneObject>> pages;  // page i holds description i
  engine::Ref<engine::ui::Button> confirmBtn;
  engine::Ref<engine::ui::Button> languageBtn;
  engine::Ref<engine::ui::Button> prevBtn;
  engine::Ref<engine::ui::Button> nextBtn;
  engine::Ref<engine::ui::Text> pageText;
  // Set by the home: cbConfirm only while the tutorial has never been confirmed.
  std::function<void()> cbConfirm;
  std::function<void()> cbLanguage;

  // Fills the descriptions from the current texts and wires the buttons.
  void Init();
  // Shown, it starts again at the first page.
  void SetActive(bool isActive) override;
  int CurrentPage() const { return currPage_; }

 private:
  void onConfirm();
  void onLanguage();
  void showPage(int page);

  int currPage_ = 0;
  bool leaving_ = false;
};

}  // namespace TutorialScene
