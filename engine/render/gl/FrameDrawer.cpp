/*
 * Draws one world's frame with GL. For each camera, drawCamera() clears its rectangle, fills a
 * View with matrices, planes, light and fog, and lets collect() sort what is visible into opaque,
 * blended and impostor lists, which the draw passes then use in a fixed order. Screen cameras draw
 * into an off-screen target when multisampling or a post effect needs one, and drawWorld() brings
 * the result to the window. The bound program, material and view uniforms are cached between
 * draws, so code that changes GL bindings behind the cache has to reset it.
 */
#include "engine/render/gl/FrameDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <tuple>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/PostEffect.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SkyGradient.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/ImpostorAtlas.h"
#include <glm/gtc/matrix_transform.hpp>

namespace engine::gl {

namespace {
// The push functions below append 33 floats per instance (16 + 9 + 4 + 4) and 9 per quad vertex (3
// + 2 + 4). These two counts have to agree with that, for they turn buffer sizes into record
// numbers.
constexpr int kF = Device::kInstanceFloats;
constexpr int kQ = Device::kQuadFloats;
// Below this size on screen (pixels) meshes are lit per vertex: their triangles are a few pixels big.
constexpr float kVertexLitBelowPixels = 45.0f;
// Figures (meshes with levels of detail) smaller than this on screen are drawn as impostors.
constexpr float kImpostorBelowPixels = 100.0f;
// Impostor pictures drawn per camera and frame at most; figures still waiting are drawn as meshes.
constexpr int kNewCellsPerFrame = 16;
// 32 headings make steps of 11.25 degrees. Finer steps would follow a turning figure more closely
// but need more pictures, which count against the limit above.
constexpr int kYawBuckets = 32;
constexpr float kPitchStep = 2.5f;

float degreesOf(float radians) { return radians * 57.2957795f; }

Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

// glm stores matrices by column, so the floats arrive column by column, as drawMeshRun() hands
// them to the vertex attributes. The three zeros fill up the group of four that alpha begins.
void pushInstance(std::vector<float>& out, const Mat4& m, const glm::mat3& n, const Vec4& color, float alpha) {
  const float* pm = &m[0][0];
  out.insert(out.end(), pm, pm + 16);
  const float* pn = &n[0][0];
  out.insert(out.end(), pn, pn + 9);
  out.insert(out.end(), {color.x, color.y, color.z, color.w, alpha, 0.0f, 0.0f, 0.0f});
}

void pushQuadVertex(std::vector<float>& out, const Vec3& p, float u, float v, const Color& c) {
  out.insert(out.end(), {p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
}

// Corners: lower left, upper left, lower right, upper right.
void pushQuad(std::vector<float>& out, const Vec3 corner[4], const Vec2& uv0, const Vec2& uv1, const Color& c) {
  // Two triangles, 0-1-2 and 2-1-3, share the diagonal from upper left to lower right.
  pushQuadVertex(out, corner[0], uv0.x, uv0.y, c);
  pushQuadVertex(out, corner[1], uv0.x, uv1.y, c);
  pushQuadVertex(out, corner[2], uv1.x, uv0.y, c);
  pushQuadVertex(out, corner[2], uv1.x, uv0.y, c);
  pushQuadVertex(out, corner[1], uv0.x, uv1.y, c);
  pushQuadVertex(out, corner[3], uv1.x, uv1.y, c);
}

int lightingOf(ShaderKind k) {
  switch (k) {
    case ShaderKind::Standard: return 1;
    case ShaderKind::Toon: return 2;
    default: return 0;
  }
}

// Items with equal keys can go into one instanced draw. The variant comes first, so a sort by this
// key keeps meshes of one program together. `solo` is null for ordinary items; a renderer with
// overrides that cannot be batched puts itself there and so shares no draw with another renderer.
auto keyOf(const auto& i) {
  return std::make_tuple(i.variant, i.material, i.mainTex, i.blendTex, i.mesh, i.subMesh, i.solo);
}

bool sameBatch(const auto& a, const auto& b) { return keyOf(a) == keyOf(b); }

// How a blended draw is mixed in: 0 straight alpha with depth writes (faded solid meshes),
// 1 straight alpha without depth writes, 2 additive without depth writes.
int blendModeOf(ShaderKind k) {
  switch (k) {
    case ShaderKind::Standard:
    case ShaderKind::Toon:
    case ShaderKind::Unlit: return 0;
    case ShaderKind::Particle: return 2;
    default: return 1;
  }
}
}  // namespace

bool FrameDrawer::visible(const View& v, const Vec3& c, float radius) const {
  for (const Vec4& p : v.planes)
    if (glm::dot(Vec3(p), c) + p.w < -radius) return false;
  return true;
}

void FrameDrawer::setBlendFor(int mode) {
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  if (mode == 2) {
    // Adds to the colour only: the factors zero and one keep the target's own alpha.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  } else {
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  glDepthMask(mode == 0 ? GL_TRUE : GL_FALSE);
  // Faded solid meshes hide their back faces as opaque ones do. Sprites need culling off, since
  // mirroring one reverses its winding.
  if (mode == 0) {
    glEnable(GL_CULL_FACE);
  } else {
    glDisable(GL_CULL_FACE);
  }
}

void FrameDrawer::drawWorld(World& world, RenderWorld& rw, int msaa) {
  ++frame_;  // counts the renderer's frames across worlds (the impostor cells' ages)
  dev_.collectGarbage();
  stats_ = {};
  const int W = dev_.drawableWidth(), H = dev_.drawableHeight();
  (void)world;

  // The screen's post effect: the first one that sits on a shown screen camera.
  const PostEffect* post = nullptr;
  for (PostEffect* p : rw.postEffects.items()) {
    auto* cam = p->object().getComponent<Camera>();
    if (cam && cam->isActiveAndEnabled() && !cam->targetTexture() && p->strength() > 0) {
      post = p;
      break;
    }
  }
  // A post effect samples the scene as a texture, which the window's own buffer does not allow,
  // hence the detour even without multisampling.
  const bool offscreen = msaa > 1 || post;
  bool screenStarted = false;
  for (Camera* cam : Camera::drawOrder(rw)) {
    if (const auto& rt = cam->targetTexture()) {
      GpuTarget& t = dev_.target(*rt);
      glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
      drawCamera(*cam, rw, rt->width(), rt->height());
      // Such a camera does not count as showing the world on screen: with render-texture cameras
      // alone, the window is still cleared to black below.
      continue;
    }
    // Bound for every screen camera: another module's drawing after the last one may have moved it.
    const GLuint fbo = offscreen ? dev_.frameTarget(Device::kWorld, W, H, msaa > 1 ? msaa : 0, true).fbo : 0;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    screenStarted = true;
    drawCamera(*cam, rw, W, H);
  }

  if (!screenStarted) {
    // No camera shows the world: a black screen, as an empty scene should look.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, W, H);
    // glClear ignores the viewport but obeys the scissor test and the depth mask, so both are set
    // before it.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (offscreen) {
    FrameTarget& scene = dev_.frameTarget(Device::kWorld, W, H, msaa > 1 ? msaa : 0, true);
    GLuint srcFbo = scene.fbo, srcTex = scene.colorTex;
    // The post shader reads an ordinary 2D texture, so this blit first merges the samples of each
    // pixel into a single-sampled target.
    if (msaa > 1) {
      FrameTarget& resolved = dev_.frameTarget(Device::kResolve, W, H, 0, false);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.fbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.fbo);
      glBlitFramebuffer(0, 0, W, H, 0, 0, W, H, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      srcFbo = resolved.fbo;
      srcTex = resolved.colorTex;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, W, H);
    if (post) {
      postEffect(srcTex, W, H, post->strength());
    } else {
      // Without a post effect the off-screen target is there for multisampling alone, so srcFbo is
      // the merged copy here.
      glBindFramebuffer(GL_READ_FRAMEBUFFER, srcFbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      glBlitFramebuffer(0, 0, W, H, 0, 0, W, H, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // The world's depth does not travel to the window: clear it for the interface.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  leaveStateForOverlay(W, H);
}

// Runs the screen effect into the bound framebuffer. It has no vertex data, but the core profile
// still wants a vertex array bound, so an empty one is used. uTexel is the size of one pixel in
// texture coordinates, for 540 x 960 about 0.00185 x 0.00104.
void FrameDrawer::postEffect(GLuint sceneTexture, int width, int height, float strength) {
  Program& p = dev_.postProgram();
  if (!p.id()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(p.id());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sceneTexture);
  p.set("uScene", 0);
  p.set("uTexel", Vec2(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)));
  p.set("uStrength", strength);
  glBindVertexArray(dev_.emptyVao());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
}

void FrameDrawer::leaveStateForOverlay(int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  resetState();
}

// Puts back the state that the interface and the cameras' post-render callbacks rely on. The
// caches are cleared along with it: a remembered program would be taken as still bound and its
// glUseProgram skipped.
void FrameDrawer::resetState() {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glUseProgram(0);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  // Unit 0 comes last, so it is the one left active.
  for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE0}) {
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glFrontFace(GL_CCW);
  boundProgram_ = nullptr;
  boundMaterial_ = nullptr;
}

// Has to run before the buffers are swapped, because the back buffer's contents are undefined
// after that.
void FrameDrawer::captureFrame() {
  const int W = dev_.drawableWidth(), H = dev_.drawableHeight();
  FrameTarget& cap = dev_.frameTarget(Device::kCapture, W, H, 0, false);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, cap.fbo);
  glBlitFramebuffer(0, 0, W, H, 0, 0, W, H, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  dev_.captureValid = true;
}

// Draws what one camera sees into the framebuffer that the caller has bound; tw and th are that
// target's size in pixels.
void FrameDrawer::drawCamera(Camera& cam, RenderWorld& rw, int tw, int th) {
  ++stats_.cameras;
  const Rect& r = cam.viewportRect();
  // The rectangle is in fractions of the target: x = 0.5 on a width of 540 starts at pixel 270.
  const int vx = static_cast<int>(std::lround(r.x * static_cast<float>(tw)));
  const int vy = static_cast<int>(std::lround(r.y * static_cast<float>(th)));
  const int vw = cam.pixelWidth(), vh = cam.pixelHeight();
  glViewport(vx, vy, vw, vh);

  const SkyGradient* sky = cam.clearMode() == ClearMode::Sky && !rw.skies.items().empty() ? rw.skies.items().front() : nullptr;
  // glClear does not stop at the viewport; the scissor rectangle keeps this camera from wiping
  // what others drew beside it.
  glScissor(vx, vy, vw, vh);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  const Color bg = cam.backgroundColor();
  switch (cam.clearMode()) {
    // The sky is drawn after the opaque meshes, so the background colour is what remains when no
    // sky is registered.
    case ClearMode::Sky:
    case ClearMode::SolidColor:
      glClearColor(bg.r, bg.g, bg.b, bg.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case ClearMode::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
    case ClearMode::Nothing: break;
  }
  glDisable(GL_SCISSOR_TEST);

  View v;
  v.view = cam.viewMatrix();
  v.proj = cam.projectionMatrix();
  v.viewProj = v.proj * v.view;
  const Transform& t = cam.transform();
  v.position = t.position();
  v.right = t.right();
  v.up = t.up();
  v.forward = t.forward();
  // Frustum planes from the clip matrix (inside where dot(n, p) + d >= 0).
  const Mat4 m = glm::transpose(v.viewProj);
  // After the transpose, m[i] is a row of the clip matrix. A point is inside when -w <= x <= w, so
  // w + x >= 0 gives row 3 plus row 0 for the left side and w - x >= 0 gives row 3 minus row 0 for
  // the right; y and z follow in the same way.
  v.planes[0] = m[3] + m[0];
  v.planes[1] = m[3] - m[0];
  v.planes[2] = m[3] + m[1];
  v.planes[3] = m[3] - m[1];
  v.planes[4] = m[3] + m[2];
  v.planes[5] = m[3] - m[2];
  // visible() compares against a radius, which works only with unit normals. The floor avoids a
  // division by zero.
  for (Vec4& p : v.planes) p /= std::max(1e-12f, glm::length(Vec3(p)));
  if (!rw.lights.items().empty()) {
    // One light is used, the first registered. Its direction is negated to point from the surface
    // towards the light.
    const Light* l = rw.lights.items().front();
    v.lightDir = -glm::normalize(l->direction());
    v.lightColor = rgb(l->color()) * l->intensity();
  }
  const RenderSettings& s = rw.settings;
  v.ambientSky = rgb(s.ambientSky);
  v.ambientGround = rgb(s.ambientGround);
  v.fogColor = s.fogFromSky && sky ? rgb(sky->bottomColor()) : rgb(s.fogColor);
  v.fog = {s.fogStart, s.fogEnd, s.fog ? 1.0f : 0.0f};
  v.shadowColor = rgb(s.shadowColor);
  // The time wraps every hour, so 3605.5 seconds become 5.5: as a float grows, it loses the small
  // steps that smooth motion in the shaders needs.
  v.time = static_cast<float>(std::fmod(cam.object().world().time().time, 3600.0));
  v.cullingMask = cam.cullingMask();
  // Pixels covered by one world unit at depth 1. With a height of 960 and a 60 degree field of
  // view that is 960 / (2 * 0.577), about 831, so at depth 10 a unit covers about 83 pixels.
  v.pixelScale = static_cast<float>(vh) / (2.0f * std::tan(glm::radians(cam.fieldOfView()) * 0.5f));
  // Programs still hold the uniforms of the previous camera; an empty list makes applyView() set
  // them anew.
  viewSet_.clear();
  boundProgram_ = nullptr;
  boundMaterial_ = nullptr;

  // Front faces are clockwise here, the opposite of GL's default, which resetState() restores at
  // the end of the camera.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_POLYGON_OFFSET_FILL);
  // drawCells() moves to the atlas's framebuffer and needs this and the viewport to find its way
  // back.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &targetFbo_);
  viewport_ = {vx, vy, vw, vh};
  // The order matters. collect() fills the lists and uploads the instances, and drawCells() must
  // finish new pictures before drawOpaque() shows them. Shadows and blended draws come after the
  // solid ones, because they mix with the colours already there and are tested against that depth.
  collect(v, rw);
  drawCells(v);
  drawOpaque(v);
  // The sky goes behind what is drawn: only the pixels still empty are shaded.
  if (sky) drawSky(v, *sky);
  drawShadows(v, rw);
  drawBlended(v);
  // Other modules' drawing through this camera finds its target bound and the same state as the
  // interface does after the frame.
  resetState();
  cam.runPostRender();
}

void FrameDrawer::drawSky(const View& v, const SkyGradient& sky) {
  Program& p = dev_.skyProgram();
  if (!p.id()) return;
  glEnable(GL_DEPTH_TEST);
  // Less-or-equal matters here: a sky placed on the far plane has the very depth the buffer was
  // cleared to, and a strict test would reject it.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(p.id());
  p.set("uInvViewProj", glm::inverse(v.viewProj));
  p.set("uCamPos", v.position);
  p.set("uTop", rgb(sky.topColor()));
  p.set("uBottom", rgb(sky.bottomColor()));
  p.set("uMode", sky.mode() == SkyGradient::Mode::Elevation ? 0 : 1);
  p.set("uBlend", Vec2(sky.horizon(), sky.spread()));
  glBindVertexArray(dev_.emptyVao());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  // This program was bound past the cache, which must not claim that an older one is still in use.
  boundProgram_ = nullptr;
}

// Works in three steps: visible renderers become items with their instance data in a scratch
// buffer, the items are sorted into draw order, and the data is copied again in that order and
// uploaded once.
void FrameDrawer::collect(const View& v, RenderWorld& rw) {
  instanceScratch_.clear();
  impostors_.clear();
  cells_.clear();
  opaque_.clear();
  blendMeshes_.clear();
  blended_.clear();
  std::size_t seq = 0;
  // Depth is measured along the view direction, not as distance from the camera, so things on a
  // plane facing the camera tie, and seq decides between them.
  auto depthOf = [&](const Vec3& p) { return glm::dot(p - v.position, v.forward); };

  for (MeshRenderer* r : rw.meshRenderers.items()) {
    const Mesh* mesh = r->mesh().get();
    if (!mesh || mesh->vertexCount() == 0) continue;
    if (!(v.cullingMask & (1u << r->object().layer()))) continue;
    const Mat4 M = r->transform().localToWorld();
    bool snow = false;
    for (const auto& mat : r->sharedMaterials())
      if (mat && mat->shader() == ShaderKind::Snow) snow = true;
    const Bounds& b = mesh->bounds();
    const Vec3 centre = Vec3(M * Vec4(b.center, 1.0f));
    // The columns of M carry the scale of each axis. The largest one keeps the sphere big enough
    // under uneven scale: radius 0.5 scaled by (1, 2, 1) becomes 1.
    const float scale = std::max({glm::length(Vec3(M[0])), glm::length(Vec3(M[1])), glm::length(Vec3(M[2]))});
    // Flakes are moved by the shader, so their mesh bounds say nothing about where they are.
    if (!snow && !visible(v, centre, b.radius() * scale)) {
      ++stats_.culled;
      continue;
    }
    // Size on screen decides the level of detail, and whether lighting per vertex will do.
    const float depth = std::max(glm::dot(centre - v.position, v.forward), 1e-3f);
    // Diameter times pixels per unit at that depth: radius 1 with a pixelScale of 831 gives 166
    // pixels at depth 10 and about 42 at depth 40. The second is under both limits, so it is tried
    // as an impostor if the mesh has levels of detail, and otherwise drawn small.
    const float pixels = 2.0f * b.radius() * scale * v.pixelScale / depth;
    if (impostorsOn_ && pixels < kImpostorBelowPixels && !mesh->lods().empty() && asImpostor(v, *r, *mesh, M, centre))
      continue;
    mesh = &mesh->forScreenSize(pixels);
    const bool small = pixels < kVertexLitBelowPixels;
    // Normals need the inverse transpose to stay perpendicular to the surface under uneven scale.
    const glm::mat3 N = glm::transpose(glm::inverse(glm::mat3(M)));
    const MaterialPropertyBlock& block = r->propertyBlock();
    const bool solo = block.hasUnbatchedOverrides();
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
      const Material* mat = r->materialForSlot(s).get();
      if (!mat || mesh->triangles(s).empty()) continue;
      // The renderer's own property block wins over the material, and a colour set in neither is
      // white.
      Vec4 color = block.getVector(prop::color()).value_or(mat->getVector(prop::color(), Vec4(1)));
      float alpha = block.getFloat(prop::alpha()).value_or(mat->getFloat(prop::alpha(), 1.0f));
      Texture* mainTex = block.getTexture(prop::mainTex()).get();
      if (!mainTex) mainTex = mat->getTexture(prop::mainTex()).get();
      Texture* blendTex = block.getTexture(prop::blendTex()).get();
      if (!blendTex) blendTex = mat->getTexture(prop::blendTex()).get();
      const ShaderKind kind = mat->shader();
      MeshItem item;
      const int lighting = lightingOf(kind);
      // Packs the choice of shader into bits that drawMeshRun() unpacks: a small Toon mesh with a
      // main texture gets 2 * 16 + 8 + 4 = 44. Kinds without lighting do not get the 8, which
      // would only split their batches.
      item.variant = lighting * 16 + (small && lighting != 0 ? 8 : 0) + (mainTex ? 4 : 0) + (blendTex ? 2 : 0) +
                     (kind == ShaderKind::Snow ? 1 : 0);
      item.material = mat;
      item.mainTex = mainTex;
      item.blendTex = blendTex;
      item.mesh = mesh;
      item.subMesh = s;
      item.solo = solo ? r : nullptr;
      item.instance = instanceScratch_.size() / kF;
      pushInstance(instanceScratch_, M, N, color, alpha);
      // A solid mesh joins the blended ones as soon as it fades; the limit just under 1 forgives
      // rounding.
      const bool blend = kind == ShaderKind::Sprite || kind == ShaderKind::Particle || kind == ShaderKind::Snow ||
                         alpha * color.w < 0.999f;
      if (!blend) {
        opaque_.push_back(item);
      } else {
        blendMeshes_.push_back(item);
        BlendItem bi{ItemKind::Mesh, r->sortingOrder(), depthOf(centre), seq++};
        // An index, since a pointer would dangle when blendMeshes_ grows.
        bi.mesh = blendMeshes_.size() - 1;
        blended_.push_back(bi);
      }
    }
  }

  for (SpriteRenderer* sr : rw.sprites.items()) {
    if (!sr->sprite() || !sr->sprite()->texture) continue;
    if (!(v.cullingMask & (1u << sr->object().layer()))) continue;
    const Vec3 p = sr->transform().position();
    const Vec3 sc = sr->transform().lossyScale();
    const Vec2 size = sr->sprite()->size();
    // The whole diagonal as radius covers the picture for a pivot anywhere inside it: a 3 x 4
    // sprite at scale 1 gets 5, enough even with the pivot in a corner.
    if (!visible(v, p, glm::length(size) * std::max({std::fabs(sc.x), std::fabs(sc.y), 1e-3f}))) {
      ++stats_.culled;
      continue;
    }
    BlendItem bi{ItemKind::Sprite, sr->sortingOrder(), depthOf(p), seq++};
    bi.sprite = sr;
    blended_.push_back(bi);
  }
  for (ParticleBurst* pb : rw.particles.items()) {
    if (!pb->alive()) continue;
    if (!(v.cullingMask & (1u << pb->object().layer()))) continue;
    // Bursts skip the frustum test and take order 0, so they mix by depth with sprites and meshes
    // of that order.
    BlendItem bi{ItemKind::Particles, 0, depthOf(pb->transform().position()), seq++};
    bi.particles = pb;
    blended_.push_back(bi);
  }

  // Final order: opaque batches by program, material and mesh; blended far to near.
  order_.resize(opaque_.size());
  std::iota(order_.begin(), order_.end(), std::size_t{0});
  // The render queue goes before the batch key, and the instance number at the end keeps equal
  // items in the order they were collected.
  std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
    const MeshItem& x = opaque_[a];
    const MeshItem& y = opaque_[b];
    return std::make_tuple(x.material->renderQueue(), keyOf(x), x.instance) <
           std::make_tuple(y.material->renderQueue(), keyOf(y), y.instance);
  });
  std::vector<MeshItem> sorted;
  sorted.reserve(opaque_.size());
  for (std::size_t i : order_) sorted.push_back(opaque_[i]);
  opaque_ = std::move(sorted);
  // Order beats depth: items with (order, depth) of (0, 5), (0, 9) and (1, 20) are drawn as (0,
  // 9), (0, 5), (1, 20).
  std::stable_sort(blended_.begin(), blended_.end(), [](const BlendItem& a, const BlendItem& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.seq < b.seq;
  });

  // Instances in draw order: each batch is one contiguous range.
  instances_.clear();
  // Copies one record to the end of the upload buffer and points the item at its new place. src
  // has to be worked out first, while item.instance is still the scratch index.
  auto take = [&](MeshItem& item) {
    const float* src = instanceScratch_.data() + item.instance * kF;
    item.instance = instances_.size() / kF;
    instances_.insert(instances_.end(), src, src + kF);
  };
  for (MeshItem& item : opaque_) take(item);
  for (BlendItem& bi : blended_)
    if (bi.kind == ItemKind::Mesh) take(blendMeshes_[bi.mesh]);
  Device::stream(GL_ARRAY_BUFFER, dev_.instanceBuffer(), instances_.data(), instances_.size() * sizeof(float));
}

// Uniforms stay with their program, so the view is set once per program and camera. Callers bind
// the program first. The last two lines tie the samplers to texture units 0 and 1, where
// applyMaterial() puts the textures.
void FrameDrawer::applyView(Program& p, const View& v) {
  if (std::find(viewSet_.begin(), viewSet_.end(), &p) != viewSet_.end()) return;
  viewSet_.push_back(&p);
  p.set("uViewProj", v.viewProj);
  p.set("uCamPos", v.position);
  p.set("uCamRight", v.right);
  p.set("uTime", v.time);
  p.set("uLightDir", v.lightDir);
  p.set("uLightColor", v.lightColor);
  p.set("uAmbientSky", v.ambientSky);
  p.set("uAmbientGround", v.ambientGround);
  p.set("uFogColor", v.fogColor);
  p.set("uFog", v.fog);
  p.set("uMainTex", 0);
  p.set("uBlendTex", 1);
}

void FrameDrawer::applyMaterial(Program& p, const MeshItem& item) {
  // A solo item brings overrides from its property block, so it is not skipped, and it leaves
  // boundMaterial_ null to make the next item set its own values again.
  if (boundMaterial_ == item.material && boundMain_ == item.mainTex && boundBlend_ == item.blendTex && !item.solo) return;
  boundMaterial_ = item.solo ? nullptr : item.material;
  boundMain_ = item.mainTex;
  boundBlend_ = item.blendTex;
  const Material& m = *item.material;
  const MaterialPropertyBlock* block = item.solo ? &item.solo->propertyBlock() : nullptr;
  auto getFloat = [&](int id, float fallback) {
    if (block)
      if (auto v = block->getFloat(id)) return *v;
    return m.getFloat(id, fallback);
  };
  auto getVector = [&](int id, const Vec4& fallback) {
    if (block)
      if (auto v = block->getVector(id)) return *v;
    return m.getVector(id, fallback);
  };
  p.set("uGloss", getFloat(prop::glossiness(), 0.2f));
  if (m.shader() == ShaderKind::Snow) {
    static const int size = propertyId("_Size"), speed = propertyId("_FallSpeed"), height = propertyId("_FallHeight");
    p.set("uSnow", Vec3(getFloat(size, 0.35f), getFloat(speed, 1.6f), getFloat(height, 28.0f)));
    p.set("uCamDirUp", getVector(prop::camDirUp(), Vec4(0, 1, 0, 0)));
  }
  if (item.mainTex) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, dev_.texture(*item.mainTex));
  }
  if (item.blendTex) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, dev_.texture(*item.blendTex));
    glActiveTexture(GL_TEXTURE0);
  }
}

