#pragma once
// What a collected coin paid, shown as "+3" on a little pill that rises from where the coin lay and fades
// (about 0.8 s), while the money display bumps. The pills live on a canvas of their own over the field;
// a burst of pick-ups shows one pill each, up to MaxShown at once (the oldest gives way).
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/LayoutFile.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace HomeScene {

class MoneyScore;
class ProductManager;

class CoinGetPopup : public engine::Component {
 public:
  static constexpr const char* LayoutName = "CoinGetPopup";
  static constexpr const char* ValueLayoutName = "CoinGetValue";
  static constexpr std::array<const char*, 1> ElementNames{"CoinGetPopup"};
  static constexpr std::array<const char*, 3> ValueElementNames{"CoinGetValue", "Coin", "ValueText"};

  // Frames at 60 per second, reference units of the 750 x 1335 canvas.
  static constexpr int ShowFrames = 48;
  static constexpr int FadeFrames = 18;
  static constexpr int GrowFrames = 10;
  static constexpr float StartScale = 0.9f;
  static constexpr float LiftAboveCoin = 24;
  static constexpr float RiseHeight = 90;
  static constexpr std::size_t MaxShown = 8;

  // The canvas and its component, connected to the coins' payments and to the money display's bump.
  // Without its layout files the game runs without pills (the error line names the file).
  static CoinGetPopup* Build(ProductManager& products, MoneyScore* score);

  // "+value" rising from the world point.
  void Show(int value, const engine::Vec3& worldPosition);
  std::size_t ShownCount() const;

  void Update() override;

 private:
  struct Rising {
    engine::Ref<engine::ui::RectTransform> rect;
    engine::Ref<engine::ui::CanvasGroup> group;
    engine::Ref<engine::ui::Text> text;
    engine::Vec3 at{0, 0, 0};
    int frame = 0;
    bool shown = false;
    std::uint64_t order = 0;
  };
  Rising* freeLabel();
  bool place(Rising& label);

  std::optional<engine::ui::LayoutFile> valueLayout;
  std::vector<Rising> labels;
  std::uint64_t shownSoFar = 0;
};

}  // namespace HomeScene
