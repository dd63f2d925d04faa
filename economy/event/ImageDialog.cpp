/*
 * Shows a received item in a panel that fades in, waits and fades out. `Build` binds the layout's
 * widgets and hides the panel; `Show` fills them and starts a routine that drives the alpha frame
 * by frame and finally runs the callback. Calls may overlap: the routines all run on, but
 * `showSerial` lets only the newest one touch the panel.
 */
#include "economy/event/ImageDialog.h"

#include <variant>

#include "engine/app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/Text.h"

namespace Common {

namespace {
template <class T>
T* widgetOf(engine::SceneObject& root, const char* name) {
  auto* o = engine::ui::findByName(root, name);
  return o ? o->getComponent<T>() : nullptr;
}
}  // namespace

ImageDialog* ImageDialog::Build() {
  auto loaded = engine::ui::LayoutFile::load(LayoutName);
  if (auto* err = std::get_if<std::string>(&loaded)) {
    engine::Log::error(*err);
    return nullptr;
  }
  engine::SceneObject& root = std::get<engine::ui::LayoutFile>(loaded).build(nullptr);
  auto& dialog = root.addComponent<ImageDialog>();
  dialog.titleText = widgetOf<engine::ui::Text>(root, "TitleText");
  dialog.descriptionText = widgetOf<engine::ui::Text>(root, "DescriptionText");
  dialog.image = widgetOf<engine::ui::Image>(root, "Image");
  dialog.panel = engine::ui::findByName(root, "ImageDialogPanel");
  // The group sits on the panel itself, so its alpha covers the panel while the root stays active
  // for routines.
  if (dialog.panel) dialog.canvasGroup = &dialog.panel->getOrAddComponent<engine::ui::CanvasGroup>();
  // Has to follow the bindings, since the setters do nothing while `panel` and `canvasGroup` are
  // empty.
  dialog.Init();
  return &dialog;
}

void ImageDialog::RegisterDump() {
  engine::StateDump::add("imageDialog", [] {
    using Json = engine::StateDump::Json;
    auto* dialog = engine::World::current().findFirstActive<ImageDialog>();
    if (!dialog) return Json(nullptr);
    return Json{{"shown", dialog->IsShown()},
                {"title", dialog->titleText ? dialog->titleText->text() : std::string()},
                {"description", dialog->descriptionText ? dialog->descriptionText->text() : std::string()},
                {"alpha", dialog->Alpha()}};
  });
}

void ImageDialog::Init() {
  setAlpha(0);
  setShown(false);
}

void ImageDialog::setAlpha(float a) {
  if (auto* group = canvasGroup.get()) group->alpha = a;
}

void ImageDialog::setShown(bool shown) {
  if (auto* p = panel.get()) p->setActive(shown);
}

bool ImageDialog::IsShown() const {
  const auto* p = panel.get();
  return p && p->activeInHierarchy();
}

float ImageDialog::Alpha() const {
  const auto* group = canvasGroup.get();
  return group ? group->alpha : 0.0f;
}

void ImageDialog::Show(const engine::ui::Sprite& sprite, const std::string& titleTxt, const std::string& descriptionTxt,
                       float delay, std::function<void()> cb) {
  // Clearing the alpha before activating the panel keeps it invisible through the delay, although
  // `IsShown` is already true then.
  setAlpha(0);
  if (auto* i = image.get()) i->sprite = sprite;
  if (auto* t = titleText.get()) t->setText(titleTxt);
  if (auto* t = descriptionText.get()) t->setText(descriptionTxt);
  setShown(true);
  // The routine lives on the dialog's root, which stays shown, so that hiding the panel never cuts short a
  // callback that a grant waits for.
  startRoutine(corShow(delay, std::move(cb), ++showSerial));
}

// The callback and serial are taken by value because the coroutine outlives the call to `Show`.
engine::Routine ImageDialog::corShow(float delay, std::function<void()> cb, unsigned serial) {
  // 1.
  co_await engine::seconds(delay);
  // 2.
  float alpha = 0;
  while (alpha < 1) {
    // A step of 0.05 per frame makes the fade about 20 frames long, so its duration depends on the
    // frame rate. The clamp absorbs rounding past 1.
    alpha = std::min(1.0f, alpha + AlphaStep);
    if (serial == showSerial) setAlpha(alpha);
    co_await engine::nextFrame();
  }
  // 3.
  co_await engine::seconds(StaySeconds);
  // 4.
  while (alpha > 0) {
    alpha -= AlphaStep;
    if (serial == showSerial) setAlpha(std::max(alpha, 0.0f));
    co_await engine::nextFrame();
  }
  // An older routine must not hide the panel while a newer `Show` is using it.
  if (serial == showSerial) {
    setAlpha(0);
    setShown(false);
  }
  // Runs after the panel is hidden, so a callback that calls `Show` again does not have its new
  // panel closed by this routine.
  if (cb) cb();
}

}  // namespace Common
