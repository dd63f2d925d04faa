// Materials shared by many renderers stay one object and one draw; per-renderer overrides leave them
// shared.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/render/GlFixture.h"

using namespace engine;
using waddle::test::near;

namespace {

// Draws 50 boxes that share one mesh and one material, then checks both the colours on screen and
// the batch counts in the frame statistics. The tests change either the shared material, which
// must reach every box, or one renderer's property block, which must stay with that box.
class SharedMaterialTest : public waddle::test::GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    if (IsSkipped()) return;
    RenderSettings::current().fog = false;
    auto& o = SceneObject::create("Camera");
    o.transform().setLocalPosition({0, 0, -20});
    cam = &o.addComponent<Camera>();
    cam->setClearMode(ClearMode::SolidColor);
    cam->setBackgroundColor({0, 0, 0, 1});
    // Boxes of 0.8 on a grid with a spacing of 1 leave gaps, so neighbours do not cover each
    // other's centres.
    mesh = std::make_shared<Mesh>(MeshBuilder::box(Vec3(0.8f)));
    shared = Material::create(ShaderKind::Unlit, {1, 0, 0, 1}, "Shared");
    for (int i = 0; i < kCount; ++i) {
      auto& r = SceneObject::create("Thing" + std::to_string(i));
      // Ten columns and five rows around the origin: x runs from -4.5 to 4.5 and y from -2 to 2.
      // Box 17 has column 7 and row 1, so it sits at x = 2.5, y = -1.
      r.transform().setLocalPosition({static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) - 2.0f, 0});
      renderers.push_back(&r.addComponent<MeshRenderer>(mesh, std::vector<MaterialPtr>{shared}));
    }
  }
  Color seen(const Image& img, const MeshRenderer* r) const {
    Vec3 s = cam->worldToScreenPoint(r->transform().position());
    return img.pixel(static_cast<int>(s.x), static_cast<int>(s.y));
  }
  static constexpr int kCount = 50;
  Camera* cam = nullptr;
  MeshPtr mesh;
  MaterialPtr shared;
  std::vector<MeshRenderer*> renderers;
};

TEST_F(SharedMaterialTest, OneMaterialObjectOneDrawForManyRenderers) {
  for (auto* r : renderers) EXPECT_EQ(r->sharedMaterial().get(), shared.get());
  // One reference for each renderer and one for the fixture's own pointer; a hidden copy or an
  // extra owner would change the count.
  EXPECT_EQ(shared.use_count(), kCount + 1);
  Image img = drawFrame();
  FrameStats stats = RenderSystem::lastFrameStats();
  EXPECT_EQ(stats.meshBatches, 1);
  EXPECT_EQ(stats.instances, kCount);
  EXPECT_TRUE(near(seen(img, renderers.front()), {1, 0, 0, 1}));
  // Changing the shared material changes every renderer.
  shared->setColor({0, 1, 0, 1});
  img = drawFrame();
  // First, middle and last box stand for the whole batch.
  for (auto* r : {renderers.front(), renderers[17], renderers.back()}) EXPECT_TRUE(near(seen(img, r), {0, 1, 0, 1}));
}

TEST_F(SharedMaterialTest, OverridesStayOnTheirRendererAndInTheBatch) {
  renderers[3]->propertyBlock().setColor("_Color", {0, 0, 1, 1});
  Image img = drawFrame();
  EXPECT_TRUE(near(seen(img, renderers[3]), {0, 0, 1, 1}));
  EXPECT_TRUE(near(seen(img, renderers[4]), {1, 0, 0, 1}));
  EXPECT_EQ(shared->color(), (Color{1, 0, 0, 1})) << "the shared material is untouched";
  EXPECT_EQ(RenderSystem::lastFrameStats().meshBatches, 1) << "a colour override keeps the renderer in the batch";

  // A half-transparent override moves that renderer to the blended pass; a texture override splits the batch.
  renderers[5]->propertyBlock().setFloat("_Alpha", 0.5f);
  auto tex = std::make_shared<Texture>(1, 1);
  // Yellow times red is red again, so the colour of box 6 looks unchanged; the batch count is what
  // shows the split.
  tex->setPixel(0, 0, {1, 1, 0, 1});
  renderers[6]->propertyBlock().setTexture("_MainTex", tex);
  img = drawFrame();
  EXPECT_TRUE(near(seen(img, renderers[5]), {0.5f, 0, 0, 1}));
  EXPECT_TRUE(near(seen(img, renderers[6]), {1, 0, 0, 1})) << "yellow texture times the red material";
  // One batch for the opaque boxes, including the blue one, one for the half-transparent box 5 and
  // one for the textured box 6.
  EXPECT_EQ(RenderSystem::lastFrameStats().meshBatches, 3);
  // Box 6 now takes everything from the shared material again, which gets the same texture, turned
  // white.
  renderers[6]->clearPropertyBlock();
  tex->setPixel(0, 0, {1, 1, 1, 1});
  shared->setTexture("_MainTex", tex);
  tex->apply();
  drawFrame();
  // Box 5 keeps its alpha override, so the blended batch remains next to the opaque one.
  EXPECT_EQ(RenderSystem::lastFrameStats().meshBatches, 2) << "the shared material's own texture: one batch again";
}

TEST(MaterialCopies, AreIndependent) {
  auto base = Material::create(ShaderKind::Toon, {0.2f, 0.4f, 0.6f, 1}, "Base");
  base->setFloat("_Alpha", 0.3f);
  auto copy = base->clone("CreatedMat");
  EXPECT_EQ(copy->name(), "CreatedMat");
  EXPECT_EQ(copy->shaderName(), "Toon");
  EXPECT_EQ(copy->color(), base->color());
  EXPECT_FLOAT_EQ(copy->getFloat("_Alpha"), 0.3f);
  // Changing the copy after cloning shows that the two do not share their values.
  copy->setColor({1, 1, 1, 1});
  EXPECT_EQ(base->color(), (Color{0.2f, 0.4f, 0.6f, 1}));
  // Whether a material is transparent follows its current alpha: 0.3 makes it so, and setting 1
  // undoes it.
  EXPECT_TRUE(base->transparent());
  base->setFloat("_Alpha", 1);
  EXPECT_FALSE(base->transparent());
  EXPECT_EQ(propertyId("_Alpha"), prop::alpha());
  EXPECT_EQ(propertyName(prop::blendTex()), "_BlendTex");
  // The property belongs to the shader kind, so it exists before anyone sets it.
  EXPECT_TRUE(Material(ShaderKind::Snow).hasProperty("_CamDirUp"));
}

}  // namespace
