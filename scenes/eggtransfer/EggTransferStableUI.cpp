/*
 * Puts the title and the explanation into their text widgets, skipping a widget that is missing.
 */
#include "scenes/eggtransfer/EggTransferStableUI.h"

#include "engine/ui/Text.h"
#include "texts/StableUIText.h"

namespace EggTransferScene {

void EggTransferStableUI::Init(const IngameText::StableUIText& texts) {
  if (auto* t = textTitle.get()) t->setText(texts.Title);
  if (auto* t = textExplanation.get()) t->setText(texts.Explanation);
}

}  // namespace EggTransferScene
