/*
 * Builds the shared message box on demand and runs one request at a time through it. Instance
 * creates the object, stores it in a static slot and calls init, which finds the widgets, wires
 * the clicks and hides the canvas. Each Display call fills in picture, callbacks and labels, then
 * show picks the buttons for the form and enables the canvas. A click hides the canvas and then
 * runs the callback stored for that button.
 */
#include "framework/dialog/GlobalDialog.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialog/DialogLayout.h"
#include "framework/text/FontChecker.h"

namespace CommonMorvel {

namespace {
engine::Ref<GlobalDialog>& dialogSlot() {
  static engine::Ref<GlobalDialog> dialog;
  return dialog;
}
// The order must match ButtonIndex, since init uses the position here as the index into buttons,
// btnTexts and callbacks: "CenterButton" stands at 2, which is Center.
constexpr const char* kButtonNames[3] = {"LeftButton", "RightButton", "CenterButton"};
}  // namespace

void GlobalDialog::RegisterTemplate() { DialogLayout::RegisterTemplate(TemplateName); }

GlobalDialog& GlobalDialog::Instance() {
  GlobalDialog* kept = dialogSlot().get();
  // A slot that still yields a pointer is not enough: if the component or its object is marked
  // destroyed, a new dialog is built and takes over the slot.
  if (kept && !kept->destroyed() && !kept->object().destroyed()) return *kept;
  RegisterTemplate();
  engine::SceneObject& root = DialogLayout::Instantiate(TemplateName);
  root.keepAcrossScenes();
  auto& made = root.addComponent<GlobalDialog>();
  // The slot is filled before init runs, so a call to Instance from inside init would find this
  // dialog and not start another.
  dialogSlot() = engine::Ref<GlobalDialog>(made);
  made.init();
  return made;
}

// Looks at the slot without creating anything, which lets callers ask before they touch Instance.
bool GlobalDialog::HasInstance() { return dialogSlot().get() != nullptr; }

void GlobalDialog::init() {
  // 1.
  engine::Log::info(InitLog);
  auto& root = object();
  // The dialog outlives scenes and languages: its texts take the language's font each time it opens.
  fontChecker = &root.addComponent<FontChecker>();
  canvas = root.getComponent<engine::ui::Canvas>();
  mainText = DialogLayout::Find<engine::ui::Text>(root, "MainText");
  image = DialogLayout::Find<engine::ui::Image>(root, "Image");
  // Taken before any request can resize the picture; setImage falls back to this size.
  if (auto* img = image.get()) templateImageSize_ = img->rectTransform().sizeDelta;
  // 2. Each button and the label inside it.
  for (int i = 0; i < 3; ++i) {
    buttons[i] = DialogLayout::Find<engine::ui::Button>(root, kButtonNames[i]);
    if (auto* b = buttons[i].get()) {
      btnTexts[i] = DialogLayout::Find<engine::ui::Text>(b->object(), "Text");
      // The handler holds a Ref and tests it on each click, in place of a bare this pointer that
      // could outlive the dialog.
      engine::Ref<GlobalDialog> self(this);
      b->onClick.add([self, i] {
        if (self) self->onClick(i);
      });
    }
  }
  // 3.
  cancelButton = DialogLayout::Find<engine::ui::Button>(root, "CloseButton");
  if (auto* c = cancelButton.get()) {
    engine::Ref<GlobalDialog> self(this);
    c->onClick.add([self] {
      if (self) self->onClose();
    });
  }
  // 4., 5.
  if (auto* c = canvas.get()) c->sortingOrder = sortingOrder;
  // Building the dialog must not show it; it stays hidden until a Display call reaches show.
  SetActiveCanvas(false);
}

void GlobalDialog::setImage(const ImageElement& element) {
  engine::ui::Image* img = image.get();
  if (!img) return;
  img->sprite = element.sprite;
  img->color = element.color;
  // Both parts must be 0 to select the template's size. A size of (0, 50) is applied as given,
  // with zero width. Restoring the size here also undoes what an earlier request set.
  img->rectTransform().sizeDelta =
      (element.size.x == 0 && element.size.y == 0) ? templateImageSize_ : element.size;
}

// Sets every button's visibility on each call, because the previous request may have used the
// other form. Confirm shows Center and the close button; Select shows Left and Right.
void GlobalDialog::show(Form form, const std::string& text) {
  form_ = form;
  const bool confirm = form == Form::Confirm;
  auto setShown = [](const engine::Ref<engine::ui::Button>& b, bool on) {
    if (auto* button = b.get()) button->object().setActive(on);
  };
  setShown(buttons[Left], !confirm);
  setShown(buttons[Right], !confirm);
  setShown(buttons[Center], confirm);
  setShown(cancelButton, confirm);
  if (auto* t = mainText.get()) t->setText(text);
  // Runs after the texts are set and before the canvas appears.
  if (auto* checker = fontChecker.get()) checker->Check();
  SetActiveCanvas(true);
}

void GlobalDialog::DisplayConfirmDialog(const engine::ui::Sprite& sprite, const std::string& text,
                                        const std::string& centerBtnText, std::function<void()> cbConfirm,
                                        std::function<void()> cbCloseIn) {
  // White and a zero size stand for a bare picture: no special tint, and the template's size.
  DisplayConfirmDialog(ImageElement{sprite, {1, 1, 1, 1}, {0, 0}}, text, centerBtnText, std::move(cbConfirm),
                       std::move(cbCloseIn));
}

void GlobalDialog::DisplayConfirmDialog(const ImageElement& imgElement, const std::string& text,
                                        const std::string& centerBtnText, std::function<void()> cbConfirm,
                                        std::function<void()> cbCloseIn) {
  setImage(imgElement);
  // The places follow ButtonIndex, so the confirm callback lands at 2, Center. The null entries
  // drop the callbacks of an earlier select request.
  callbacks = {nullptr, nullptr, std::move(cbConfirm)};
  cbClose = std::move(cbCloseIn);
  if (auto* t = btnTexts[Center].get()) t->setText(centerBtnText);
  show(Form::Confirm, text);
}

void GlobalDialog::DisplaySelectDialog(const engine::ui::Sprite& sprite, const std::string& text,
                                       const std::string& leftBtnText, const std::string& rightBtnText,
                                       std::function<void()> cbLeft, std::function<void()> cbRight) {
  DisplaySelectDialog(ImageElement{sprite, {1, 1, 1, 1}, {0, 0}}, text, leftBtnText, rightBtnText, std::move(cbLeft),
                      std::move(cbRight));
}

void GlobalDialog::DisplaySelectDialog(const ImageElement& imgElement, const std::string& text,
                                       const std::string& leftBtnText, const std::string& rightBtnText,
                                       std::function<void()> cbLeft, std::function<void()> cbRight) {
  setImage(imgElement);
  callbacks = {std::move(cbLeft), std::move(cbRight), nullptr};
  // The select form has no close button, so an earlier confirm request's close callback is let go
  // here.
  cbClose = nullptr;
  if (auto* t = btnTexts[Left].get()) t->setText(leftBtnText);
  if (auto* t = btnTexts[Right].get()) t->setText(rightBtnText);
  show(Form::Select, text);
}

// Switches the canvas component and leaves the object active, so showing and hiding do not touch
// the object's own state.
void GlobalDialog::SetActiveCanvas(bool isActive) {
  if (auto* c = canvas.get()) c->setEnabled(isActive);
}

bool GlobalDialog::IsShown() const {
  const auto* c = canvas.get();
  return c && c->enabled() && object().activeInHierarchy();
}

void GlobalDialog::onClick(int index) {
  // Hiding comes first: if the callback opens the dialog again, hiding afterwards would close the
  // new request.
  SetActiveCanvas(false);
  // The callback may open the dialog again with a new request; it runs on a copy.
  auto cb = callbacks[static_cast<std::size_t>(index)];
  if (cb) cb();
}

void GlobalDialog::onClose() {
  SetActiveCanvas(false);
  // Copied for the same reason as in onClick: a callback that calls a Display method overwrites
  // cbClose while it is still running.
  auto cb = cbClose;
  if (cb) cb();
}

}  // namespace CommonMorvel