// Draws `count` consecutive instance records with one call, all with the mesh, material and
// textures of `item`. The caller has set depth, blending and culling; a buffer of 0 means the one
// that collect() filled.
void FrameDrawer::drawMeshRun(const View& v, const MeshItem& item, std::size_t firstInstance, std::size_t count,
                              GLuint buffer) {
  Program& p = dev_.meshProgram(item.variant / 16, item.variant & 4, item.variant & 2, item.variant & 1, item.variant & 8);
  if (!p.id()) return;
  if (&p != boundProgram_) {
    glUseProgram(p.id());
    boundProgram_ = &p;
    // The new program has uniforms of its own, so even the same material must be set again.
    boundMaterial_ = nullptr;
  }
  applyView(p, v);
  applyMaterial(p, item);
  GpuMesh& gm = dev_.mesh(*item.mesh);
  if (item.subMesh >= static_cast<int>(gm.ranges.size())) return;
  glBindVertexArray(gm.vao);
  glBindBuffer(GL_ARRAY_BUFFER, buffer ? buffer : dev_.instanceBuffer());
  const GLsizei stride = kF * sizeof(float);
  // Core GL 3.3 has no draw call that starts at a given instance, so the attribute pointers are
  // moved instead. With 33 floats a record takes 132 bytes, and a run from instance 10 starts at
  // byte 1320.
  const std::size_t base = firstInstance * stride;
  auto at = [&](std::size_t floats) { return reinterpret_cast<void*>(base + floats * sizeof(float)); };
  // A matrix takes one attribute slot per column: 4 to 7 for the model matrix and 8 to 10 for the
  // normal matrix, followed by colour and alpha at floats 25 and 29. The pointers are stored in
  // the bound vertex array and refer to the array buffer bound at this moment, so both binds come
  // first.
  for (GLuint i = 0; i < 4; ++i) glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, stride, at(i * 4));
  for (GLuint i = 0; i < 3; ++i) glVertexAttribPointer(8 + i, 3, GL_FLOAT, GL_FALSE, stride, at(16 + i * 3));
  glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, at(25));
  glVertexAttribPointer(12, 4, GL_FLOAT, GL_FALSE, stride, at(29));
  const auto [offset, indexCount] = gm.ranges[static_cast<std::size_t>(item.subMesh)];
  glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, reinterpret_cast<void*>(offset),
                          static_cast<GLsizei>(count));
  ++stats_.drawCalls;
  ++stats_.meshBatches;
  stats_.instances += static_cast<int>(count);
}

