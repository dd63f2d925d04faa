#pragma once
// The line of tips under the shop's list: a tip chosen at random when it starts and again every 360 frames.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace ItemShopScene {

class TipsManager : public engine::Component {
 public:
  static constexpr int ChangeFrames = 360;
  engine::Ref<engine::ui::Text> textTips;

  void Start() override;
  void Update() override;

 private:
  void showTip();
};

}  // namespace ItemShopScene
