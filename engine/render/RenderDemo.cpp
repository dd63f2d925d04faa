/*
 * Builds three demo scenes in code: a day and a night version of one landscape, and a crowd of 300
 * figures. registerScenes() hands the builders to the scene registry under their names. Both
 * builders set up camera, light and sky, then place models through meshObject(), with
 * shadowUnder() for things that stand on the field. Small components add movement, and the heart
 * balloon and the snow flakes are computed here rather than loaded. The camera has to come first
 * in build(), because the falling snow takes its up vector at the end.
 */
#include "engine/render/RenderDemo.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelRecipe.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/PostEffect.h"
#include "engine/render/SkyGradient.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265f;

// Gentle life for the demo: a hop and a slow turn.
class DemoBob : public Component {
 public:
  // phase is in seconds, hop is the height of the jump in units and turn the largest swing in
  // degrees to either side.
  DemoBob(float phase, float hop, float turn) : phase_(phase), hop_(hop), turn_(turn) {}
  // Takes the pose at Start as the one to move around, so the object must be placed before then;
  // Update() overwrites position and rotation later.
  void Start() override {
    base_ = transform().localPosition();
    heading_ = transform().localEulerAngles().y;
  }
  void Update() override {
    float t = static_cast<float>(object().world().time().time) + phase_;
    // The absolute value turns the sine into bounces that touch the ground every pi / 2.2, about
    // 1.43 seconds. The pose is worked out from base_ each time, so no error builds up.
    float h = std::fabs(std::sin(t * 2.2f)) * hop_;
    transform().setLocalPosition(base_ + Vec3(0, h, 0));
    transform().setLocalEulerAngles({0, heading_ + std::sin(t * 0.5f) * turn_, 0});
  }

 private:
  float phase_, hop_, turn_;
  Vec3 base_{0};
  float heading_ = 0;
};

// Plays its object's burst again and again.
class DemoRepeat : public Component {
 public:
  explicit DemoRepeat(float every) : every_(every) {}
  void Start() override {
    if (auto* b = getComponent<ParticleBurst>()) b->play();
  }
  void Update() override {
    left_ -= object().world().time().deltaTime;
    if (left_ > 0) return;
    // Starts the full wait again and drops any overshoot, so a long frame gives one burst, not
    // several.
    left_ = every_;
    if (auto* b = getComponent<ParticleBurst>()) b->play();
  }

 private:
  float every_;
  float left_ = 0;
};