void FrameDrawer::drawOpaque(const View& v) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  // Equal items are neighbours after the sort: A A A B becomes one draw of three instances and one
  // of a single instance.
  for (std::size_t i = 0; i < opaque_.size();) {
    std::size_t j = i + 1;
    while (j < opaque_.size() && sameBatch(opaque_[j], opaque_[i])) ++j;
    drawMeshRun(v, opaque_[i], opaque_[i].instance, j - i);
    i = j;
  }
  drawImpostors(v);
}

// Gathers one record of eight floats per blob (centre, alpha, and the x and z of two ground axes)
// and draws them all with one instanced strip. Depth is tested but not written, so overlapping
// blobs do not cut each other.
void FrameDrawer::drawShadows(const View& v, RenderWorld& rw) {
  shadowData_.clear();
  for (BlobShadow* s : rw.shadows.items()) {
    if (!(v.cullingMask & (1u << s->object().layer()))) continue;
    const Transform& t = s->transform();
    const Vec3 p = t.position();
    const float h = p.y - s->groundHeight();
    if (h < -0.05f) continue;
    // With a fade height of 2, an object 0.5 above the ground has k = 0.25: its blob keeps 0.75 of
    // its opacity and 0.8875 of its size. At the fade height it is gone.
    const float k = std::clamp(h / s->fadeHeight(), 0.0f, 1.0f);
    const float alpha = s->opacity() * (1.0f - k);
    if (alpha <= 0.002f) continue;
    const Vec3 sc = t.lossyScale();
    const float shrink = 1.0f - 0.45f * k;
    // Drops the vertical part of a direction and brings it back to length 1. One that points
    // straight up or down leaves nothing to normalise, so a fixed axis takes its place.
    auto flat = [](Vec3 d, Vec3 fallback) {
      d.y = 0;
      float len = glm::length(d);
      return len > 1e-4f ? d / len : fallback;
    };
    const Vec3 right = flat(t.right(), {1, 0, 0}) * (s->size().x * std::fabs(sc.x) * shrink);
    const Vec3 fwd = flat(t.forward(), {0, 0, 1}) * (s->size().y * std::fabs(sc.z) * shrink);
    // The small lift here and the polygon offset below keep the blob in front of the ground it
    // lies on, where equal depths would flicker.
    const Vec3 c{p.x, s->groundHeight() + 0.02f, p.z};
    if (!visible(v, c, std::max(glm::length(right), glm::length(fwd)))) continue;
    shadowData_.insert(shadowData_.end(), {c.x, c.y, c.z, alpha, right.x, right.z, fwd.x, fwd.z});
  }
  if (shadowData_.empty()) return;
  Program& p = dev_.shadowProgram();
  if (!p.id()) return;
  glUseProgram(p.id());
  boundProgram_ = &p;
  p.set("uViewProj", v.viewProj);
  p.set("uShadowColor", v.shadowColor);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  Device::stream(GL_ARRAY_BUFFER, dev_.shadowInstanceBuffer(), shadowData_.data(), shadowData_.size() * sizeof(float));
  glBindVertexArray(dev_.shadowVao());
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(shadowData_.size() / 8));
  ++stats_.drawCalls;
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Works in two passes: all sprite and particle quads go into one buffer, with a range noted for
// each item, then the sorted list is walked and neighbours that can share a draw are joined. Only
// neighbours are joined, since pulling equal items together across others would break the order.
void FrameDrawer::drawBlended(const View& v) {
  if (blended_.empty()) return;
  // Quads of sprites and particles, in draw order.
  quads_.clear();
  struct QuadRange {
    std::size_t first = 0, count = 0;
    GLuint texture = 0;
    int mode = 1;
  };
  // One range per blended item, at the same index; for meshes the count stays 0.
  std::vector<QuadRange> ranges(blended_.size());
  for (std::size_t i = 0; i < blended_.size(); ++i) {
    const BlendItem& bi = blended_[i];
    QuadRange& q = ranges[i];
    q.first = quads_.size() / kQ;
    if (bi.kind == ItemKind::Sprite) {
      const Sprite& sp = *bi.sprite->sprite();
      Vec3 corner[4];
      bi.sprite->corners(v.right, v.up, corner);
      const RectInt r = sp.pixelRect();
      // Texture coordinates are fractions of the texture: a rectangle that starts at x = 64 and is
      // 32 wide in a 128 pixel texture spans 0.5 to 0.75. The floor of 1 avoids a division by
      // zero.
      const float tw = static_cast<float>(std::max(1, sp.texture->width()));
      const float th = static_cast<float>(std::max(1, sp.texture->height()));
      pushQuad(quads_, corner, {static_cast<float>(r.x) / tw, static_cast<float>(r.y) / th},
               {static_cast<float>(r.x + r.width) / tw, static_cast<float>(r.y + r.height) / th}, bi.sprite->color());
      q.texture = dev_.texture(*sp.texture);
    } else if (bi.kind == ItemKind::Particles) {
      const ParticleBurst& pb = *bi.particles;
      for (const Particle& pt : pb.particles()) {
        const float half = pb.sizeOf(pt) * 0.5f;
        const float a = glm::radians(pt.rotation);
        // rx and ry are the half sides of a square turned in the camera's plane: at 90 degrees rx
        // points along the camera's up and ry to its left.
        const Vec3 rx = (v.right * std::cos(a) + v.up * std::sin(a)) * half;
        const Vec3 ry = (v.up * std::cos(a) - v.right * std::sin(a)) * half;
        const Vec3 corner[4] = {pt.position - rx - ry, pt.position - rx + ry, pt.position + rx - ry, pt.position + rx + ry};
        pushQuad(quads_, corner, {0, 0}, {1, 1}, pb.colorOf(pt));
      }
      q.texture = dev_.particleTexture(pb.settings().shape);
      q.mode = pb.settings().additive ? 2 : 1;
    }
    q.count = quads_.size() / kQ - q.first;
  }
  if (!quads_.empty()) Device::stream(GL_ARRAY_BUFFER, dev_.quadBuffer(), quads_.data(), quads_.size() * sizeof(float));

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  for (std::size_t i = 0; i < blended_.size();) {
    const BlendItem& bi = blended_[i];
    std::size_t j = i + 1;
    if (bi.kind == ItemKind::Mesh) {
      const MeshItem& first = blendMeshes_[bi.mesh];
      // The instance check ensures that one contiguous range of the instance buffer holds the
      // whole run.
      while (j < blended_.size() && blended_[j].kind == ItemKind::Mesh && sameBatch(blendMeshes_[blended_[j].mesh], first) &&
             blendMeshes_[blended_[j].mesh].instance == first.instance + (j - i))
        ++j;
      setBlendFor(blendModeOf(first.material->shader()));
      drawMeshRun(v, first, first.instance, j - i);
    } else {
      while (j < blended_.size() && blended_[j].kind != ItemKind::Mesh && ranges[j].texture == ranges[i].texture &&
             ranges[j].mode == ranges[i].mode)
        ++j;
      // Quads were appended in list order, so a run is one vertex range: items of 6 and 12
      // vertices starting at vertex 0 become a draw of 18. Bursts without particles can leave a
      // count of 0.
      std::size_t first = ranges[i].first, count = ranges[j - 1].first + ranges[j - 1].count - first;
      if (count > 0) {
        Program& p = dev_.quadProgram();
        if (p.id()) {
          if (&p != boundProgram_) {
            glUseProgram(p.id());
            boundProgram_ = &p;
            boundMaterial_ = nullptr;
          }
          applyView(p, v);
          setBlendFor(ranges[i].mode);
          glActiveTexture(GL_TEXTURE0);
          glBindTexture(GL_TEXTURE_2D, ranges[i].texture);
          // The quads' texture has replaced the material's on unit 0, so the next mesh has to bind
          // its own again.
          boundMaterial_ = nullptr;
          boundMain_ = nullptr;
          glBindVertexArray(dev_.quadVao());
          glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
          ++stats_.drawCalls;
        }
      }
    }
    i = j;
  }
  // A later depth clear would have no effect with depth writes left off.
  glDepthMask(GL_TRUE);
}

