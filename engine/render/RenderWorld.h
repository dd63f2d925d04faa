#pragma once
// What the renderer knows of one world: the shown cameras, renderers, lights, shadows, skies and
// particle bursts (each registers itself while it is active and enabled) and the look settings.
// Created on first use; it hooks the world's Draw and PostDraw stages.
#include <algorithm>
#include <vector>

#include "engine/render/RenderSettings.h"

namespace engine {

class World;
class Camera;
class MeshRenderer;
class SpriteRenderer;
class ParticleBurst;
class BlobShadow;
class Light;
class SkyGradient;
class PostEffect;

template <class T>
class RenderList {
 public:
  void add(T* item) {
    if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
  }
  void remove(T* item) { items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end()); }
  const std::vector<T*>& items() const { return items_; }
  std::size_t size() const { return items_.size(); }

 private:
  std::vector<T*> items_;  // in the order they were shown, so equal draws keep a stable order
};

class RenderWorld {
 public:
  // The world's render lists, created (and the world's draw stages hooked) on first use.
  static RenderWorld& of(World& world);
  static RenderWorld* find(const World& world);

  RenderList<Camera> cameras;
  RenderList<MeshRenderer> meshRenderers;
  RenderList<SpriteRenderer> sprites;
  RenderList<ParticleBurst> particles;
  RenderList<BlobShadow> shadows;
  RenderList<Light> lights;
  RenderList<SkyGradient> skies;
  RenderList<PostEffect> postEffects;
  RenderSettings settings;

 private:
  bool hooked_ = false;
};

// Registration of a component in one of its world's render lists while it is active and enabled.
template <class T>
class RenderListEntry {
 public:
  RenderListEntry() = default;
  RenderListEntry(const RenderListEntry&) = delete;
  RenderListEntry& operator=(const RenderListEntry&) = delete;
  ~RenderListEntry() { leave(); }
  void join(RenderList<T>& list, T* self) {
    leave();
    list.add(self);
    list_ = &list;
    self_ = self;
  }
  void leave() {
    if (list_) list_->remove(self_);
    list_ = nullptr;
  }

 private:
  RenderList<T>* list_ = nullptr;
  T* self_ = nullptr;
};

}  // namespace engine
