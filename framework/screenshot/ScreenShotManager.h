#pragma once
// The home's camera picture: a square of the middle of the screen, read once the frame is fully drawn,
// written as a PNG into the data folder (always the same file, replaced by every picture) and handed back
// with the picture. One capture at a time.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace CommonMorvel {

class ScreenShotManager : public engine::Component {
 public:
  // What a capture hands back.
  struct Shot {
    engine::TexturePtr texture;  // the square's pixels; null when the screen could not be read (headless)
    bool written = false;        // the picture file is there
  };
  using Callback = std::function<void(const Shot&)>;

  static constexpr double widthRate = 0.9;
  static constexpr float wait = 0.1f;
  static constexpr float latencyLimit = 3.0f;
  static constexpr const char* FileName = "ssdevice";
  static constexpr const char* FileExtension = ".png";

  static constexpr const char* InitLog = "スクリーンショットマネージャ 初期化処理";
  static constexpr const char* BusyError = "すでにセーブ処理中なので、スクリーンショット処理をリターン";
  static constexpr const char* WriteNote =
      "アンドロイドでは事前に設定が必要: Other Settingsのwrite accessの項目を「External（SD Card）」に設定";
  static constexpr const char* WrittenLog = "************************** 画像を正常に書き込み完了:";
  static constexpr const char* LatencyWarning = "待機時間が上限に達しました！正常にスクリーンショットが保存できていません！";
  static constexpr const char* NoPixelsError = "スクリーンショットを撮れません（画面の画素を読めません）：";
  static constexpr const char* WriteError = "スクリーンショットを書き込めません：";

  engine::RectInt squareRect;
  engine::TexturePtr squareTex;  // RGB, reused while the square keeps its size
  bool isSaveing = false;
  std::string imagePath;
  int captures = 0;  // pictures read from the screen in this run

  // Whether the file is there; the write watch asks it (tests make a file that never appears).
  std::function<bool(const std::string&)> fileExists = [](const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
  };

  // The square of a screen of width x height pixels: 0.9 of the width (never more than the height, so
  // that a wide window still gives a square on the screen), centred.
  static engine::RectInt SquareFor(int screenWidth, int screenHeight);

  // Sets the square for the current screen and the picture's path in the data folder, then gives the
  // path to `cb`.
  void Init(const std::function<void(const std::string&)>& cb);
  // Starts a capture; `cb` comes once the file has been written or given up on, and also when the
  // screen had no pixels to read. A request while a capture runs is refused with an error line and its
  // `cb` never comes (the running capture's does).
  void TakeScreenShot(Callback cb);

  // The dump member "screenshot".
  static void RegisterDump();

 private:
  engine::Routine corTakeScreenShot(Callback cb);
  engine::Routine corSaveFile(std::vector<std::uint8_t> bytes, bool& written);
  // Fits the square and its texture to the screen as it is now.
  void fitSquare();
  bool writeBytes(const std::vector<std::uint8_t>& bytes);
};

}  // namespace CommonMorvel
