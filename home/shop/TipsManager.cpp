/*
 * Puts a random tip into the text at the start and again on frames whose number divides by
 * ChangeFrames, so a manager started on frame 350 changes its tip ten frames later, on frame 360.
 */
#include "home/shop/TipsManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "framework/text/IngameTextManager.h"
#include "framework/utility/RandomManager.h"

namespace ItemShopScene {

void TipsManager::Start() { showTip(); }

void TipsManager::Update() {
  if (engine::World::current().time().frameCount % ChangeFrames == 0) showTip();
}

void TipsManager::showTip() {
  auto* text = textTips.get();
  if (!text) return;
  const auto& tips = CommonMorvel::IngameTextManager::Instance().ItemShop.Tips;
  // No tips authored: an empty line rather than a pick from nothing.
  if (tips.empty()) {
    text->setText("");
    return;
  }
  const int count = static_cast<int>(tips.size());
  // The clamp keeps the index valid whether or not the range includes its upper end: with 5 tips,
  // a result of 5 becomes 4.
  const int index = CommonMorvel::RandomManager::Instance().IntRandomRange(0, count);
  text->setText(tips[static_cast<std::size_t>(std::clamp(index, 0, count - 1))]);
}

}  // namespace ItemShopScene
