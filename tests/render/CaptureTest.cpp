// Small scenes drawn by the GL and read back: the right colours where the objects are.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelRecipe.h"
#include "engine/render/Png.h"
#include "engine/render/PostEffect.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkyGradient.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/render/GlFixture.h"

using namespace engine;
using waddle::test::near;

namespace {

// The grey differs by at least 0.2 in each channel from each of the four object colours below,
// well above the default 0.08 of near(), so a missing object cannot pass as a drawn one, nor the
// other way round.
const Color kBackground{0.2f, 0.2f, 0.2f, 1};
const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1}, kWhite{1, 1, 1, 1};

// Gives each test one camera at z = -10 looking along +z. A test places objects around the origin,
// draws a frame with drawFrame() and looks up colours by world position through seen(), so
// expectations are written in world units and not in pixels.
class CaptureTest : public waddle::test::GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    // GTEST_SKIP in the base SetUp only leaves that function, so the skip has to be checked again
    // before anything is built here.
    if (IsSkipped()) return;
    // Fog would mix its own colour into distant objects and spoil the exact colour comparisons.
    RenderSettings::current().fog = false;
    auto& o = SceneObject::create("Camera");
    o.setTag("MainCamera");
    // With no turn set, the camera faces +z, so the origin lies 10 units straight ahead, in the
    // middle of the screen.
    o.transform().setLocalPosition({0, 0, -10});
    cam = &o.addComponent<Camera>();
    cam->setFieldOfView(40);
    cam->setClearMode(ClearMode::SolidColor);
    cam->setBackgroundColor(kBackground);
  }

  // Position i in `mats` is the material for slot i of the mesh. The returned object lets a test
  // hide, move or relayer what it placed.
  SceneObject& place(const std::string& name, MeshPtr mesh, std::vector<MaterialPtr> mats, const Vec3& pos) {
    auto& o = SceneObject::create(name);
    o.transform().setLocalPosition(pos);
    o.addComponent<MeshRenderer>(std::move(mesh), std::move(mats));
    return o;
  }
  // The cube is centred on its object, so its front face is size / 2 nearer to the camera: box(2)
  // at z = 0 shows its face at z = -1.
  static MeshPtr box(float size = 1.5f) { return std::make_shared<Mesh>(MeshBuilder::box(Vec3(size))); }
  // Unlit materials take no part in lighting, so the pixel read back can be compared with the
  // material's colour directly.
  static MaterialPtr unlit(const Color& c) { return Material::create(ShaderKind::Unlit, c); }

  // The pixel where a world point lands.
  Color seen(const Image& img, const Vec3& world) const {
    // Screen points and image pixels both count from the lower left, so no row flip is needed; the
    // casts cut down to the pixel that holds the point. Depth is ignored: asking for a box's
    // centre returns whatever was drawn in front at that pixel. The point must lie on the screen.
    Vec3 s = cam->worldToScreenPoint(world);
    return img.pixel(static_cast<int>(s.x), static_cast<int>(s.y));
  }

  Camera* cam = nullptr;
};

TEST_F(CaptureTest, ObjectsShowTheirColoursWhereTheCameraSaysTheyAre) {
  place("Red", box(), {unlit(kRed)}, {-2.5f, 0, 0});
  place("Blue", std::make_shared<Mesh>(MeshBuilder::sphere(1.0f)), {unlit(kBlue)}, {2.5f, 0, 0});
  auto& spriteObj = SceneObject::create("Sprite");
  spriteObj.transform().setLocalPosition({0, 2, 0});
  auto tex = std::make_shared<Texture>(4, 4);
  tex->editImage().fill(kGreen);
  tex->apply();
  // 4 texels at 4 per unit make a sprite 1 unit wide and high, centred on the sampled point {0, 2,
  // 0}.
  spriteObj.addComponent<SpriteRenderer>().setSprite(Sprite::create(tex, 4));

  Image img = drawFrame();
  EXPECT_TRUE(near(seen(img, {-2.5f, 0, 0}), kRed));
  EXPECT_TRUE(near(seen(img, {2.5f, 0, 0}), kBlue));
  EXPECT_TRUE(near(seen(img, {0, 2, 0}), kGreen));
  // This point is below all three objects, so it shows that they do not spill over the rest of the
  // picture.
  EXPECT_TRUE(near(seen(img, {0, -2.5f, 0}), kBackground));
  EXPECT_TRUE(near(img.pixel(0, 0), kBackground));
  // World +x is on the right of the screen.
  EXPECT_GT(cam->worldToScreenPoint({2.5f, 0, 0}).x, static_cast<float>(kWidth) / 2);
}

