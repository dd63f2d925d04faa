// iconrender turns the game's SVG icon into the PNG sizes that desktops look for:
//   iconrender ICON.svg OUT_DIR SIZE... -> OUT_DIR/SIZExSIZE/apps/ICON.png (the icon theme's layout)
// It draws with the game's own SVG rasteriser, so the PNGs look as the icon does in the game.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/platform/Assets.h"
#include "engine/render/Image.h"
#include "engine/render/Png.h"
#include "engine/ui/Sprite.h"

namespace {

// The rasteriser gives premultiplied rows from the top; PNG wants straight alpha and Image keeps the
// bottom row first.
engine::Image straightImage(const std::vector<std::uint8_t>& premultiplied, int size) {
  engine::Image image(size, size, 4);
  auto& out = image.bytes();
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const std::size_t from = (static_cast<std::size_t>(y) * size + x) * 4;
      const std::size_t to = (static_cast<std::size_t>(size - 1 - y) * size + x) * 4;
      const int a = premultiplied[from + 3];
      for (int c = 0; c < 3; ++c)
        out[to + c] = static_cast<std::uint8_t>(a ? std::min(255, (premultiplied[from + c] * 255 + a / 2) / a) : 0);
      out[to + 3] = static_cast<std::uint8_t>(a);
    }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: iconrender ICON.svg OUT_DIR SIZE...\n";
    return 2;
  }
  const std::filesystem::path svg = std::filesystem::absolute(argv[1]);
  const std::filesystem::path outDir = argv[2];
  engine::Assets::setRoot(svg.parent_path());
  auto doc = engine::ui::SvgDocument::load(svg.filename().string());
  if (!doc) {
    std::cerr << "iconrender: cannot read " << svg << "\n";
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 8 || size > 1024) {
      std::cerr << "iconrender: " << argv[i] << " is not an icon size from 8 to 1024\n";
      return 2;
    }
    const auto dir = outDir / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const auto png = dir / (svg.stem().string() + ".png");
    if (auto err = engine::Png::write(png, straightImage(doc->rasterize(size, size), size))) {
      std::cerr << "iconrender: " << *err << "\n";
      return 1;
    }
  }
  return 0;
}