// A speech balloon with a heart, drawn by formula with 4x4 supersampling.
TexturePtr heartBalloon() {
  const int n = 128;
  Image img(n, n, 4);
  auto inside = [](float x, float y, int part) {
    // x, y in [-1, 1], y up.
    if (part == 0) {  // balloon: a round body and a small tail towards the lower left
      float bx = x, by = y - 0.12f;
      if (bx * bx + by * by < 0.82f * 0.82f) return true;
      float tx = x + 0.42f, ty = y + 0.7f;
      return ty > 0 && ty < 0.38f && tx > -0.1f && tx < 0.34f && tx > ty * 0.9f - 0.25f && tx < 0.34f - ty * 0.4f;
    }
    float hx = x / 0.46f, hy = (y - 0.08f) / 0.46f + 0.15f;
    float a = hx * hx + hy * hy - 1.0f;
    // Implicit heart curve, (x^2 + y^2 - 1)^3 - x^2 y^3, negative inside. The point (1, 0.5) gives
    // 0.016 - 0.125 and is inside; its mirror (1, -0.5) gives 0.016 + 0.125 and is outside. That
    // makes full lobes above and a point below.
    return a * a * a - hx * hx * hy * hy * hy < 0.0f;
  };
  for (int py = 0; py < n; ++py) {
    for (int px = 0; px < n; ++px) {
      int body = 0, heart = 0, rim = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          float x = ((static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / 4.0f) / n) * 2.0f - 1.0f;
          // Row 0 is the bottom of the picture, so y grows with py. The sample offsets are 0.125,
          // 0.375, 0.625 and 0.875 of a pixel.
          float y = ((static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / 4.0f) / n) * 2.0f - 1.0f;
          // Shrinking the sample point enlarges the shape: the body's radius 0.82 becomes about
          // 0.91 for the rim and 0.84 for the fill, and the ring between them is the outline.
          if (inside(x * 0.9f, y * 0.9f, 0)) ++rim;
          if (inside(x * 0.98f, y * 0.98f, 0)) ++body;
          if (inside(x, y, 1)) ++heart;
        }
      }
      // Sixteen samples per pixel: 8 hits give a coverage of 0.5.
      float a = static_cast<float>(rim) / 16.0f, b = static_cast<float>(body) / 16.0f, h = static_cast<float>(heart) / 16.0f;
      Color outline{0.42f, 0.36f, 0.50f, 1}, fill{1.0f, 0.97f, 0.93f, 1}, pink{0.96f, 0.40f, 0.55f, 1};
      // Alpha comes from the rim alone. A pixel outside keeps the outline colour at alpha 0, so
      // filtering along the edge brings in no foreign tint.
      Color c{outline.r + (fill.r - outline.r) * b, outline.g + (fill.g - outline.g) * b, outline.b + (fill.b - outline.b) * b, a};
      c = {c.r + (pink.r - c.r) * h, c.g + (pink.g - c.g) * h, c.b + (pink.b - c.b) * h, c.a};
      img.setPixel(px, py, c);
    }
  }
  auto tex = std::make_shared<Texture>(std::move(img));
  tex->setName("HeartBalloon");
  return tex;
}

SceneObject& meshObject(const std::string& name, MeshPtr mesh, std::vector<MaterialPtr> mats, const Vec3& pos,
                        float heading = 0, float scale = 1) {
  auto& o = SceneObject::create(name);
  o.transform().setLocalPosition(pos);
  o.transform().setLocalEulerAngles({0, heading, 0});
  o.transform().setLocalScale(Vec3(scale));
  o.addComponent<MeshRenderer>(std::move(mesh), std::move(mats));
  return o;
}

// Parented to the object, so the shadow moves with it; a radius of 2.2 gives a size of 2.2 by
// 1.98.
void shadowUnder(SceneObject& o, float radius) {
  auto& s = SceneObject::create(o.name() + "Shadow", &o.transform());
  s.addComponent<BlobShadow>().setSize({radius, radius * 0.9f});
}

MeshPtr snowFlakes(int count, float y, float radius) {
  // Four vertices per flake at one point; the snow shader spreads them on screen.
  auto mesh = std::make_shared<Mesh>("MeshSnow");
  std::vector<Vec3> pos;
  std::vector<Vec2> uv;
  std::vector<std::uint32_t> tri;
  std::uint32_t seed = 12345u;
  auto rnd = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < count; ++i) {
    float th = rnd() * kPi;
    // Half-width and half-depth of a rectangle whose corners lie on the circle of this radius,
    // since cos and sin squared add up to 1. However the next two numbers fall, a flake stays
    // within the circle; at 60 degrees and radius 10 the limits are 5 and 8.66.
    float rx = std::fabs(std::cos(th)) * radius, rz = std::fabs(std::sin(th)) * radius;
    Vec3 p{(rnd() * 2 - 1) * rx, y, (rnd() * 2 - 1) * rz};
    auto v = static_cast<std::uint32_t>(pos.size());
    for (int k = 0; k < 4; ++k) pos.push_back(p);
    uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 0}, {1, 1}});
    // Two triangles sharing the edge from v + 1 to v + 2, both wound the same way; the second
    // flake starts at vertex 4 and uses 4, 5, 6 and 6, 5, 7.
    tri.insert(tri.end(), {v, v + 1, v + 2, v + 2, v + 1, v + 3});
  }
  mesh->setPositions(pos);
  mesh->setUVs(uv);
  mesh->setTriangles(std::move(tri), 0);
  return mesh;
}
}  // namespace