TEST_F(CaptureTest, SlotsHiddenObjectsAndLayersDecideWhatIsDrawn) {
  // One mesh, two material slots: a box on the left in slot 0 and one on the right in slot 1.
  auto mesh = std::make_shared<Mesh>();
  // The last number is the slot. Both boxes share one mesh, 1.5 to either side of its centre, so
  // the samples below are at x = -1.5 for slot 0 and x = 1.5 for slot 1.
  mesh->append(MeshBuilder::box(Vec3(1.2f)), glm::translate(Mat4(1), Vec3(-1.5f, 0, 0)), 0);
  mesh->append(MeshBuilder::box(Vec3(1.2f)), glm::translate(Mat4(1), Vec3(1.5f, 0, 0)), 1, Vec4(1, 1, 0, 1));
  place("TwoSlots", mesh, {unlit(kRed), unlit(kWhite)}, {0, 1.5f, 0});
  // Only slot 0 gets a material here, although the mesh has two slots.
  place("OneSlotMissing", mesh, {unlit(kBlue)}, {0, -1.5f, 0});
  auto& hidden = place("Hidden", box(), {unlit(kGreen)}, {-3.5f, -2.2f, 0});
  hidden.setActive(false);
  auto& other = place("OtherLayer", box(), {unlit(kGreen)}, {3.5f, -2.2f, 0});
  other.setLayer(5);
  // Clears bit 5 and leaves the other 31 set, so this camera skips layer 5 and nothing else.
  cam->setCullingMask(~(1u << 5));

  Image img = drawFrame();
  EXPECT_TRUE(near(seen(img, {-1.5f, 1.5f, 0}), kRed));
  EXPECT_TRUE(near(seen(img, {1.5f, 1.5f, 0}), Color{1, 1, 0, 1})) << "vertex colour times the slot's white";
  EXPECT_TRUE(near(seen(img, {-1.5f, -1.5f, 0}), kBlue));
  EXPECT_TRUE(near(seen(img, {1.5f, -1.5f, 0}), kBackground)) << "a slot without a material is not drawn";
  EXPECT_TRUE(near(seen(img, {-3.5f, -2.2f, 0}), kBackground)) << "a hidden object is not drawn";
  EXPECT_TRUE(near(seen(img, {3.5f, -2.2f, 0}), kBackground)) << "the camera leaves out layer 5";
  // Showing the same object again proves that the earlier background reading came from hiding it
  // and not from a bad position.
  hidden.setActive(true);
  img = drawFrame();
  EXPECT_TRUE(near(seen(img, {-3.5f, -2.2f, 0}), kGreen));
}

TEST_F(CaptureTest, AlphaBlendsOverWhatIsBehind) {
  auto red = unlit(kRed);
  // An alpha below 1 is what makes the material blend; its colour stays plain red.
  red->setFloat("_Alpha", 0.5f);
  place("HalfRed", box(2), {red}, {0, 0, 0});
  place("BlueBehind", box(1), {unlit(kBlue)}, {0, 0, 3});
  Image img = drawFrame();
  // Half red over blue gives 0.5 and 0.5. If the far side of the red box were blended as well, the
  // result would be about 0.75 red and 0.25 blue.
  EXPECT_TRUE(near(seen(img, {0, 0, 0}), {0.5f, 0, 0.5f, 1}));
  // A point near the corner of the front face, where the line of sight passes beside the smaller
  // blue box. Red is 0.5 * 1 + 0.5 * 0.2 = 0.6, green and blue 0.5 * 0.2 = 0.1.
  EXPECT_TRUE(near(seen(img, {0.9f, 0.9f, -1}), {0.6f, 0.1f, 0.1f, 1})) << "half red over the grey background";
}

