#pragma once
// A scene for looking at the renderer: the snow field on the sea under the sky, a few models in several
// materials, a sprite, blob shadows, particle bursts and falling snow, seen from a home-style camera.
// "RenderDemo" shows it by day, "RenderDemoNight" at night with the post effect, "RenderDemoCrowd" by
// day with 300 figures in 20 materials over the field (the frame the renderer's benchmark draws).
namespace engine {

class Scene;

class RenderDemo {
 public:
  static void registerScenes();
  static void build(Scene& scene, bool night);
  static void buildCrowd(Scene& scene);
};

}  // namespace engine