// Tries to show a figure as a cached picture and returns false when it has to be drawn as a mesh.
// The key combines the mesh, the materials with their versions, rounded view angles, light and
// colour, so a change in one of them asks for another picture.
bool FrameDrawer::asImpostor(const View& v, const MeshRenderer& r, const Mesh& mesh, const Mat4& M, const Vec3& centre) {
  // Only upright figures of even scale, all slots opaque, without overrides beyond colour.
  const Vec3 sx = Vec3(M[0]), sy = Vec3(M[1]), sz = Vec3(M[2]);
  const float lx = glm::length(sx), ly = glm::length(sy), lz = glm::length(sz);
  // The picture is drawn without scale and sized by a single radius, so the axes may differ by 1
  // percent at most.
  if (lx < 1e-6f || std::fabs(lx - ly) > lx * 0.01f || std::fabs(lx - lz) > lx * 0.01f) return false;
  // A cosine of 0.9995 lets the up axis lean by about 1.8 degrees; the key has heading and pitch
  // but no tilt.
  if (sy.y / ly < 0.9995f) return false;
  const MaterialPropertyBlock& block = r.propertyBlock();
  if (block.hasUnbatchedOverrides() || block.getTexture(prop::mainTex()) || block.getTexture(prop::blendTex()))
    return false;
  // Keeps the slot index at 3 or below for the key's arrays.
  if (mesh.subMeshCount() > 4) return false;
  ImpostorKey key;
  key.mesh = mesh.serial();
  key.meshVersion = mesh.version();
  const auto override = block.getVector(prop::color());
  const float alphaOverride = block.getFloat(prop::alpha()).value_or(1.0f);
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const Material* mat = r.materialForSlot(s).get();
    if (!mat || mesh.triangles(s).empty()) continue;
    const ShaderKind k = mat->shader();
    if (k != ShaderKind::Standard && k != ShaderKind::Toon && k != ShaderKind::Unlit) return false;
    const Vec4 c = override.value_or(mat->getVector(prop::color(), Vec4(1)));
    if (c.w * mat->getFloat(prop::alpha(), 1.0f) * alphaOverride < 0.999f) return false;
    key.materials[static_cast<std::size_t>(s)] = mat->serial();
    key.materialVersions[static_cast<std::size_t>(s)] = mat->version();
  }
  // Seen from where: the heading relative to the line of sight, and the pitch of that line.
  const Vec3 d = glm::normalize(centre - v.position);
  const float azimuth = degreesOf(std::atan2(d.x, d.z));
  const float heading = degreesOf(std::atan2(sz.x, sz.z));
  // Adding 720 keeps the value positive for fmod: heading 10 and azimuth 100 give 630, then 270
  // degrees, which is bucket 24. The modulo after rounding sends 359 degrees to bucket 0 instead
  // of 32.
  float rel = std::fmod(heading - azimuth + 720.0f, 360.0f);
  key.yaw = static_cast<int>(std::lround(rel / (360.0f / kYawBuckets))) % kYawBuckets;
  // d.y is negative when the figure lies below the camera: -0.5 means 30 degrees, which is step
  // 12.
  key.pitch = static_cast<int>(std::lround(degreesOf(std::asin(std::clamp(-d.y, -1.0f, 1.0f))) / kPitchStep));
  key.look = lookHash(v, override);
  bool fresh = false;
  ImpostorAtlas& atlas = dev_.impostors();
  const int cell = atlas.find(key, frame_, fresh);
  if (cell < 0) return false;
  if (fresh) {
    if (static_cast<int>(cells_.size()) >= kNewCellsPerFrame) {
      // The limit is reached, so this picture will not be drawn now: the cell is handed back and
      // the figure is drawn as a mesh.
      atlas.release(cell);
      return false;
    }
    // The picture is drawn at the bucket's angles, not the exact ones, so that it serves every
    // view that rounds to the same bucket.
    cells_.push_back({&r, &mesh, cell, static_cast<float>(key.yaw) * (360.0f / kYawBuckets),
                      static_cast<float>(key.pitch) * kPitchStep});
  }
  // The picture stands in front of the figure's centre, sized so that it covers the same screen.
  const float radius = mesh.bounds().radius() * lx;
  const float dist = glm::length(centre - v.position);
  // A quad moved nearer must shrink in proportion: radius 1 at distance 10 moves forward by 0.8
  // and gets a half size of 0.92. The cap at half the distance keeps it from reaching the camera.
  const float forward = std::min(radius * 0.8f, dist * 0.5f);
  const Vec3 at = centre - d * forward;
  const float half = radius * (dist - forward) / dist;
  const Vec4 uv = atlas.uvRect(cell);
  // cells_.back() is the entry pushed above. The extent of a new picture is worked out once and
  // stored with its cell for later frames.
  const Vec4 cover = fresh ? coverageOf(mesh, cells_.back().yaw, cells_.back().pitch) : atlas.coverage(cell);
  if (fresh) atlas.setCoverage(cell, cover);
  impostors_.push_back({dist, {at.x, at.y, at.z, half, uv.x, uv.y, uv.z, uv.w, cover.x, cover.y, cover.z, cover.w}});
  ++stats_.impostors;
  return true;
}