void RenderDemo::registerScenes() {
  SceneRegistry::instance().add("RenderDemo", [](Scene& s) { build(s, false); });
  SceneRegistry::instance().add("RenderDemoNight", [](Scene& s) { build(s, true); });
  SceneRegistry::instance().add("RenderDemoCrowd", [](Scene& s) { buildCrowd(s); });
}

// Repeats the camera place, light angle, day sky, snow and sea of build() instead of sharing them,
// so a change to one has to be copied to keep them alike.
void RenderDemo::buildCrowd(Scene&) {
  auto& camObj = SceneObject::create("HomeCamera");
  camObj.setTag("MainCamera");
  camObj.transform().setLocalPosition({0, 24, -50});
  camObj.transform().lookAt({0, 0, 8});
  camObj.addComponent<Camera>().setFieldOfView(48);
  auto& lightObj = SceneObject::create("Light");
  lightObj.transform().setLocalEulerAngles({48, 35, 0});
  lightObj.addComponent<Light>();
  SceneObject::create("Sky").addComponent<SkyGradient>().setColors({0.40f, 0.62f, 0.92f, 1}, {0.95f, 0.88f, 0.90f, 1});
  auto snow = Material::create(ShaderKind::Toon, {0.96f, 0.97f, 1.0f, 1}, "Snow");
  snow->setFloat(prop::glossiness(), 0.12f);
  meshObject("SnowField", ModelRecipe::load("Models/World/SnowField"), {snow}, {0, 0, 0});
  auto water = Material::create(ShaderKind::Standard, {0.10f, 0.22f, 0.38f, 1}, "Sea");
  water->setFloat(prop::glossiness(), 0.55f);
  water->setRenderQueue(2500);
  auto foam = Material::create(ShaderKind::Unlit, {0.85f, 0.93f, 1.0f, 1}, "Foam");
  foam->setFloat(prop::alpha(), 0.55f);
  meshObject("Sea", ModelRecipe::load("Models/World/Sea"), {water, foam}, {0, 0, 0});
  std::vector<MaterialPtr> mats;
  for (int i = 0; i < 20; ++i) {
    const float t = static_cast<float>(i) / 20.0f;
    // Even entries are Standard and odd ones Toon, ten of each. Colours run from (0.4, 0.9, 0.6)
    // at i = 0 to (0.97, 0.425, 0.75) at i = 19.
    mats.push_back(Material::create(i % 2 ? ShaderKind::Toon : ShaderKind::Standard,
                                    {0.4f + 0.6f * t, 0.9f - 0.5f * t, 0.6f + 0.15f * static_cast<float>(i % 3), 1},
                                    "Body" + std::to_string(i)));
  }
  auto buddy = ModelRecipe::load("Models/Demo/Buddy");
  for (int i = 0; i < 300; ++i) {
    // A sunflower spread over the field, every figure a little different in place and heading.
    const float r = 17.5f * std::sqrt((static_cast<float>(i) + 0.5f) / 300.0f);
    // The square root above gives each figure the same share of area, so the middle is not
    // crowded: the radius goes from about 0.71 for figure 0 to about 17.49 for figure 299. 2.39996
    // radians is about 137.5 degrees, so one figure and the next land on far sides of the centre.
    const float a = static_cast<float>(i) * 2.39996f;
    // The two materials of a figure never match: before the wrap the indices differ by 6i + 3,
    // which is odd and so no multiple of 20. Figure 1 gets materials 1 and 10, and its heading is
    // 37 degrees.
    auto& o = meshObject("Figure", buddy, {mats[static_cast<std::size_t>(i % 20)], mats[static_cast<std::size_t>((i * 7 + 3) % 20)]},
                         {r * std::cos(a), 0, r * std::sin(a)}, static_cast<float>(i * 37 % 360), 0.8f);
    shadowUnder(o, 1.2f);
  }
}

