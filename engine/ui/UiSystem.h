#pragma once
// The interface of one world: its canvases, where their elements are, what a screen point hits, the
// event system, and drawing in the overlay stage (only when a window draws).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Geometry.h"

namespace engine {
class Window;
class World;
}  // namespace engine

namespace engine::ui {

class Canvas;
class EventSystem;
class Graphic;
class UiRenderer;

class UiSystem {
 public:
  // The interface of a world; created, and hooked into the world's frames, on first use.
  static UiSystem& of(World& world);
  static UiSystem& current();

  UiSystem();
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The screen in pixels: a size set here (tests), else the window's drawable, else the command line's
  // window size in headless runs.
  Vec2 screenSize() const;
  void setScreenSize(std::optional<Vec2> size) { screenOverride_ = size; }
  // The part of the screen clear of notches and rounded corners: the whole screen on the desktop.
  Rect safeArea() const;
  void setSafeArea(std::optional<Rect> area) { safeOverride_ = area; }

  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);

  // One shown element as drawn this moment.
  struct Node {
    SceneObject* object = nullptr;
    Placement placement;
    float alpha = 1;             // product of the canvas groups above
    bool groupInteractable = true;
    bool blocksRaycasts = true;
    bool hitTested = true;       // its canvas has a GraphicRaycaster
    bool ignoreReversed = true;
    std::optional<Rect> clip;    // screen pixels
  };
  struct Layer {
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    std::uint64_t serial = 0;
    std::vector<Node> nodes;  // in drawing order
  };
  // Every shown element of every enabled canvas, layers from the bottom up.
  std::vector<Layer> collect() const;

  // Where an element is now; false when it is not under a canvas.
  bool placementOf(const SceneObject& object, Placement& out) const;
  // Whether the object is shown as part of an enabled canvas.
  bool shown(const SceneObject& object) const;

  struct Hit {
    SceneObject* object = nullptr;
    Graphic* graphic = nullptr;
  };
  // The topmost element taking part in hit testing under a screen point, across canvases.
  Hit raycast(Vec2 screen) const;

  EventSystem& events() { return *events_; }

  // Draws into this window rather than the app's (tests that open their own window).
  void setDrawWindow(Window* window) { drawWindow_ = window; }
  Window* drawWindow() const;
  UiRenderer* renderer() { return renderer_.get(); }
  // Draws every canvas into the current framebuffer; run by the overlay hook when a window exists.
  void draw();

 private:
  void hook(World& world);
  std::vector<Canvas*> rootCanvases() const;

  std::vector<Ref<Canvas>> canvases_;
  std::unique_ptr<EventSystem> events_;
  std::unique_ptr<UiRenderer> renderer_;
  std::optional<Vec2> screenOverride_;
  std::optional<Rect> safeOverride_;
  Window* drawWindow_ = nullptr;
  bool hooked_ = false;
};

// The object's path from its scene's root: object names joined with "/".
std::string pathOf(const SceneObject& object);

}  // namespace engine::ui
