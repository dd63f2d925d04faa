#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

void AudioSource::setLoop(bool loop) {
  loop_ = loop;
  if (voice_.valid()) Audio::instance().setLoop(voice_, loop);
}

void AudioSource::setVolume(float volume) {
  volume_ = volume;
  if (voice_.valid()) Audio::instance().setVolume(voice_, volume);
}

void AudioSource::play() {
  if (!clip_) Log::warning("nothing to play on \"" + object().name() + "\": it has no clip");
  voice_ = Audio::instance().play(kind_, clip_, volume_, loop_, voice_);
}

void AudioSource::stop() {
  // The id is kept (no longer owning) so that the next play() prefers the same voice.
  if (Audio* audio = Audio::ifOpen(); audio && voice_.valid()) audio->stop(voice_);
}

bool AudioSource::isPlaying() const { return voice_.valid() && Audio::instance().playing(voice_); }

}  // namespace engine