// Finds the part of the square picture that the figure can fill, as min x, min y, max x and max y
// in units of the bounding radius. The turn and the view must match those in drawCells(), or the
// rectangle would miss parts of the figure.
Vec4 FrameDrawer::coverageOf(const Mesh& mesh, float yaw, float pitch) const {
  // The mesh's box turned as in the picture and projected onto the picture's square.
  const Bounds& b = mesh.bounds();
  const float r = std::max(b.radius(), 1e-6f);
  const Quat turn = math::angleAxis(yaw, {0, 1, 0});
  const Quat view = math::lookRotation({0, -std::sin(glm::radians(pitch)), std::cos(glm::radians(pitch))});
  const Vec3 right = view * Vec3(1, 0, 0), up = view * Vec3(0, 1, 0);
  const Vec3 c = turn * b.center;
  Vec4 out{1, 1, -1, -1};
  for (int i = 0; i < 8; ++i) {
    // The three bits of i pick the sign on each axis: i = 5 is +x, -y, +z.
    Vec3 corner = b.center + Vec3(i & 1 ? b.extents.x : -b.extents.x, i & 2 ? b.extents.y : -b.extents.y,
                                  i & 4 ? b.extents.z : -b.extents.z);
    Vec3 p = turn * corner - c;
    float x = glm::dot(p, right) / r, y = glm::dot(p, up) / r;
    out = {std::min(out.x, x), std::min(out.y, y), std::max(out.z, x), std::max(out.w, y)};
  }
  // A pixel of margin for the picture's soft edge.
  const float m = 2.0f / static_cast<float>(ImpostorAtlas::kCell);
  return {std::max(-1.0f, out.x - m), std::max(-1.0f, out.y - m), std::min(1.0f, out.z + m), std::min(1.0f, out.w + m)};
}