TEST_F(CaptureTest, TheLightsIntensityBrightensLitMaterials) {
  auto& lightObj = SceneObject::create("Light");
  lightObj.transform().setLocalEulerAngles({20, 0, 0});  // shining along +z, a little down: onto the camera side
  auto& light = lightObj.addComponent<Light>();
  place("Ball", std::make_shared<Mesh>(MeshBuilder::sphere(2.0f, 32)), {Material::create(ShaderKind::Standard, kWhite)},
        {0, 0, 0});
  Image day = drawFrame();
  // Only the intensity changes between the two frames, so the difference in brightness comes from
  // the light alone.
  light.setIntensity(0.166f);
  Image night = drawFrame();
  // The point of the ball nearest to the camera: radius 2, so z = -2.
  Color d = seen(day, {0, 0, -2}), n = seen(night, {0, 0, -2});
  EXPECT_GT(d.r, n.r + 0.2f);
  EXPECT_GT(n.r, 0.1f) << "the ambient light still shows the ball at night";
}

TEST_F(CaptureTest, SkyGradientFillsWhatNothingCovers) {
  cam->setClearMode(ClearMode::Sky);
  auto& sky = SceneObject::create("Sky").addComponent<SkyGradient>();
  sky.setMode(SkyGradient::Mode::Screen);
  // The first colour belongs to the top of the screen and the second to the bottom, as the two
  // corner checks below show.
  sky.setColors(kBlue, kRed);
  place("Box", box(), {unlit(kGreen)}, {0, 0, 0});
  Image img = drawFrame();
  // Row kHeight - 1 is the top row. Column 2 keeps clear of the box in the middle.
  EXPECT_TRUE(near(img.pixel(2, kHeight - 1), kBlue, 0.05f));
  EXPECT_TRUE(near(img.pixel(2, 0), kRed, 0.05f));
  EXPECT_TRUE(near(seen(img, {0, 0, 0}), kGreen)) << "the sky stays behind the world";
  // The camera stays in ClearMode::Sky, so this covers the fallback when no shown sky is left.
  sky.object().setActive(false);
  img = drawFrame();
  EXPECT_TRUE(near(img.pixel(2, kHeight - 1), kBackground)) << "without a sky, the background colour";
}

TEST_F(CaptureTest, BlobShadowDarkensTheGroundBelow) {
  // The small step in z keeps the view off the exact vertical, where looking down leaves no clear
  // direction for the top of the screen.
  cam->transform().setLocalPosition({0, 10, -0.01f});
  cam->transform().lookAt({0, 0, 0});
  place("Ground", std::make_shared<Mesh>(MeshBuilder::disc(20)), {unlit(kWhite)}, {0, 0, 0});
  auto& flyer = SceneObject::create("Flyer");
  // The flyer has no mesh, so any darkening under it can only come from its shadow.
  flyer.transform().setLocalPosition({1.5f, 0.5f, 0});
  flyer.addComponent<BlobShadow>().setSize({1, 1});
  Image img = drawFrame();
  // Both samples are on the same white disc in the same frame, one straight below the flyer and
  // one 3.5 units to the side.
  Color under = seen(img, {1.5f, 0, 0}), away = seen(img, {-2, 0, 0});
  EXPECT_TRUE(near(away, kWhite, 0.02f));
  EXPECT_LT(under.r, away.r - 0.1f);
  // Higher up, the shadow is lighter.
  flyer.transform().setLocalPosition({1.5f, 5.0f, 0});
  // The ground point and the camera stay the same; only the flyer's height has gone from 0.5 to 5.
  Color higher = seen(drawFrame(), {1.5f, 0, 0});
  EXPECT_GT(higher.r, under.r + 0.05f);
}

