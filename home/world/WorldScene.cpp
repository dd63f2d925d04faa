/*
 * Builds the surroundings of the home scene and wires them together. BuildWorld creates the event
 * setting, the lights manager, the scenery, two backgrounds and the snow, and hands the managers
 * pointers to what they work with. The props come from worldProp, which loads a model recipe and
 * hangs it under a parent group. worldBackground assembles what both backgrounds share, and the
 * two build functions then add their own extras. The default background is left shown and the
 * Christmas one hidden.
 */
#include "home/world/WorldScene.h"

#include <string>
#include <vector>

#include "economy/event/EventBannerSetting.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelRecipe.h"
#include "engine/render/SkyGradient.h"
#include "home/world/BackgroundManager.h"
#include "home/world/BgChristmas2018.h"
#include "home/world/BgChristmas2018Santa.h"
#include "home/world/BgSimple.h"
#include "home/world/LightManager.h"
#include "home/world/SantaTimeline.h"
#include "home/world/WorldManager.h"
#include "home/world/WorldSnow.h"

namespace HomeScene {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

namespace {

// Props are lit like the penguins and coloured by their vertices; glowing parts ignore the light.
struct WorldPropMaterials {
  engine::MaterialPtr lit = engine::Material::create(engine::ShaderKind::Toon, {1, 1, 1, 1}, "WorldProp");
  engine::MaterialPtr glow = engine::Material::create(engine::ShaderKind::Unlit, {1, 1, 1, 1}, "WorldGlow");
};

// A function-local static is created on the first call, not before main, and then kept. The props
// made here share these two materials, so changing one changes every prop that uses it.
WorldPropMaterials& worldPropMaterials() {
  static WorldPropMaterials mats;
  return mats;
}

// A prop from its model recipe; a missing recipe leaves an empty object (the loader has said which).
SceneObject& worldProp(const char* model, engine::Transform& parent, const Vec3& at, float heading = 0, Vec3 scale = Vec3(1),
                  bool glowing = false) {
  // The object is named after the part behind the last slash: "Models/World/Floe" gives "Floe".
  // Without a slash, rfind returns npos, npos + 1 wraps to 0 and the whole name stays.
  std::string name = model;
  name = name.substr(name.rfind('/') + 1);
  auto& o = SceneObject::create(name, &parent);
  o.transform().setLocalPosition(at);
  o.transform().setLocalEulerAngles({0, heading, 0});
  o.transform().setLocalScale(scale);
  auto& mats = worldPropMaterials();
  if (auto mesh = engine::ModelRecipe::load(model)) {
    // The first slot follows `glowing`; the second is the glow material either way, which lets a
    // lit model carry a glowing part.
    auto first = glowing ? mats.glow : mats.lit;
    o.addComponent<engine::MeshRenderer>(mesh, std::vector<engine::MaterialPtr>{first, mats.glow});
  }
  return o;
}

SceneObject& worldGroup(const char* name, engine::Transform* parent, bool shown = true) {
  auto& o = SceneObject::create(name, parent);
  o.setActive(shown);
  return o;
}

// What stands around the field whatever the time: ice floes with an igloo, pines, a signpost and rocks.
void buildWorldScenery() {
  // With no parent, the scenery belongs to neither background and stays when one of them is
  // hidden.
  auto& root = worldGroup("Scenery", nullptr);
  auto& t = root.transform();
  // {13, 1, 7} widens the floe without making it thicker. What stands on a floe is its sibling,
  // not its child, or it would be stretched by that scale too; moving a floe therefore means
  // moving its props as well.
  worldProp("Models/World/Floe", t, {0, 0, 36}, 0, {13, 1, 7});
  worldProp("Models/World/Floe", t, {-22, 0, 22}, 0, {6, 1, 4.5f});
  worldProp("Models/World/Floe", t, {22, 0, 24}, 0, {6, 1, 4.5f});
  worldProp("Models/World/Floe", t, {-17, 0, 31}, 0, {3, 1, 2.5f});
  // IglooGlow in fillWorldDayNight repeats this position, heading and scale. Change both together,
  // or the light leaves the doorway.
  worldProp("Models/World/Igloo", t, {-4, 0, 37}, 10, Vec3(1.3f));
  worldProp("Models/World/SnowPine", t, {5, 0, 36}, 0, Vec3(1.2f));
  worldProp("Models/World/SnowPine", t, {9.5f, 0, 39}, 20, Vec3(0.9f));
  worldProp("Models/World/SnowPine", t, {-22.5f, 0, 23}, 0, Vec3(1.1f));
  worldProp("Models/World/SnowPine", t, {-19.5f, 0, 21}, 40, Vec3(0.75f));
  worldProp("Models/World/SnowPine", t, {23.5f, 0, 25.5f}, 0, Vec3(1.0f));
  worldProp("Models/World/Rocks", t, {20, 0, 22.5f}, -20, Vec3(1.0f));
  // Same spot as the small floe above, so the rocks sit at its centre.
  worldProp("Models/World/Rocks", t, {-17, 0, 31}, 30, Vec3(0.8f));
  worldProp("Models/World/Signpost", t, {12.5f, 0, 12.5f}, -25, Vec3(1.0f));
}

// The sky is a child of the background, so it hides with it. No colours are set here: the
// background gets the gradient through `gradientColor`, along with its day and night colour pairs.
SceneObject& worldSky(SceneObject& bg) {
  auto& o = SceneObject::create("Sky", &bg.transform());
  auto& gradient = o.addComponent<engine::SkyGradient>();
  gradient.setMode(engine::SkyGradient::Mode::Screen);
  return o;
}

// Shared by every background: clouds by day; the moon, stars and lanterns by night.
void fillWorldDayNight(BgBase& bg, SceneObject& bgObject) {
  // This group and the night group are both created shown. Nothing here picks one; the background
  // receives both at the end.
  auto& day = worldGroup("DayContents", &bgObject.transform());
  worldProp("Models/World/Cloud", day.transform(), {-16, 7, 62}, 0, Vec3(1.3f));
  worldProp("Models/World/Cloud", day.transform(), {17, 8.5f, 70}, 0, Vec3(1.6f));
  auto& night = worldGroup("NightContents", &bgObject.transform());
  worldProp("Models/World/Moon", night.transform(), {14, 14, 36}, 0, Vec3(0.75f), true);
  const Vec3 stars[] = {{-20, 13, 40}, {-9, 15.5f, 44}, {-2, 12, 36}, {5, 16, 42}, {24, 16, 46}, {-25, 10, 34}, {9, 10.5f, 34}};
  for (const Vec3& at : stars) worldProp("Models/World/Star", night.transform(), at, 0, Vec3(0.6f), true);
  // Warm lights: the igloo's doorway and a lantern by the signpost.
  worldProp("Models/World/IglooGlow", night.transform(), {-4, 0, 37}, 10, Vec3(1.3f), true);
  // About 1.6 units from the signpost at {12.5, 0, 12.5}; the two are placed separately and have
  // to be moved together.
  worldProp("Models/World/Lantern", night.transform(), {11.2f, 0, 11.6f}, 0, Vec3(1.6f));
  bg.dayContents = &day;
  bg.nightContents = &night;
}

// Returns the concrete type, so that a caller can go on to fill fields of its own background. Bg
// has to derive from BgBase, because fillWorldDayNight takes one.
template <class Bg>
Bg& worldBackground(const char* name, const Color& dayTop, const Color& dayBottom, const Color& nightTop,
               const Color& nightBottom) {
  auto& o = SceneObject::create(name);
  auto& bg = o.addComponent<Bg>();
  bg.gradientColor = worldSky(o).template getComponent<engine::SkyGradient>();
  bg.dayColors = {dayTop, dayBottom};
  bg.nightColors = {nightTop, nightBottom};
  fillWorldDayNight(bg, o);
  return bg;
}

// The extra cloud is smaller and nearer than the shared ones (z 58 against 62 and 70). It has its
// own group, so it can be switched apart from DayContents.
Background::BgSimple& buildBgSimple() {
  auto& bg = worldBackground<Background::BgSimple>("BgSimple", {0.36f, 0.62f, 0.93f, 1}, {0.80f, 0.90f, 0.99f, 1},
                                               {0.04f, 0.05f, 0.18f, 1}, {0.20f, 0.17f, 0.40f, 1});
  auto& extra = worldGroup("AdditionalDayContents", &bg.transform());
  worldProp("Models/World/Cloud", extra.transform(), {0, 5.5f, 58}, 0, Vec3(0.9f));
  bg.additionalDayContents = &extra;
  return bg;
}

Background::BgChristmas2018& buildBgChristmas() {
  auto& bg = worldBackground<Background::BgChristmas2018>("BgChristmas2018", {0.42f, 0.64f, 0.92f, 1},
                                                     {0.92f, 0.90f, 0.98f, 1}, {0.05f, 0.05f, 0.20f, 1},
                                                     {0.30f, 0.18f, 0.38f, 1});
  // The tree and the presents stand on the big floe day and night.
  auto& festive = worldGroup("Festive", &bg.transform());
  worldProp("Models/World/ChristmasTree", festive.transform(), {1.5f, 0, 33}, 0, Vec3(1.0f));
  worldProp("Models/World/Gift", festive.transform(), {-0.6f, 0, 30.5f}, 15, Vec3(0.9f));
  worldProp("Models/World/Gift", festive.transform(), {3.6f, 0, 30.8f}, -20, Vec3(0.7f));
  // This one lies near the centre of the left floe, {-22, 0, 22}, away from the tree.
  worldProp("Models/World/Gift", festive.transform(), {-20.5f, 0, 20.5f}, 30, Vec3(0.8f));

  auto& extra = worldGroup("AdditionalDayContents", &bg.transform());
  // The director hangs under the background itself, not under the extra day group, so hiding that
  // group leaves the timeline's object active.
  auto& director = SceneObject::create("SantaDirector", &bg.transform());
  auto& timeline = director.addComponent<Background::SantaTimeline>();
  auto& sleigh = worldProp("Models/World/Sleigh", director.transform(), timeline.from, 0, Vec3(1.3f));
  // Only the sleigh is hidden; its parent, which holds the timeline, stays active.
  sleigh.setActive(false);
  timeline.sleigh = &sleigh;
  timeline.track = &director.addComponent<Background::BgChristmas2018Santa>();
  worldProp("Models/World/Gift", extra.transform(), {21.5f, 0, 21.5f}, -10, Vec3(0.6f));
  bg.additionalDayContents = &extra;
  bg.santaDirector = &timeline;
  return bg;
}

}  // namespace

void BuildWorld(engine::Light& homeLight) {
  auto& settings = SceneObject::create("EventBannerSetting");
  // WorldManager::Start looks this up through EventBannerSetting::Instance() and starts no snow
  // without it.
  settings.addComponent<Common::EventBannerSetting>().Load();

  auto& lights = SceneObject::create("LightManager");
  lights.addComponent<LightManager>().homeLight = &homeLight;

  buildWorldScenery();
  auto& bgManager = SceneObject::create("BackgroundManager").addComponent<Background::BackgroundManager>();
  bgManager.bgDefault = &buildBgSimple();
  auto& christmas = buildBgChristmas();
  // Hidden at once, so that two skies and two sets of props do not show together before a
  // background is chosen.
  christmas.SetActive(false);
  bgManager.bgEvent = &christmas;

  auto& snowObject = SceneObject::create("WorldSnow");
  auto flakes = engine::Material::create(engine::ShaderKind::Snow, {1, 1, 1, 0.9f}, "SnowFlakes");
  auto& snow = snowObject.addComponent<World::WorldSnow>();
  // The renderer starts with a material but no mesh.
  snow.meshRenderer = &snowObject.addComponent<engine::MeshRenderer>(nullptr, std::vector<engine::MaterialPtr>{flakes});
  // The snow is held as a WorldBase, so another effect of that type could take its place here.
  SceneObject::create("WorldManager").addComponent<World::WorldManager>().worldEvent = &snow;
}

}  // namespace HomeScene