std::uint64_t FrameDrawer::lookHash(const View& v, const std::optional<Vec4>& colorOverride) const {
  // Quantised, so that tiny changes of the light do not draw every picture again.
  std::uint64_t h = 1469598103934665603ull;
  auto add = [&](float f) {
    // Values are rounded to steps of 0.005: 0.500 and 0.501 both become 100, while 0.504 becomes
    // 101 and changes the hash.
    h ^= static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(f * 200.0f)));
    h *= 1099511628211ull;
  };
  const Vec3 l = cellLight(v);
  for (float f : {l.x, l.y, l.z, v.lightColor.x, v.lightColor.y, v.lightColor.z, v.ambientSky.x, v.ambientSky.y,
                  v.ambientSky.z, v.ambientGround.x, v.ambientGround.y, v.ambientGround.z})
    add(f);
  if (colorOverride)
    for (int i = 0; i < 4; ++i) add((*colorOverride)[i]);
  return h;
}

Vec3 FrameDrawer::cellLight(const View& v) const {
  // Cells are drawn looking along +z: turn the light as the camera's heading is turned away.
  const float yaw = std::atan2(v.forward.x, v.forward.z);
  // A camera heading along +x has a yaw of 90 degrees, and turning by -90 brings a light direction
  // of +x to +z. The pitch is left in, because the cell's view has a pitch of its own.
  return Vec3(glm::rotate(Mat4(1.0f), -yaw, Vec3(0, 1, 0)) * Vec4(v.lightDir, 0.0f));
}