TEST_F(CaptureTest, SpritesFaceTheCameraAndMirror) {
  // Two texels side by side, red on the left and blue on the right, so that a mirrored picture can
  // be told from a straight one.
  auto tex = std::make_shared<Texture>(2, 1);
  tex->setPixel(0, 0, kRed);
  tex->setPixel(1, 0, kBlue);
  tex->setFilter(FilterMode::Point);
  tex->apply();
  auto& o = SceneObject::create("Sprite");
  // If the turn counted, the 4 unit wide sprite would shrink to about 4 * cos(70) = 1.4 units
  // across, and the samples at x = -1 and x = 1 would miss it.
  o.transform().setLocalEulerAngles({0, 70, 0});  // a billboard ignores its own turn
  auto& sr = o.addComponent<SpriteRenderer>();
  // 2 texels / 0.5 per unit = 4 wide, 1 / 0.5 = 2 high. Each texel covers 2 units, so x = -1 and x
  // = 1 fall on the texel centres.
  sr.setSprite(Sprite::create(tex, 0.5f));  // 4 x 2 units
  Image img = drawFrame();
  EXPECT_TRUE(near(seen(img, {-1, 0, 0}), kRed));
  EXPECT_TRUE(near(seen(img, {1, 0, 0}), kBlue));
  sr.setFlipX(true);
  img = drawFrame();
  EXPECT_TRUE(near(seen(img, {-1, 0, 0}), kBlue));
  EXPECT_TRUE(near(seen(img, {1, 0, 0}), kRed));
}

TEST_F(CaptureTest, PostEffectSwitchesOnAndOff) {
  const Color grey{0.5f, 0.5f, 0.5f, 1};
  place("Box", box(3), {unlit(grey)}, {0, 0, 0});
  auto& post = cam->object().addComponent<PostEffect>();
  // The effect is already on the camera but switched off, so the plain frame also shows that a
  // disabled one leaves the picture alone.
  post.setEnabled(false);
  Image plain = drawFrame();
  post.setEnabled(true);
  Image night = drawFrame();
  Color p = seen(plain, {0, 0, 0}), n = seen(night, {0, 0, 0});
  EXPECT_TRUE(near(p, grey, 0.02f));
  EXPECT_LT(n.r, p.r - 0.1f) << "the night look is darker";
  EXPECT_GT(n.b, n.r + 0.1f) << "and bluer";
  // Switching off again must bring the plain grey back, with nothing left over from the night
  // frame.
  post.setEnabled(false);
  EXPECT_TRUE(near(seen(drawFrame(), {0, 0, 0}), grey, 0.02f));
}

TEST_F(CaptureTest, CamerasDrawIntoRenderTextures) {
  auto rt = RenderTexture::create(32, 16);
  auto& o = SceneObject::create("CaptureCamera");
  // 50 units to the side, out of the main camera's view, so the red box can appear in the render
  // texture only.
  o.transform().setLocalPosition({50, 0, -5});
  auto& capCam = o.addComponent<Camera>();
  capCam.setTargetTexture(rt);
  capCam.setClearMode(ClearMode::SolidColor);
  capCam.setBackgroundColor(kBlue);
  place("Far", box(2), {unlit(kRed)}, {50, 0, 0});
  Image screen = drawFrame();
  EXPECT_TRUE(near(screen.pixel(kWidth / 2, kHeight / 2), kBackground)) << "the screen camera does not see it";

  Image pixels;
  // The read returns an optional error, so an empty result means success and the pixels are in the
  // last argument.
  ASSERT_FALSE(rt->readPixels({0, 0, 32, 16}, pixels));
  EXPECT_TRUE(near(pixels.pixel(16, 8), kRed));
  EXPECT_TRUE(near(pixels.pixel(0, 0), kBlue));
  // Texture::readPixels reads the active render texture into a picture in memory.
  Texture copy(32, 16, 3);
  // The active render texture is shared state, so it is set back to null right after the read.
  RenderTexture::setActive(rt);
  ASSERT_FALSE(copy.readPixels({0, 0, 32, 16}, 0, 0));
  RenderTexture::setActive(nullptr);
  EXPECT_TRUE(near(copy.pixel(16, 8), kRed));
  EXPECT_TRUE(copy.readPixels({0, 0, 33, 16}, 0, 0)) << "a rectangle outside the source is refused";
  // The render texture's colour can be drawn by a material.
  auto shown = unlit(kWhite);
  shown->setTexture("_MainTex", rt->texture());
  // The quad's middle shows the middle of the render texture, where the red box is; white times
  // red stays red.
  place("Screen", std::make_shared<Mesh>(MeshBuilder::quad({4, 2})), {shown}, {0, 0, 0});
  EXPECT_TRUE(near(seen(drawFrame(), {0, 0, 0}), kRed));
}

