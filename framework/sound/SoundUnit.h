#pragma once
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace CommonMorvel {

// One player: an engine audio source of its own, added on first use.
class SoundUnit : public engine::Component {
 public:
  // Stop, set clip, loop flag and volume, play. A null clip stops and plays nothing.
  void Play(std::shared_ptr<const engine::AudioClip> clip, bool isRepeat, float volume);
  void Stop();
  bool IsAudioPlaying() const;
  // Music or effect voices; effects unless set (the music player sets music).
  void SetVoiceKind(engine::VoiceKind kind);

 protected:
  engine::AudioSource& GetAudioSource();

  engine::Ref<engine::AudioSource> audioSource;
  engine::VoiceKind voiceKind = engine::VoiceKind::Effect;
};

}  // namespace CommonMorvel
