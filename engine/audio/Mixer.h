#pragma once
// The software mixer: 16 effect voices and one music voice, summed into interleaved stereo floats.
// Safe to call from the main thread while the audio thread mixes.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class VoiceKind { Effect, Music };

// A voice as handed to its player: the generation tells a voice that was taken over since.
struct VoiceId {
  int index = -1;
  std::uint32_t generation = 0;
  bool valid() const { return index >= 0; }
};

class Mixer {
 public:
  static constexpr int kEffectVoices = 16;
  static constexpr int kVoices = kEffectVoices + 1;
  static constexpr int kMusicVoice = kEffectVoices;
  static constexpr int kChannels = 2;
  // A voice that is stopped or cut off fades out over this many frames (4 ms) instead of clicking.
  static constexpr int kFadeFrames = 192;

  // Starts `clip` on a voice. `reuse` is the caller's last voice: it is used again when the caller still
  // holds it or it is free; otherwise a free voice of the kind is taken, and when none is free the effect voice started
  // longest ago is cut off. The one music voice is always taken over. A null clip plays nothing and returns an invalid
  // id.
  VoiceId play(VoiceKind kind, std::shared_ptr<const AudioClip> clip, float volume, bool loop, VoiceId reuse = {});
  void stop(VoiceId id);
  void setVolume(VoiceId id, float volume);
  void setLoop(VoiceId id, bool loop);
  bool playing(VoiceId id) const;
  // Seconds into the clip, or -1 when the voice is no longer the caller's.
  double position(VoiceId id) const;
  int playingCount(VoiceKind kind) const;
  // Names of the clips sounding on the voices of a kind, lowest voice first.
  std::vector<std::string> sounding(VoiceKind kind) const;

  void setMasterVolume(float volume);

  // Writes `frames` frames of interleaved stereo (overwriting `out`).
  void mix(float* out, int frames);
  // Moves every voice on by `frames` without producing sound (the silent output).
  void advance(std::int64_t frames);

 private:
  struct Playback {
    std::shared_ptr<const AudioClip> clip;
    std::int64_t pos = 0;
    float volume = 1;
    bool loop = false;
    bool active = false;
    int fadeLeft = 0;  // a fading tail: frames of fade left
  };
  struct Voice {
    Playback main, tail;
    std::uint32_t generation = 0;
    std::uint64_t started = 0;
  };

  bool owns(VoiceId id) const;
  static void mixPlayback(Playback& p, float* out, int frames, bool fading);
  static void advancePlayback(Playback& p, std::int64_t frames, bool fading);
  void retire(Voice& v);  // the main playback becomes the fading tail

  mutable std::mutex mutex_;
  std::array<Voice, kVoices> voices_{};
  std::uint64_t serial_ = 0;
  float master_ = 1;
};

}  // namespace engine