TEST_F(CaptureTest, ScreenReadsAtTheEndOfAFrameAndScreenshotsOfTheLastOne) {
  place("Box", box(3), {unlit(kRed)}, {0, 0, 0});
  // With keeping switched off, the screen can be read inside the frame but no longer after it.
  RenderSystem::setKeepLastFrame(false);
  // Starts as an error, so the test fails if the routine never gets as far as the read.
  std::optional<std::string> endOfFrameError = std::string("not run");
  Image atEnd;
  auto& host = SceneObject::create("Host");
  // An empty component, needed only because routines are started on a component.
  struct Reader : Component {};
  auto& reader = host.addComponent<Reader>();
  // The results are passed as reference parameters, not captured: a coroutine keeps its
  // parameters, while captures live in the lambda object, which is gone once this statement ends.
  // The two locals outlive the frame that resumes the routine.
  reader.startRoutine([](std::optional<std::string>& err, Image& out) -> Routine {
    co_await endOfFrame();
    err = RenderSystem::readPixels({0, 0, kWidth, kHeight}, nullptr, out);
  }(endOfFrameError, atEnd));
  frames(1);
  ASSERT_FALSE(endOfFrameError) << *endOfFrameError;
  EXPECT_TRUE(near(atEnd.pixel(kWidth / 2, kHeight / 2), kRed));
  Image between;
  EXPECT_TRUE(RenderSystem::readPixels({0, 0, 4, 4}, nullptr, between)) << "between frames nothing is kept";

  RenderSystem::setKeepLastFrame(true);
  // A frame has to be drawn after the switch, since nothing was kept from the one before.
  frames(1);
  auto path = std::filesystem::temp_directory_path() / "waddle-render-test-shot.png";
  ASSERT_FALSE(RenderSystem::saveScreenshot(path.string()));
  auto read = Png::read(path);
  // Removed before the checks, because a failing ASSERT leaves the test at once.
  std::filesystem::remove(path);
  ASSERT_TRUE(std::holds_alternative<Image>(read));
  const Image& shot = std::get<Image>(read);
  EXPECT_EQ(shot.width(), kWidth);
  EXPECT_EQ(shot.height(), kHeight);
  EXPECT_TRUE(near(shot.pixel(kWidth / 2, kHeight / 2), kRed));
  EXPECT_TRUE(near(shot.pixel(1, 1), kBackground));
  Image outside;
  // Columns 158 to 161 are asked for, but the last one is 159, so the read is refused.
  EXPECT_TRUE(RenderSystem::readPixels({kWidth - 2, 0, 4, 4}, nullptr, outside));
}

