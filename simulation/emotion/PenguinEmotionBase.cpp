/*
 * Hands out the shared balloon pictures by emotion type and remembers which missing ones have been
 * reported.
 */
#include "simulation/emotion/PenguinEmotionBase.h"

#include "engine/core/Log.h"

namespace HomeScene {

engine::SpritePtr PenguinEmotionBase::GetSprite(PenguinEmotion::Type penEmo) const {
  const int i = static_cast<int>(penEmo);
  // Checked first, because bitset::test throws for an index out of range.
  if (i < 0 || i >= PenguinEmotion::TypeCount) return nullptr;
  const auto index = static_cast<std::size_t>(i);
  // A list that is too short and an empty slot both count as missing.
  if (index < emotionSprites.size() && emotionSprites[index]) return emotionSprites[index];
  // Said once per type: a sleeping penguin asks again every few seconds.
  if (!missingReported.test(index)) {
    missingReported.set(index);
    engine::Log::error(std::string("感情スプライトがありません：") + PenguinEmotion::Name(penEmo));
  }
  return nullptr;
}

std::string PenguinEmotionBase::AssetPath(PenguinEmotion::Type type) {
  return std::string("Sprites/Emotion/") + PenguinEmotion::Name(type);
}

}  // namespace HomeScene
