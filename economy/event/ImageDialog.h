#pragma once
// The panel that announces what the player has just received: a picture, a title and a line of text. It
// fades in after a delay, stays two seconds, fades out and then runs its callback.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui

namespace Common {

class ImageDialog : public engine::Component {
 public:
  static constexpr const char* LayoutName = "ImageDialog";
  static constexpr float AlphaStep = 0.05f;
  static constexpr double StaySeconds = 2.0;

  // Set in the scene.
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> descriptionText;
  engine::Ref<engine::ui::Image> image;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;

  // Builds the dialog from its layout on a canvas of its own, hidden; null (with an error line) without it.
  static ImageDialog* Build();

  void Init();
  // The dump member "imageDialog".
  static void RegisterDump();
  void Show(const engine::ui::Sprite& sprite, const std::string& titleTxt, const std::string& descriptionTxt,
            float delay, std::function<void()> cb);

  bool IsShown() const;
  float Alpha() const;

 private:
  engine::Routine corShow(float delay, std::function<void()> cb, unsigned serial);
  void setAlpha(float a);
  void setShown(bool shown);

  engine::Ref<engine::SceneObject> panel;
  // Each Show has its own number; only the latest one moves the panel, every one runs its own callback.
  unsigned showSerial = 0;
};

}  // namespace Common
