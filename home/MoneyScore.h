#pragma once
// The money display: a rich-text label with the two coin pictures, bound to the two balances.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Text;
}

namespace HomeScene {

class MoneyScore : public engine::Component {
 public:
  static constexpr const char* NormalTag = "<sprite=\"coin01ui\" index=0>:";
  static constexpr const char* RareTag = "  <sprite=\"coin02ui\" index=0>:";

  engine::Ref<engine::ui::Text> moneyScoreLabel;
  int currNormalMoney = 0;
  int currRareMoney = 0;

  static std::string LabelText(int normal, int rare);

  void Init();
  void SetActive(bool isActive);
  // A short punch of the display's size, when a collected coin has paid.
  void Bump();
  static constexpr float BumpAmount = 0.25f;
  static constexpr float BumpSeconds = 0.5f;

 private:
  void refresh();
  engine::tween::Handle bump;
};

}  // namespace HomeScene