void RenderDemo::build(Scene&, bool night) {
  // Camera: behind the field on the negative-z side, above it, looking down over it.
  auto& camObj = SceneObject::create("HomeCamera");
  camObj.setTag("MainCamera");
  camObj.transform().setLocalPosition({0, 24, -50});
  camObj.transform().lookAt({0, 0, 8});
  auto& cam = camObj.addComponent<Camera>();
  cam.setFieldOfView(48);
  cam.setClipPlanes(0.5f, 900);
  auto& post = camObj.addComponent<PostEffect>();
  post.setEnabled(night);

  auto& lightObj = SceneObject::create("Light");
  lightObj.transform().setLocalEulerAngles({48, 35, 0});
  auto& light = lightObj.addComponent<Light>();
  light.setIntensity(night ? 0.166f : 1.0f);

  auto& skyObj = SceneObject::create("Sky");
  auto& sky = skyObj.addComponent<SkyGradient>();
  if (night) {
    sky.setColors({0.05f, 0.07f, 0.20f, 1}, {0.20f, 0.22f, 0.42f, 1});
  } else {
    sky.setColors({0.40f, 0.62f, 0.92f, 1}, {0.95f, 0.88f, 0.90f, 1});
  }
  if (night) {
    auto& rs = RenderWorld::of(World::current()).settings;
    rs.ambientSky = {0.34f, 0.38f, 0.58f, 1};
    rs.ambientGround = {0.22f, 0.22f, 0.34f, 1};
  }

  // The world: snow field and sea.
  auto snow = Material::create(ShaderKind::Toon, {0.96f, 0.97f, 1.0f, 1}, "Snow");
  snow->setFloat(prop::glossiness(), 0.12f);
  meshObject("SnowField", ModelRecipe::load("Models/World/SnowField"), {snow}, {0, 0, 0});
  auto water = Material::create(ShaderKind::Standard, {0.10f, 0.22f, 0.38f, 1}, "Sea");
  water->setFloat(prop::glossiness(), 0.55f);
  water->setRenderQueue(2500);  // after the field: the part under it is never shaded
  auto foam = Material::create(ShaderKind::Unlit, {0.85f, 0.93f, 1.0f, 1}, "Foam");
  foam->setFloat(prop::alpha(), 0.55f);
  meshObject("Sea", ModelRecipe::load("Models/World/Sea"), {water, foam}, {0, 0, 0});

  // Things on the field, in several materials and shader kinds.
  auto white = Material::create(ShaderKind::Toon, {1, 1, 1, 1}, "White");
  // White leaves the recipe's own vertex colours as they are, since the two are multiplied.
  auto coal = Material::create(ShaderKind::Toon, {1, 1, 1, 1}, "Trim");
  auto& snowman = meshObject("Snowman", ModelRecipe::load("Models/Demo/Snowman"), {white, coal}, {-7, 0, 3}, 20);
  shadowUnder(snowman, 2.2f);

  auto pink = Material::create(ShaderKind::Standard, {0.98f, 0.62f, 0.70f, 1}, "GiftPink");
  auto ribbon = Material::create(ShaderKind::Standard, {1.0f, 0.86f, 0.40f, 1}, "Ribbon");
  ribbon->setFloat(prop::glossiness(), 0.6f);
  auto& gift = meshObject("Gift", ModelRecipe::load("Models/Demo/GiftBox"), {pink, ribbon}, {7.5f, 0, -1}, -25);
  shadowUnder(gift, 2.0f);
  auto& sparkle = SceneObject::create("Sparkle", &gift.transform());
  sparkle.transform().setLocalPosition({0, 2.6f, 0});
  sparkle.addComponent<ParticleBurst>(ParticlePreset::Sparkle);
  sparkle.addComponent<DemoRepeat>(1.6f);

  auto needles = Material::create(ShaderKind::Toon, {0.35f, 0.66f, 0.52f, 1}, "Needles");
  auto bark = Material::create(ShaderKind::Toon, {1, 1, 1, 1}, "TreeTrim");
  const Vec3 trees[] = {{-12, 0, 10}, {12.5f, 0, 8}, {-3.5f, 0, 14}, {4.5f, 0, 12.5f}};
  float s = 1.0f;
  for (const Vec3& p : trees) {
    auto& t = meshObject("Tree", ModelRecipe::load("Models/Demo/PineTree"), {needles, bark}, p, p.x * 7, s);
    shadowUnder(t, 1.9f * s);
    // Sizes go 1.0, 1.15, 0.85 and 1.0 over the four trees.
    s = s > 1.1f ? 0.85f : s + 0.15f;
  }

  // Round figures in several body colours; the bellies share one white material.
  auto belly = Material::create(ShaderKind::Toon, {1, 1, 1, 1}, "Belly");
  const Color bodies[] = {{0.33f, 0.42f, 0.62f, 1}, {0.96f, 0.74f, 0.38f, 1}, {0.55f, 0.78f, 0.92f, 1},
                          {0.72f, 0.56f, 0.86f, 1}, {0.40f, 0.40f, 0.46f, 1}};
  const Vec3 spots[] = {{-1.5f, 0, -5}, {2.5f, 0, -7}, {-4, 0, -10}, {0.5f, 0, 2.5f}, {4.5f, 0, 5}};
  auto buddy = ModelRecipe::load("Models/Demo/Buddy");
  for (int i = 0; i < 5; ++i) {
    auto body = Material::create(ShaderKind::Toon, bodies[i], "Body" + std::to_string(i));
    auto& b = meshObject("Buddy" + std::to_string(i), buddy, {belly, body}, spots[i], -30.0f + 17.0f * i, 1.15f);
    shadowUnder(b, 1.3f);
    // Phases 1.3 seconds apart keep the figures out of step; odd ones hop twice as high.
    b.addComponent<DemoBob>(i * 1.3f, i % 2 ? 0.5f : 0.25f, 25);
    if (i == 1) {
      auto& balloon = SceneObject::create("Balloon", &b.transform());
      balloon.transform().setLocalPosition({1.0f, 3.1f, 0});
      auto& sr = balloon.addComponent<SpriteRenderer>();
      sr.setSprite(Sprite::create(heartBalloon(), 70));
      sr.setFlipX(true);
    }
  }

  // A see-through ice ball: the _Alpha of its material below 1.
  auto ice = Material::create(ShaderKind::Standard, {0.75f, 0.90f, 1.0f, 1}, "Ice");
  ice->setFloat(prop::alpha(), 0.55f);
  ice->setFloat(prop::glossiness(), 0.8f);
  // Centre height equals the radius, so the ball touches the ground at y = 0.
  auto& ball = meshObject("IceBall", std::make_shared<Mesh>(MeshBuilder::sphere(1.1f, 32)), {ice}, {-3.5f, 1.1f, 6});
  shadowUnder(ball, 1.2f);

  // A splash where the field meets the sea.
  auto& splash = SceneObject::create("Splash");
  splash.transform().setLocalPosition({7.0f, -0.75f, -18.2f});
  splash.addComponent<ParticleBurst>(ParticlePreset::Splash);
  splash.addComponent<DemoRepeat>(2.1f);

  // Falling snow, one mesh of flakes facing the camera.
  auto flakes = Material::create(ShaderKind::Snow, {1, 1, 1, 0.9f}, "SnowFlakes");
  // A copy of the camera's up vector as it is now: a camera turned later needs it set again.
  flakes->setVector(prop::camDirUp(), Vec4(camObj.transform().up(), 0));
  meshObject("Snowfall", snowFlakes(60, 28, 36.39f), {flakes}, {0, 0, 0});
}

}  // namespace engine