TEST_F(CaptureTest, SmallFiguresAreDrawnAsPicturesThatFollowTheirMaterials) {
  // A recipe model (it has levels of detail) far enough away to be small on screen.
  auto built = ModelRecipe::parse("parts:\n  - shape: box\n    size: [1, 1, 1]\n  - shape: sphere\n    radius: 0.3\n"
                                  "    position: [0, 0.8, 0]\n    slot: 1\n",
                                  "figure");
  ASSERT_TRUE(std::holds_alternative<MeshPtr>(built));
  auto figure = std::get<MeshPtr>(built);
  auto body = unlit(kRed);
  auto head = unlit(kBlue);
  // At z = 5 the figure is 15 units from the camera, small enough to be drawn as a picture.
  auto& o = place("Figure", figure, {body, head}, {1, 0, 5});
  o.transform().setLocalEulerAngles({0, 30, 0});
  Image img = drawFrame();
  // impostorCells counts the pictures drawn in this frame: one for a figure seen for the first
  // time.
  EXPECT_EQ(RenderSystem::lastFrameStats().impostorCells, 1);
  img = drawFrame();
  FrameStats stats = RenderSystem::lastFrameStats();
  EXPECT_EQ(stats.impostors, 1);
  EXPECT_EQ(stats.impostorCells, 0) << "the picture is drawn once and reused";
  EXPECT_EQ(stats.meshBatches, 0);
  EXPECT_TRUE(near(seen(img, {1, 0, 5}), kRed));
  // The head is centred at 0.8 with radius 0.3 and so spans 0.5 to 1.1; 0.85 is inside it and 1.5
  // is above it.
  EXPECT_TRUE(near(seen(img, {1, 0.85f, 5}), kBlue));
  EXPECT_TRUE(near(seen(img, {1, 1.5f, 5}), kBackground)) << "around the figure the picture is clear";
  // A change of material draws the picture again.
  body->setColor(kGreen);
  img = drawFrame();
  EXPECT_EQ(RenderSystem::lastFrameStats().impostorCells, 1);
  EXPECT_TRUE(near(seen(img, {1, 0, 5}), kGreen));
  // Fading figures are drawn as meshes, blended.
  body->setFloat("_Alpha", 0.5f);
  img = drawFrame();
  EXPECT_EQ(RenderSystem::lastFrameStats().impostors, 0);
  // 0.5 * green + 0.5 * the grey 0.2 gives 0.1, 0.6, 0.1.
  EXPECT_TRUE(near(seen(img, {1, 0, 5}), {0.1f, 0.6f, 0.1f, 1}));
  // Close to the camera the figure is a mesh again.
  body->setFloat("_Alpha", 1);
  // 3 units from the camera in place of 15.
  o.transform().setLocalPosition({0, 0, -7});
  img = drawFrame();
  EXPECT_EQ(RenderSystem::lastFrameStats().impostors, 0);
  EXPECT_TRUE(near(seen(img, {0, 0, -7}), kGreen));
}

TEST_F(CaptureTest, LeavesTheDocumentedStateForTheInterface) {
  place("Box", box(), {unlit(kRed)}, {0, 0, 0});
  // The sky and the post effect are there so that their passes have run, and changed GL state,
  // before the hook looks at it.
  SceneObject::create("Sky").addComponent<SkyGradient>();
  cam->object().addComponent<PostEffect>();
  GLint fb = -1, viewport[4] = {}, program = -1, vao = -1, src = 0, dst = 0, eq = 0;
  bool checked = false;
  // The state is read inside the frame, at the overlay stage where the interface draws; after the
  // frame it could have changed. The locals are captured by reference and stay alive through
  // frames(1).
  world().addHook(Stage::Overlay, [&] {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &fb);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glGetIntegerv(GL_BLEND_SRC_RGB, &src);
    glGetIntegerv(GL_BLEND_DST_RGB, &dst);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &eq);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLboolean depthMask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    // Depth writes must be on again even though the depth test is off, since glClear leaves the
    // depth buffer alone while the mask is off.
    EXPECT_TRUE(depthMask);
    checked = true;
  });
  frames(1);
  // Without this, a hook that never ran would leave only the starting values to compare.
  ASSERT_TRUE(checked);
  // Framebuffer 0 is the window itself, not one of the renderer's own targets.
  EXPECT_EQ(fb, 0);
  EXPECT_EQ(viewport[2], kWidth);
  EXPECT_EQ(viewport[3], kHeight);
  EXPECT_EQ(program, 0);
  EXPECT_EQ(vao, 0);
  EXPECT_EQ(src, GL_SRC_ALPHA);
  EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
  EXPECT_EQ(eq, GL_FUNC_ADD);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
