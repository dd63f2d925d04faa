/*
 * Renders the era name with a private camera and keeps the result as a texture. The registered
 * builder creates the camera, the text quad and the source material and stores them in the
 * manager's fields. Init gives the holder its material and has to run before a capture finishes,
 * because the holder ignores a texture while it has no material. Capture starts a routine that
 * paints the glyphs, waits for the frame to be drawn, reads the render texture back, hands over
 * the copy and reports through the callback.
 */
#include "scenes/nengo/NengoCaptureManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"
#include "framework/scene/SceneName.h"
#include "scenes/nengo/MaterialHolder.h"

namespace NengoCapture {

namespace {

// Far below the field, beyond the home camera's far plane.
constexpr engine::Vec3 kRigPosition{0, -2000, 0};

void buildScene() {
  auto& root = engine::SceneObject::create("NengoCapture");
  auto& manager = root.addComponent<NengoCaptureManager>();
  root.transform().setPosition(kRigPosition);

  auto& camObject = engine::SceneObject::create("CapCam", &root.transform());
  camObject.transform().setLocalPosition({0, 0, -3});
  auto& cam = camObject.addComponent<engine::Camera>();
  cam.setFieldOfView(40);
  // The quad sits 3 units in front of the camera, between these two planes.
  cam.setClipPlanes(0.5f, 10);
  cam.setClearMode(engine::ClearMode::SolidColor);
  cam.setBackgroundColor({1, 1, 1, 1});
  // The mask has the single bit 5 set, so canvas and text must carry this layer to appear in the
  // picture.
  cam.setCullingMask(1u << NengoCaptureManager::CaptureLayer);
  manager.renTexture = engine::RenderTexture::create(NengoCaptureManager::TextureSize, NengoCaptureManager::TextureSize);
  cam.setTargetTexture(manager.renTexture);
  manager.capCam = &cam;

  // The "canvas": a square that fills the camera's view, with the text drawn on it.
  auto& canvas = engine::SceneObject::create("Canvas", &root.transform());
  canvas.setLayer(NengoCaptureManager::CaptureLayer);
  auto& text = engine::SceneObject::create("NengoText", &canvas.transform());
  text.setLayer(NengoCaptureManager::CaptureLayer);
  // At distance 3, a 40 degree view is 2 * 3 * tan(20°), about 2.18 units high, and as wide
  // because the target is square. A change to the camera's distance or angle must be repeated
  // here, or the text no longer fills the picture.
  const float side = 2 * 3 * std::tan(glm::radians(20.0f));
  auto mesh = std::make_shared<engine::Mesh>(engine::MeshBuilder::quad({side, side}));
  auto mat = engine::Material::create(engine::ShaderKind::Unlit, {1, 1, 1, 1}, "NengoText");
  text.addComponent<engine::MeshRenderer>(mesh, std::vector<engine::MaterialPtr>{mat});
  manager.canvas = &canvas;
  manager.nengoText = &text;
  // The label's paper: white, so that the picture it blends in shows as drawn.
  manager.sourceMat = engine::Material::create(engine::ShaderKind::Unlit, {1, 1, 1, 1}, "NengoPonsyuLabel");
}

}  // namespace

void NengoCaptureManager::RegisterScene() {
  engine::SceneRegistry::instance().add(CommonMorvel::SceneName::NengoCapture, [](engine::Scene&) { buildScene(); });
}

void NengoCaptureManager::Init() {
  engine::Log::info("年号キャプまね初期化  イベント終わったので通信はしないようにした。");
  MaterialHolder::Instance().Init(sourceMat);
}

void NengoCaptureManager::Capture(std::function<void(bool)> cb) {
  engine::Log::info("年号キャプチャ");
  startRoutine(corCapture(std::move(cb)));
}

void NengoCaptureManager::showText(const std::string& text) {
  constexpr int size = TextureSize;
  // Dark red ink on white paper, opaque: the label's shader multiplies the paper by this picture.
  engine::Image img(size, size, 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) img.setPixel(x, y, {1, 1, 1, 1});
  auto font = engine::ui::Font::find("Noto Serif CJK JP:weight=bold");
  if (!font || !font->valid()) font = engine::ui::Font::defaultFont();
  const std::u32string chars = engine::ui::decodeUtf8(text);
  // Without a usable font or any characters the picture stays plain white, and the capture still
  // goes on.
  if (font && font->valid() && !chars.empty()) {
    // Written top to bottom, one square cell per character, as on a sake barrel's label.
    const int count = static_cast<int>(chars.size());
    // For two characters in 256 pixels: the column is 230 high, a cell 115, the glyph size 103 and
    // the top margin 13. The division needs the check for empty text above.
    const int cell = (size * 9 / 10) / count;
    const int pixelSize = cell * 9 / 10;
    const int top = (size - cell * count) / 2;
    const engine::Color ink{0.55f, 0.08f, 0.14f, 1};
    for (int i = 0; i < count; ++i) {
      auto g = font->glyph(chars[static_cast<std::size_t>(i)]);
      // A character without a face leaves its cell blank; the others keep their places.
      if (!g.face) continue;
      auto bmp = g.face->render(g.index, pixelSize);
      const int x0 = (size - bmp.width) / 2;
      const int y0 = top + i * cell + (cell - bmp.height) / 2;  // rows from the top
      for (int y = 0; y < bmp.height; ++y) {
        for (int x = 0; x < bmp.width; ++x) {
          // Glyph rows count down from the top, image rows up from the bottom: row 13 of the
          // layout lands on image row 242.
          const int px = x0 + x, py = size - 1 - (y0 + y);
          if (px < 0 || py < 0 || px >= size || py >= size) continue;
          const float a = bmp.coverage[static_cast<std::size_t>(y * bmp.width + x)] / 255.0f;
          // Coverage blends from paper to ink: 0 leaves white, 1 gives the ink colour, and 0.5
          // gives a red of 0.775.
          img.setPixel(px, py, {1 - (1 - ink.r) * a, 1 - (1 - ink.g) * a, 1 - (1 - ink.b) * a, 1});
        }
      }
    }
  }
  auto tex = std::make_shared<engine::Texture>(std::move(img));
  tex->setName("NengoText");
  if (auto* o = nengoText.get())
    if (auto* r = o->getComponent<engine::MeshRenderer>())
      if (auto m = r->sharedMaterial()) m->setTexture(engine::prop::mainTex(), tex);
}

void NengoCaptureManager::switchOff() {
  if (auto* c = capCam.get()) c->setEnabled(false);
  if (auto* c = canvas.get()) c->setActive(false);
}

engine::Routine NengoCaptureManager::corCapture(std::function<void(bool)> cb) {
  // 1.
  nengoStr = EraName;
  showText(nengoStr);
  // 2.
  const int w = renTexture ? renTexture->width() : TextureSize;
  const int h = renTexture ? renTexture->height() : TextureSize;
  originalTexture = std::make_shared<engine::Texture>(w, h, 3);
  originalTexture->setName("NengoCapture");
  originalTextureRect = {0, 0, w, h};
  // The text was painted just above, so the pixels are read after the camera has had this frame to
  // draw them.
  co_await engine::endOfFrame();
  bool ok = false;
  if (renTexture) {
    // The active target is shared state, so the previous one is put back whether or not the read
    // succeeded.
    auto previous = engine::RenderTexture::active();
    engine::RenderTexture::setActive(renTexture);
    auto err = originalTexture->readPixels(originalTextureRect, 0, 0);
    engine::RenderTexture::setActive(previous);
    ok = !err;
    if (ok) originalTexture->apply();
  }
  if (!ok) {
    engine::Log::error("CorTakeOriginalTexture : キャプチャ失敗");
    // 4.
    switchOff();
    if (cb) cb(false);
    co_return;
  }
  // 3.
  MaterialHolder::Instance().SetTexture(originalTexture);
  // The holder already has the texture here, so the callback can use it. Camera and canvas stay on
  // until the next frame.
  if (cb) cb(true);
  co_await engine::nextFrame();
  switchOff();
}

}  // namespace NengoCapture
