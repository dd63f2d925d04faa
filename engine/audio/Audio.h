#pragma once
// The sound service of the run: the mixer, its output and the clips loaded by resource path.
// Headless runs (and runs without a sound device) get a silent output that still keeps the voices
// going with game time and remembers what was played, so that tests can ask which effect sounded.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/Mixer.h"

namespace engine {

class Audio {
 public:
  enum class Output { Automatic, Device, Silent };

  // The service, opened on first use: silent when the app is headless or there is no app (tests, tools),
  // else the SDL device, falling back to silence (with a log line) when none can be opened.
  static Audio& instance();
  // The service if it is open (null before the first use and after shutdown).
  static Audio* ifOpen();
  // Closes the service; the next instance() opens a new one with the given choice.
  static void shutdown();
  static void open(Output output);

  // The clip at a resource path ("Sounds/Bgms/penBgm01"; .wav or .ogg), shared while anyone holds it.
  // Null, with a log line, when it is missing or unreadable.
  std::shared_ptr<const AudioClip> loadClip(const std::string& resourcePath);

  struct Played {
    std::string clip;
    VoiceKind kind;
    float volume;
    bool loop;
    std::int64_t frame;
  };
  // What was started, oldest first (the last 256).
  const std::deque<Played>& played() const { return played_; }
  void clearPlayed() { played_.clear(); }
  // The clips sounding now.
  std::vector<std::string> sounding(VoiceKind kind);

  bool silent() const { return output_->silent(); }
  std::string describe() const { return output_->describe(); }

  // Used by AudioSource: the voice calls, with the silent output brought up to the current game time first.
  VoiceId play(VoiceKind kind, std::shared_ptr<const AudioClip> clip, float volume, bool loop, VoiceId reuse);
  void stop(VoiceId id);
  bool playing(VoiceId id);
  void setVolume(VoiceId id, float volume) { mixer_.setVolume(id, volume); }
  void setLoop(VoiceId id, bool loop) { mixer_.setLoop(id, loop); }
  Mixer& mixer() { return mixer_; }

  Audio(Output output);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

 private:
  void catchUp();

  Mixer mixer_;
  std::unique_ptr<AudioOutput> output_;
  std::map<std::string, std::weak_ptr<const AudioClip>> clips_;
  std::deque<Played> played_;
};

}  // namespace engine
