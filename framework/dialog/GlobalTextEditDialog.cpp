/*
 * Runs the shared text entry: Instance builds it once and init wires its widgets, then each
 * Display call replaces the callbacks and texts, enables the canvas and starts editing. Confirm
 * passes the entered text to its callback and cancel passes nothing; both hide the dialog first.
 * Widgets are held as Refs and tested before use, so a layout that lacks one loses that part and
 * the rest still works.
 */
#include "framework/dialog/GlobalTextEditDialog.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/dialog/DialogLayout.h"
#include "framework/text/FontChecker.h"

namespace CommonMorvel {

namespace {
engine::Ref<GlobalTextEditDialog>& textEditSlot() {
  static engine::Ref<GlobalTextEditDialog> dialog;
  return dialog;
}
}  // namespace

void GlobalTextEditDialog::RegisterTemplate() { DialogLayout::RegisterTemplate(TemplateName); }

GlobalTextEditDialog& GlobalTextEditDialog::Instance() {
  GlobalTextEditDialog* kept = textEditSlot().get();
  // A kept pointer whose component or object is marked destroyed is not reused; the code below
  // builds a replacement and overwrites the slot.
  if (kept && !kept->destroyed() && !kept->object().destroyed()) return *kept;
  // Instantiate registers the template itself, so no call to RegisterTemplate has to come first.
  engine::SceneObject& root = DialogLayout::Instantiate(TemplateName);
  root.keepAcrossScenes();
  auto& made = root.addComponent<GlobalTextEditDialog>();
  textEditSlot() = engine::Ref<GlobalTextEditDialog>(made);
  made.init();
  return made;
}

bool GlobalTextEditDialog::HasInstance() { return textEditSlot().get() != nullptr; }

void GlobalTextEditDialog::init() {
  engine::Log::info(InitLog);
  auto& root = object();
  // The dialog outlives scenes and languages: its texts take the language's font each time it opens.
  fontChecker = &root.addComponent<FontChecker>();
  canvas = root.getComponent<engine::ui::Canvas>();
  mainText = DialogLayout::Find<engine::ui::Text>(root, "MainText");
  inputField = DialogLayout::Find<engine::ui::InputField>(root, "InputField");
  confirmButton = DialogLayout::Find<engine::ui::Button>(root, "ConfirmButton");
  cancelButton = DialogLayout::Find<engine::ui::Button>(root, "CancelButton");
  // One Ref is copied into both handlers, and each tests it before the call, so a click does
  // nothing once the Ref is empty.
  engine::Ref<GlobalTextEditDialog> self(this);
  if (auto* b = confirmButton.get()) {
    confirmText = DialogLayout::Find<engine::ui::Text>(b->object(), "Text");
    b->onClick.add([self] {
      if (self) self->onConfirm();
    });
  }
  if (auto* b = cancelButton.get()) b->onClick.add([self] {
    if (self) self->onClose();
  });
  if (auto* c = canvas.get()) c->sortingOrder = sortingOrder;
  SetupInputField(engine::ui::InputField::ContentType::Standard, engine::ui::InputField::LineType::SingleLine);
  // The cast leaves textPlaceHolder null when the field's placeholder is some other kind of
  // component, and Display then skips the placeholder text.
  if (auto* field = inputField.get()) textPlaceHolder = dynamic_cast<engine::ui::Text*>(field->placeholder.get());
  SetActiveCanvas(false);
}

void GlobalTextEditDialog::SetupInputField(engine::ui::InputField::ContentType contentType,
                                           engine::ui::InputField::LineType lineType) {
  if (auto* field = inputField.get()) {
    field->contentType = contentType;
    field->lineType = lineType;
  }
}

void GlobalTextEditDialog::Display(const std::string& prompt, const std::string& confirmLabel,
                                   const std::string& defaultInputText, const std::string& emptyText, int limit,
                                   std::function<void(const std::string&)> onConfirmed,
                                   std::function<void()> onCancel) {
  // Both callbacks are replaced on every request, so none of an earlier caller's can answer for
  // this one. Either may be empty, as the handlers test before calling.
  cbConfirm = std::move(onConfirmed);
  cbClose = std::move(onCancel);
  if (auto* t = mainText.get()) t->setText(prompt);
  if (auto* t = confirmText.get()) t->setText(confirmLabel);
  if (auto* t = textPlaceHolder.get()) t->setText(emptyText);
  if (auto* checker = fontChecker.get()) checker->Check();
  SetActiveCanvas(true);
  if (auto* field = inputField.get()) {
    // A fresh entry: the text is set while the field is not editing, so the caret stands at its end.
    field->deactivate();
    // The limit is set to 0 while the default text goes in, so the previous request's limit is not
    // in force during setText. The caller's limit follows once the text is in place. With an
    // earlier limit of 6 and a new one of 10, the field goes 6, 0, 10.
    field->setCharacterLimit(0);
    field->setText(defaultInputText);
    field->setCharacterLimit(limit);
    // Comes after the canvas has been enabled, so editing starts on a visible field.
    field->activate();
  }
}

void GlobalTextEditDialog::SetActiveCanvas(bool isActive) {
  // Editing ends before the canvas is hidden, so a closed dialog does not leave its field active.
  // Showing does not activate the field; Display does that itself.
  if (!isActive)
    if (auto* field = inputField.get()) field->deactivate();
  if (auto* c = canvas.get()) c->setEnabled(isActive);
}

bool GlobalTextEditDialog::IsShown() const {
  const auto* c = canvas.get();
  return c && c->enabled() && object().activeInHierarchy();
}

void GlobalTextEditDialog::onConfirm() {
  // The text is copied before the dialog closes, because the callback may call Display and replace
  // the field's content. An empty entry is passed on as an empty string and is not treated as a
  // cancel.
  const std::string entered = inputField ? inputField->text() : std::string();
  SetActiveCanvas(false);
  // The callback runs from a copy, since reopening the dialog inside it assigns a new function to
  // cbConfirm.
  auto cb = cbConfirm;
  if (cb) cb(entered);
}

void GlobalTextEditDialog::onClose() {
  // Hidden before the callback, so a dialog reopened from it stays open. The typed text is not
  // handed over.
  SetActiveCanvas(false);
  auto cb = cbClose;
  if (cb) cb();
}

}  // namespace CommonMorvel