// Draws each pending picture into its atlas cell with the mesh shaders, through an orthographic
// View copied from the camera's, so that light and ambient colours carry over.
void FrameDrawer::drawCells(const View& v) {
  if (cells_.empty()) return;
  ImpostorAtlas& atlas = dev_.impostors();
  glBindFramebuffer(GL_FRAMEBUFFER, atlas.fbo());
  glEnable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  const int size = ImpostorAtlas::kCell - 2;
  for (const PendingCell& c : cells_) {
    int x, y;
    atlas.cellOrigin(c.cell, x, y);
    glViewport(x, y, size, size);
    // The scissor confines the clear to this picture, as other cells may hold ones still in use.
    // Clearing to alpha 0 leaves the surroundings of the figure transparent.
    glScissor(x, y, size, size);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The figure at the origin turned to its heading, seen along +z from above at the cell's pitch,
    // through a square orthographic view that holds its bounding sphere.
    const Mesh& detail = c.mesh->lods().empty() ? *c.mesh : *c.mesh->lods().front().mesh;
    const Mat4 model = glm::rotate(Mat4(1.0f), glm::radians(c.yaw), Vec3(0, 1, 0));
    const float r = c.mesh->bounds().radius();
    const Vec3 centre = Vec3(model * Vec4(c.mesh->bounds().center, 1.0f));
    const float p = glm::radians(c.pitch);
    const Vec3 f{0, -std::sin(p), std::cos(p)};
    View cv = v;
    // The eye sits two radii from the centre, so the bounding sphere spans depths r to 3r; the
    // planes at 0.5r and 3.5r leave half a radius to spare on both sides.
    cv.position = centre - f * (2.0f * r);
    const Quat q = math::lookRotation(f);
    cv.right = q * Vec3(1, 0, 0);
    cv.up = q * Vec3(0, 1, 0);
    cv.forward = f;
    cv.view = glm::inverse(glm::translate(Mat4(1.0f), cv.position) * glm::mat4_cast(q));
    cv.proj = glm::orthoLH_NO(-r, r, -r, r, r * 0.5f, r * 3.5f);
    cv.viewProj = cv.proj * cv.view;
    cv.lightDir = cellLight(v);
    // The 0 at the end switches fog off: it depends on where each figure stands, so
    // drawImpostors() passes it to the quads' program instead.
    cv.fog = {0, 1, 0};
    // Each cell has its own matrices, so a program set up for the previous cell must get its
    // uniforms again.
    viewSet_.clear();
    boundProgram_ = nullptr;
    boundMaterial_ = nullptr;
    cellInstances_.clear();
    std::vector<MeshItem> items;
    const glm::mat3 N = glm::transpose(glm::inverse(glm::mat3(model)));
    const MaterialPropertyBlock& block = c.renderer->propertyBlock();
    for (int s = 0; s < detail.subMeshCount(); ++s) {
      const Material* mat = c.renderer->materialForSlot(s).get();
      if (!mat || detail.triangles(s).empty()) continue;
      // Textures come from the material alone, since asImpostor() turns away figures that override
      // them; for the same reason alpha is a plain 1 below.
      Texture* mainTex = mat->getTexture(prop::mainTex()).get();
      Texture* blendTex = mat->getTexture(prop::blendTex()).get();
      MeshItem item{lightingOf(mat->shader()) * 16 + (mainTex ? 4 : 0) + (blendTex ? 2 : 0), mat, mainTex, blendTex,
                    &detail, s, nullptr, items.size()};
      pushInstance(cellInstances_, model, N, block.getVector(prop::color()).value_or(mat->getVector(prop::color(), Vec4(1))),
                   1.0f);
      items.push_back(item);
    }
    // A buffer of their own: the main one already holds the camera's instances, which the opaque
    // and blended passes still need.
    Device::stream(GL_ARRAY_BUFFER, dev_.cellInstanceBuffer(), cellInstances_.data(), cellInstances_.size() * sizeof(float));
    for (const MeshItem& item : items) drawMeshRun(cv, item, item.instance, 1, dev_.cellInstanceBuffer());
    ++stats_.impostorCells;
  }
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(targetFbo_));
  glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
  // The caches now describe the last cell; kept, they would make the opaque pass draw with that
  // cell's matrices.
  viewSet_.clear();
  boundProgram_ = nullptr;
  boundMaterial_ = nullptr;
}

