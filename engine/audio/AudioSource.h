#pragma once
// A player of one clip on a scene object: clip, loop, volume, play, stop. Effects share the 16 effect
// voices (the oldest is cut off when all are busy); music takes the one music voice. Hiding or
// destroying the object stops it.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  void setKind(VoiceKind kind) { kind_ = kind; }
  VoiceKind kind() const { return kind_; }
  void setClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void setLoop(bool loop);
  bool loop() const { return loop_; }
  void setVolume(float volume);
  float volume() const { return volume_; }

  // Starts the clip from its beginning (restarting it if it sounds); without a clip, silence and a log line.
  void play();
  void stop();
  bool isPlaying() const;

  void OnDisable() override { stop(); }
  void OnDestroy() override { stop(); }

 private:
  VoiceKind kind_ = VoiceKind::Effect;
  std::shared_ptr<const AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1;
  VoiceId voice_;
};

}  // namespace engine
