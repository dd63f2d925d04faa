#pragma once
#include <bitset>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "framework/scene/SingletonComponent.h"
#include "simulation/emotion/PenguinEmotion.h"

namespace HomeScene {

// The balloon pictures, one per emotion type, shared by every penguin.
class PenguinEmotionBase : public CommonMorvel::SingletonComponent<PenguinEmotionBase> {
 public:
  // Indexed by PenguinEmotion::Type.
  std::vector<engine::SpritePtr> emotionSprites;

  // The picture of that type; null, with one error line per type, when it is missing.
  engine::SpritePtr GetSprite(PenguinEmotion::Type penEmo) const;

  // Resource path of a type's picture ("Sprites/Emotion/Like").
  static std::string AssetPath(PenguinEmotion::Type type);

 private:
  mutable std::bitset<PenguinEmotion::TypeCount> missingReported;
};

}  // namespace HomeScene