// Draws all impostors as one instanced strip, with twelve floats per quad: centre, half size,
// atlas rectangle and covered part. Depth and blending stay as drawOpaque() set them.
void FrameDrawer::drawImpostors(const View& v) {
  if (impostors_.empty()) return;
  // Near ones first: whatever they hide behind them is never shaded.
  std::sort(impostors_.begin(), impostors_.end(), [](const Impostor& a, const Impostor& b) { return a.distance < b.distance; });
  impostorData_.clear();
  for (const Impostor& i : impostors_) impostorData_.insert(impostorData_.end(), i.data.begin(), i.data.end());
  Program& p = dev_.impostorProgram();
  if (!p.id()) return;
  glUseProgram(p.id());
  boundProgram_ = &p;
  boundMaterial_ = nullptr;
  p.set("uViewProj", v.viewProj);
  p.set("uCamPos", v.position);
  p.set("uFog", v.fog);
  p.set("uFogColor", v.fogColor);
  p.set("uAtlas", 0);
  p.set("uPixelScale", v.pixelScale);
  p.set("uCellPixels", static_cast<float>(ImpostorAtlas::kCell));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, dev_.impostors().texture());
  // Unit 0 holds the atlas now, so the remembered main texture no longer applies.
  boundMain_ = nullptr;
  glDisable(GL_CULL_FACE);
  Device::stream(GL_ARRAY_BUFFER, dev_.impostorInstanceBuffer(), impostorData_.data(), impostorData_.size() * sizeof(float));
  glBindVertexArray(dev_.impostorVao());
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(impostors_.size()));
  ++stats_.drawCalls;
  glEnable(GL_CULL_FACE);
}

}  // namespace engine::gl
