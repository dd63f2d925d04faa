#include "home/MoneyScore.h"

#include "economy/money/MoneyManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace HomeScene {

std::string MoneyScore::LabelText(int normal, int rare) {
  return std::string(NormalTag) + std::to_string(normal) + RareTag + std::to_string(rare);
}

void MoneyScore::Init() {
  auto& money = Common::MoneyManager::Instance();
  engine::Ref<MoneyScore> self(this);
  money.CurrNormalMoney().subscribe(*this, [self](int v) {
    if (!self) return;
    self->currNormalMoney = v;
    self->refresh();
  });
  money.CurrRareMoney().subscribe(*this, [self](int v) {
    if (!self) return;
    self->currRareMoney = v;
    self->refresh();
  });
}

void MoneyScore::SetActive(bool isActive) { object().setActive(isActive); }

void MoneyScore::Bump() {
  // A punch starts from the size it finds, so a bump that cuts another short starts again from the
  // display's own size; otherwise a quick run of pick-ups would leave it enlarged.
  bump.stop();
  object().transform().setLocalScale({1, 1, 1});
  bump = engine::tween::punchScale(object(), engine::Vec3{BumpAmount, BumpAmount, 0}, {.time = BumpSeconds});
}

void MoneyScore::refresh() {
  if (auto* label = moneyScoreLabel.get()) label->setText(LabelText(currNormalMoney, currRareMoney));
}

}  // namespace HomeScene
