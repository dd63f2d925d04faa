#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

// A picture stretched over the element's rectangle (or fitted inside it, keeping its proportions), tinted
// by the colour. Without a picture it is a plain rectangle of the colour; with a picture that could not
// be loaded it draws nothing.
class Image : public Graphic {
 public:
  Sprite sprite;
  bool preserveAspect = false;

  void setSprite(const std::string& resourcePath) { sprite = Sprite::load(resourcePath); }
  // Sizes the element to the picture's own size.
  void setNativeSize();
  // The rectangle the picture covers in the element's own space.
  Rect drawnRect(const Rect& rect) const;

  void populate(const DrawContext& ctx) override;
};

}  // namespace engine::ui
