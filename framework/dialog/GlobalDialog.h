#pragma once
// The message box that serves the whole game: a picture, a message and either one button with a close
// mark (the confirm form) or two buttons (the select form). One instance, made from its template on first
// use and kept across scenes; a new request replaces the texts and callbacks of the one showing.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace engine::ui

namespace CommonMorvel {

class FontChecker;

class GlobalDialog : public engine::Component {
 public:
  // What a caller may pass instead of a bare picture: a size of (0, 0) keeps the template's.
  struct ImageElement {
    engine::ui::Sprite sprite;
    engine::Color color{1, 1, 1, 1};
    engine::Vec2 size{0, 0};
  };
  enum class Form { Confirm, Select };
  enum ButtonIndex { Left = 0, Right = 1, Center = 2 };

  static constexpr const char* TemplateName = "CanvasGlobalDialog";
  static constexpr const char* InitLog = "グローバルダイアログ初期化";
  // The interface names of its widgets, which the layout must hold.
  static constexpr std::array<const char*, 7> ElementNames = {"LeftButton", "RightButton", "CenterButton",
                                                              "CloseButton", "MainText", "Image", "Frame"};

  static GlobalDialog& Instance();
  static bool HasInstance();
  // Registers the template that Instance copies.
  static void RegisterTemplate();

  engine::Ref<engine::ui::Canvas> canvas;
  int sortingOrder = 800;
  std::array<engine::Ref<engine::ui::Button>, 3> buttons;
  engine::Ref<engine::ui::Button> cancelButton;
  engine::Ref<engine::ui::Text> mainText;
  engine::Ref<engine::ui::Image> image;
  std::array<engine::Ref<engine::ui::Text>, 3> btnTexts;
  std::array<std::function<void()>, 3> callbacks;
  std::function<void()> cbClose;

  void DisplayConfirmDialog(const engine::ui::Sprite& sprite, const std::string& mainText,
                            const std::string& centerBtnText, std::function<void()> cbConfirm,
                            std::function<void()> cbClose);
  void DisplayConfirmDialog(const ImageElement& imgElement, const std::string& mainText,
                            const std::string& centerBtnText, std::function<void()> cbConfirm,
                            std::function<void()> cbClose);
  void DisplaySelectDialog(const engine::ui::Sprite& sprite, const std::string& mainText,
                           const std::string& leftBtnText, const std::string& rightBtnText,
                           std::function<void()> cbLeft, std::function<void()> cbRight);
  void DisplaySelectDialog(const ImageElement& imgElement, const std::string& mainText,
                           const std::string& leftBtnText, const std::string& rightBtnText,
                           std::function<void()> cbLeft, std::function<void()> cbRight);
  void SetActiveCanvas(bool isActive);

  bool IsShown() const;
  Form CurrentForm() const { return form_; }

 private:
  engine::Ref<FontChecker> fontChecker;
  void init();
  void setImage(const ImageElement& element);
  void show(Form form, const std::string& text);
  void onClick(int index);
  void onClose();

  Form form_ = Form::Confirm;
  engine::Vec2 templateImageSize_{0, 0};
};

}  // namespace CommonMorvel
