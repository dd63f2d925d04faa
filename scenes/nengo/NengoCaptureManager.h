#pragma once
// The scene "SceneNengoCapture": draws the name of the current era with its own camera into a render
// texture once, copies the picture into a texture of its own and hands it, in a copy of the era-name
// item's material, to the MaterialHolder.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "framework/scene/SceneBase.h"

namespace engine {
class Camera;
}

namespace NengoCapture {

class NengoCaptureManager : public CommonMorvel::SceneBase {
 public:
  static constexpr const char* EraName = "令和";
  static constexpr int TextureSize = 256;
  // The layer only the capture camera draws.
  static constexpr int CaptureLayer = 5;

  // Set in the scene.
  engine::Ref<engine::SceneObject> nengoText;
  engine::Ref<engine::Camera> capCam;
  engine::RenderTexturePtr renTexture;
  engine::Ref<engine::SceneObject> canvas;
  engine::MaterialPtr sourceMat;

  static void RegisterScene();

  void Init();
  void Capture(std::function<void(bool)> cb);

  const std::string& NengoStr() const { return nengoStr; }
  const std::shared_ptr<engine::Texture>& OriginalTexture() const { return originalTexture; }

 private:
  engine::Routine corCapture(std::function<void(bool)> cb);
  // Draws the era name, dark ink on clear, into the text quad's picture.
  void showText(const std::string& text);
  void switchOff();

  std::string nengoStr;
  std::shared_ptr<engine::Texture> originalTexture;
  engine::RectInt originalTextureRect{};
};

}  // namespace NengoCapture
