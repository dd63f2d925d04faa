#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
class InputField;
class Text;
}  // namespace engine::ui
namespace IngameText {
class ExportUIText;
}

namespace EggTransferScene {

// The colony's code in a field and the button that copies it to the clipboard.
class EggTransferExportPanel : public engine::Component {
 public:
  engine::Ref<engine::ui::InputField> inputField;
  engine::Ref<engine::ui::Button> copyButton;
  engine::Ref<engine::ui::Text> copyBtnText;

  void Init(const IngameText::ExportUIText& texts);
  // The code the field shows and the copy button copies.
  void SetCode(const std::string& code);
  const std::string& Code() const { return code_; }
  // Shown, with the copy button pressable again.
  void Open();
  void SetActive(bool isActive);

 private:
  void onCopyBtn();

  std::string code_;
  std::string copyText_, copiedText_;
};

}  // namespace EggTransferScene
