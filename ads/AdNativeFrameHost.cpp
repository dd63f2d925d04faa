/*
 * Builds the frame for a native advertisement from code: a canvas, a masked rectangle, the content
 * with a shutter over it, and the components that run them. Two static references remember the
 * canvas and the frame, so each Place can remove the frame before it. The order inside Place
 * matters: the old frame is silenced, then destroyed, and only then is the new one built and
 * recorded.
 */
#include "ads/AdNativeFrameHost.h"

#include "ads/EnableChecker.h"
#include "ads/MovieNativeFrame.h"
#include "ads/UIOverlapChecker.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace SDKManagerBrellix {

namespace {

// Starts empty and is filled by Place. It holds a reference, so it gives null once the canvas has
// been destroyed.
engine::Ref<engine::SceneObject>& frameCanvasSlot() {
  static engine::Ref<engine::SceneObject> canvas;
  return canvas;
}

engine::Ref<MovieNativeFrame>& frameSlot() {
  static engine::Ref<MovieNativeFrame> frame;
  return frame;
}

// Adds a child image that fills its parent. The shutter is made after the content and has to lie
// over it, so keep the order of the calls.
engine::ui::Image& frameImage(engine::SceneObject& parent, const char* name, engine::Color color) {
  auto& o = engine::SceneObject::create(name, &parent.transform());
  o.addComponent<engine::ui::RectTransform>().stretch();
  auto& image = o.addComponent<engine::ui::Image>();
  image.color = color;
  return image;
}

}  // namespace

MovieNativeFrame* AdNativeFrameHost::Current() { return frameSlot().get(); }

MovieNativeFrame& AdNativeFrameHost::Place(engine::Vec2 center, engine::Vec2 size) {
  // The old frame goes quietly: its going must not stop what the new frame shows.
  if (auto* oldFrame = frameSlot().get())
    if (auto* enable = oldFrame->EnableChecker()) enable->cbEnable = enable->cbDisable = nullptr;
  // Destroying the canvas takes the old frame with it, as the frame is its child.
  if (auto* old = frameCanvasSlot().get()) old->destroy();
  auto& root = engine::SceneObject::create("AdNativeFrameCanvas");
  root.keepAcrossScenes();
  auto& canvas = engine::ui::Canvas::setup(root, SortingOrder);
  frameCanvasSlot() = engine::Ref<engine::SceneObject>(&root);
  // Guards the divisions below: a canvas that has no usable scale yet counts as one unit a pixel.
  const float scale = canvas.scaleFactor() > 0 ? canvas.scaleFactor() : 1.0f;

  auto& frameObject = engine::SceneObject::create("MovieNativeFrame", &root.transform());
  auto& rect = frameObject.addComponent<engine::ui::RectTransform>();
  rect.anchorMin = rect.anchorMax = {0, 0};
  rect.pivot = {0.5f, 0.5f};
  // Window pixels become canvas units: at a scale of 2, a frame of 400 by 300 pixels is 200 by 150
  // units, and its centre is halved in the same way.
  rect.sizeDelta = size / scale;
  rect.setAnchoredPosition(center / scale);
  // The shutter slides up out of the frame; what lies outside the frame is not drawn.
  frameObject.addComponent<engine::ui::RectMask2D>();

  auto& content = frameImage(frameObject, "Content", {1, 1, 1, 1});
  content.setSprite("Sprites/Ads/NativeScreen");
  auto& shutter = frameImage(frameObject, "Shutter", {0.86f, 0.92f, 0.98f, 1});
  shutter.setSprite("Sprites/UI/Panel");
  auto& mark = engine::SceneObject::create("ShutterPenguin", &shutter.object().transform());
  // The insets are a fifth of the frame's height in canvas units, 30 for a height of 150, so the
  // mark keeps its proportion at any frame size.
  mark.addComponent<engine::ui::RectTransform>().stretch(0, 0.2f * rect.sizeDelta.y, 0, 0.2f * rect.sizeDelta.y);
  auto& markImage = mark.addComponent<engine::ui::Image>();
  markImage.setSprite("Sprites/UI/Penguin");
  markImage.preserveAspect = true;
  markImage.raycastTarget = false;

  auto& frame = frameObject.addComponent<MovieNativeFrame>();
  // The frame measures its shutter when it sets itself up, and without this reference that step
  // does nothing, so both are filled in before the frame is returned.
  frame.contentRectTran = engine::Ref<engine::ui::RectTransform>(content.object().getComponent<engine::ui::RectTransform>());
  frame.shutterRectTran = engine::Ref<engine::ui::RectTransform>(shutter.object().getComponent<engine::ui::RectTransform>());
  frameObject.addComponent<UIOverlapChecker>();
  // On the same object as the frame, because the frame finds its checkers with getComponent on
  // itself.
  frameObject.addComponent<EnableChecker>();
  frameSlot() = engine::Ref<MovieNativeFrame>(&frame);
  return frame;
}

}  // namespace SDKManagerBrellix
