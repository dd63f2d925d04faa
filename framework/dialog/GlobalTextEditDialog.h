#pragma once
// The one-line text entry that serves the whole game (penguin names): a prompt, the entry with its
// placeholder and limit, a confirm and a cancel button. One instance, made from its template on first use
// and kept across scenes. The entry has the keyboard as soon as the dialog opens.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"

namespace engine::ui {
class Button;
class Canvas;
class Text;
}  // namespace engine::ui

namespace CommonMorvel {

class FontChecker;

class GlobalTextEditDialog : public engine::Component {
 public:
  static constexpr const char* TemplateName = "CanvasGlobalTextEditDialog";
  static constexpr const char* InitLog = "グローバルテキストエディットダイアログ初期化";
  static constexpr std::array<const char*, 5> ElementNames = {"InputField", "ConfirmButton", "CancelButton",
                                                              "MainText", "Frame"};

  static GlobalTextEditDialog& Instance();
  static bool HasInstance();
  static void RegisterTemplate();

  engine::Ref<engine::ui::Canvas> canvas;
  int sortingOrder = 700;
  engine::Ref<engine::ui::InputField> inputField;
  engine::Ref<engine::ui::Button> confirmButton;
  engine::Ref<engine::ui::Button> cancelButton;
  engine::Ref<engine::ui::Text> mainText;
  engine::Ref<engine::ui::Text> confirmText;
  engine::Ref<engine::ui::Text> textPlaceHolder;
  std::function<void(const std::string&)> cbConfirm;
  std::function<void()> cbClose;

  void Display(const std::string& mainText, const std::string& confirmText, const std::string& defaultInputText,
               const std::string& emptyText, int limit, std::function<void(const std::string&)> cbConfirm,
               std::function<void()> cbCancel);
  void SetupInputField(engine::ui::InputField::ContentType contentType, engine::ui::InputField::LineType lineType);
  void SetActiveCanvas(bool isActive);

  bool IsShown() const;

 private:
  engine::Ref<FontChecker> fontChecker;
  void init();
  void onConfirm();
  void onClose();
};

}  // namespace CommonMorvel
