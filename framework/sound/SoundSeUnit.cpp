/*
 * Starts an effect through SoundUnit and keeps its mark for SoundManager's search for a free
 * player.
 */
#include "framework/sound/SoundSeUnit.h"

#include "engine/core/World.h"

namespace CommonMorvel {

void SoundSeUnit::Play(const SoundEffect& soundEffect) {
  playingSe = soundEffect.se;
  SoundUnit::Play(soundEffect.clip, false, soundEffect.volume);
}

void SoundSeUnit::Update() {
  if (isFix || playingSe == SE::None) return;
  // A sound that ends on frame 31 keeps its mark until frame 60.
  if (engine::World::current().time().frameCount % checkIntervalFrameCount != 0) return;
  if (!IsAudioPlaying()) playingSe = SE::None;
}

}  // namespace CommonMorvel
