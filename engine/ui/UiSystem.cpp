/*
 * Walks the canvas hierarchy of a world into sorted layers of placed nodes, and uses that same
 * list both to paint and to hit test. Nothing is kept between calls: collect walks the scene
 * afresh each time, draw goes through the result from its start and raycast from its end, so the
 * node painted last is tested first. The first use of a world's instance hooks event processing
 * into the input stage and drawing into the overlay stage. Placement begins at a root canvas
 * centred on the screen and is handed down from parent to child.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/app/App.h"
#include "engine/app/Input.h"
#include "engine/app/Window.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"

namespace engine::ui {

UiSystem& UiSystem::of(World& world) {
  UiSystem& s = world.extension<UiSystem>();
  // The constructor is given no World, so the hooks are added here; the flag keeps later calls
  // from adding them again.
  if (!s.hooked_) s.hook(world);
  return s;
}

UiSystem& UiSystem::current() { return of(World::current()); }

UiSystem::UiSystem() : events_(std::make_unique<EventSystem>(*this)) {}

// Defined here because the unique_ptr members need EventSystem and UiRenderer as complete types,
// and the header only declares them.
UiSystem::~UiSystem() = default;

void UiSystem::hook(World& world) {
  hooked_ = true;
  // Input first, so that its own hook has turned the queue into this frame's state when ours runs.
  Input::current();
  // Both hooks capture this, so the instance must stay at its address for as long as the world can
  // run them.
  world.addHook(Stage::Input, [this] { events_->process(Input::current()); });
  world.addHook(Stage::Overlay, [this] {
    // Looked up again on each run: without a window the stage does nothing, and a window set later
    // is picked up.
    if (drawWindow()) draw();
  });
}

Vec2 UiSystem::screenSize() const {
  if (screenOverride_) return *screenOverride_;
  if (Window* w = drawWindow()) return {static_cast<float>(w->width()), static_cast<float>(w->height())};
  if (App* app = App::current())
    return {static_cast<float>(app->options().windowWidth), static_cast<float>(app->options().windowHeight)};
  return {540, 960};
}

Rect UiSystem::safeArea() const {
  if (safeOverride_) return *safeOverride_;
  Vec2 s = screenSize();
  return {0, 0, s.x, s.y};
}

Window* UiSystem::drawWindow() const {
  if (drawWindow_) return drawWindow_;
  if (App* app = App::current()) return app->window();
  return nullptr;
}

void UiSystem::addCanvas(Canvas& canvas) {
  // Removing first leaves one entry per canvas, however often it is added; dead references are
  // swept out on the way.
  removeCanvas(canvas);
  canvases_.emplace_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == &canvas; });
}

std::vector<Canvas*> UiSystem::rootCanvases() const {
  std::vector<Canvas*> out;
  for (auto& r : canvases_) {
    Canvas* c = r.get();
    // A nested canvas is left out here because the walk reaches it through its root; listing it
    // too would draw it twice.
    if (!c || c->destroyed() || !c->isActiveAndEnabled() || c->object().destroyed() || !c->isRoot()) continue;
    out.push_back(c);
  }
  return out;
}

namespace {

// The rect is in canvas units with the origin in the middle; toScreen scales first, then moves the
// origin to the screen's centre. For a 1080 x 1920 screen at scale 2 the rect is (-270, -480, 540,
// 960), and its corner (-270, -480) lands on pixel (0, 0).
Placement rootPlacement(const Canvas& canvas, Vec2 screen) {
  float s = canvas.scaleFactor();
  // Zero would divide by zero below and a negative scale would give a negative size.
  if (s <= 0) s = 1;
  Placement p;
  p.rect = {-screen.x / s / 2, -screen.y / s / 2, screen.x / s, screen.y / s};
  p.toScreen = glm::translate(Mat4(1.0f), Vec3(screen.x / 2, screen.y / 2, 0)) * glm::scale(Mat4(1.0f), Vec3(s, s, 1));
  return p;
}

// What a node inherits from above. It is passed by value, so a change made for one child never
// reaches its siblings.
struct WalkState {
  float alpha = 1;
  bool interactable = true;
  bool blocks = true;
  bool hitTested = true;
  bool ignoreReversed = true;
  std::optional<Rect> clip;
};

// Alpha multiplies down the tree: 0.5 under 0.5 gives 0.25. With ignoreParentGroups the group's
// own values replace everything gathered so far, giving 0.5 instead. A false flag above can be
// lifted only that way.
void applyGroups(const SceneObject& o, WalkState& s) {
  for (auto* g : o.getComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    if (g->ignoreParentGroups) {
      s.alpha = g->alpha;
      s.interactable = g->interactable;
      s.blocks = g->blocksRaycasts;
    } else {
      s.alpha *= g->alpha;
      s.interactable = s.interactable && g->interactable;
      s.blocks = s.blocks && g->blocksRaycasts;
    }
  }
}

// Equal sorting orders fall back to the object's serial, so the result does not depend on the
// order in which canvases were added.
bool layerBelow(const UiSystem::Layer& a, const UiSystem::Layer& b) {
  return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.serial < b.serial;
}

}  // namespace

std::vector<UiSystem::Layer> UiSystem::collect() const {
  std::vector<Layer> layers;
  Vec2 screen = screenSize();
  struct Walker {
    std::vector<Layer>& layers;
    // The layer is an index, not a reference, because nested canvases push to the vector during
    // the walk and may move its elements.
    void walk(SceneObject& o, const Placement& placement, WalkState state, std::size_t layer) {
      applyGroups(o, state);
      Node n;
      n.object = &o;
      n.placement = placement;
      n.alpha = state.alpha;
      n.groupInteractable = state.interactable;
      n.blocksRaycasts = state.blocks;
      n.hitTested = state.hitTested;
      n.ignoreReversed = state.ignoreReversed;
      n.clip = state.clip;
      layers[layer].nodes.push_back(n);
      // Applied after the node is stored, so a mask clips its descendants but not its own
      // graphics. Nested masks narrow the clip to their intersection.
      if (auto* mask = o.getComponent<RectMask2D>(); mask && mask->enabled()) {
        Rect r = placement.screenBounds();
        state.clip = state.clip ? state.clip->intersect(r) : r;
      }
      for (Transform* ct : o.transform().children()) {
        SceneObject& c = ct->object();
        if (!c.activeSelf() || c.destroyed()) continue;
        std::size_t childLayer = layer;
        WalkState cs = state;
        if (auto* nested = c.getComponent<Canvas>()) {
          // A disabled nested canvas hides its whole subtree, not just itself.
          if (!nested->enabled()) continue;
          // The subtree goes into a layer of its own and sorts apart from its parent, but still
          // inherits the alpha, flags and clip gathered above it.
          if (nested->overrideSorting) {
            Layer l;
            l.canvas = nested;
            l.sortingOrder = nested->sortingOrder;
            l.serial = c.serial();
            layers.push_back(std::move(l));
            childLayer = layers.size() - 1;
          }
          // A nested canvas without a raycaster keeps the hit testing settings of its parent,
          // whereas a root without one takes no hits.
          if (auto* rc = c.getComponent<GraphicRaycaster>()) {
            cs.hitTested = rc->enabled();
            cs.ignoreReversed = rc->ignoreReversedGraphics;
          }
        }
        walk(c, placeChild(placement, c), cs, childLayer);
      }
    }
  } walker{layers};
  for (Canvas* c : rootCanvases()) {
    Layer l;
    l.canvas = c;
    l.sortingOrder = c->sortingOrder;
    l.serial = c->object().serial();
    layers.push_back(std::move(l));
    WalkState s;
    auto* rc = c->object().getComponent<GraphicRaycaster>();
    s.hitTested = rc && rc->enabled();
    s.ignoreReversed = rc ? rc->ignoreReversedGraphics : true;
    walker.walk(c->object(), rootPlacement(*c, screen), s, layers.size() - 1);
  }
  std::stable_sort(layers.begin(), layers.end(), layerBelow);
  return layers;
}

// Climbs to the nearest root canvas, then places each object downward from it. Activity is not
// looked at, so hidden elements get a placement too; out is left untouched when no root is found.
bool UiSystem::placementOf(const SceneObject& object, Placement& out) const {
  std::vector<const SceneObject*> chain;
  const Canvas* root = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    chain.push_back(&t->object());
    if (auto* c = t->object().getComponent<Canvas>(); c && c->isRoot()) {
      root = c;
      break;
    }
  }
  if (!root) return false;
  Placement p = rootPlacement(*root, screenSize());
  // Starts one past the root, which rootPlacement has already placed.
  for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) p = placeChild(p, **it);
  out = p;
  return true;
}

// Each canvas on the way up must be enabled, and the climb ends with true only at a root canvas.
bool UiSystem::shown(const SceneObject& object) const {
  if (object.destroyed() || !object.activeInHierarchy()) return false;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (auto* c = t->object().getComponent<Canvas>()) {
      if (!c->enabled()) return false;
      if (c->isRoot()) return true;
    }
  }
  return false;
}

// Layers and nodes are both read backwards, from the topmost down. The tests that need no inverse
// mapping come first, and a node whose placement cannot map the point back is passed over.
UiSystem::Hit UiSystem::raycast(Vec2 screen) const {
  auto layers = collect();
  for (auto l = layers.rbegin(); l != layers.rend(); ++l) {
    for (auto n = l->nodes.rbegin(); n != l->nodes.rend(); ++n) {
      if (!n->hitTested || !n->blocksRaycasts) continue;
      if (n->clip && !n->clip->contains(screen)) continue;
      if (n->ignoreReversed && n->placement.reversed()) continue;
      Vec2 local;
      if (!n->placement.screenToLocal(screen, local)) continue;
      for (auto* g : n->object->getComponents<Graphic>()) {
        if (!g->enabled() || !g->raycastTarget) continue;
        if (g->hitLocal(local, n->placement.rect)) return {n->object, g};
      }
    }
  }
  return {};
}

void UiSystem::draw() {
  Window* w = drawWindow();
  if (!w) return;
  // Created at the first draw rather than in the constructor, since the renderer needs the
  // window's GL context.
  if (!renderer_) renderer_ = std::make_unique<UiRenderer>();
  if (!renderer_->ready()) return;
  Vec2 screen = screenSize();
  renderer_->beginFrame(screen);
  for (const Layer& l : collect()) {
    for (const Node& n : l.nodes) {
      for (auto* g : n.object->getComponents<Graphic>()) {
        if (!g->enabled()) continue;
        DrawContext ctx{*renderer_, n.placement, n.alpha, n.clip};
        g->populate(ctx);
      }
    }
  }
  renderer_->endFrame();
}

// The climb collects leaf to root, so the chain is joined in reverse: Panel under Main gives
// Main/Panel.
std::string pathOf(const SceneObject& object) {
  std::vector<const SceneObject*> chain;
  for (const Transform* t = &object.transform(); t; t = t->parent()) chain.push_back(&t->object());
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!out.empty()) out += "/";
    out += (*it)->name();
  }
  return out;
}

}  // namespace engine::ui
