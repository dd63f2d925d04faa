/*
 * Drives one audio source that is created at the first Play and reused afterwards. The voice kind
 * can be set before that: it waits in a field and is applied when the source is made. Stop and
 * IsAudioPlaying never create a source.
 */
#include "framework/sound/SoundUnit.h"

#include "engine/core/SceneObject.h"

namespace CommonMorvel {

engine::AudioSource& SoundUnit::GetAudioSource() {
  if (!audioSource) {
    // A source of its own even when several players share one object.
    auto& source = object().addComponent<engine::AudioSource>();
    source.setKind(voiceKind);
    audioSource = engine::Ref<engine::AudioSource>(&source);
  }
  return *audioSource;
}

void SoundUnit::SetVoiceKind(engine::VoiceKind kind) {
  voiceKind = kind;
  if (audioSource) audioSource->setKind(kind);
}

void SoundUnit::Play(std::shared_ptr<const engine::AudioClip> clip, bool isRepeat, float volume) {
  auto& source = GetAudioSource();
  // Stopped first, so that the clip and settings are not changed under a sound still playing.
  source.stop();
  source.setClip(std::move(clip));
  source.setLoop(isRepeat);
  source.setVolume(volume);
  source.play();
}

void SoundUnit::Stop() {
  if (audioSource) audioSource->stop();
}

bool SoundUnit::IsAudioPlaying() const { return audioSource && audioSource->isPlaying(); }

}  // namespace CommonMorvel
