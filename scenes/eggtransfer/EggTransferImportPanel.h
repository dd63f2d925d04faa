#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
class InputField;
class Text;
}  // namespace engine::ui
namespace IngameText {
class ImportUIText;
}

namespace EggTransferScene {

// The field a code is pasted into, the paste and import buttons and the error line.
class EggTransferImportPanel : public engine::Component {
 public:
  engine::Ref<engine::ui::InputField> inputField;
  engine::Ref<engine::ui::Button> importButton;
  engine::Ref<engine::ui::Button> pasteButton;
  engine::Ref<engine::ui::Text> errorText;
  // The import button: the pasted text.
  std::function<void(const std::string&)> cbBtn;
  // The clipboard's text as pasted, whole.
  std::string pastedStr;

  void Init(const IngameText::ImportUIText& texts);
  // Shown empty: nothing pasted, the import button not pressable, the error line empty (or the warning
  // that the digest is not compared).
  void Open(bool isSkipHashCheck);
  void SetActive(bool isActive);
  void SetErrorText(const std::string& text);
  const std::string& ErrorLine() const;
  bool IsImportInteractable() const;

 private:
  void onPasteBtn();
  void onImportBtn();
  void checkImportInteractable();
};

}  // namespace EggTransferScene
