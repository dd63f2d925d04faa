#pragma once
// Where the mixer's sound goes: the SDL audio device, or nowhere (headless runs and machines without
// a sound device), in which case the voices still move on with game time.
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Mixer;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual bool silent() const = 0;
  virtual std::string describe() const = 0;
  // Silent output: move the voices on to the game time `now` (seconds).
  virtual void catchUp(Mixer& mixer, double now) = 0;
};

// Opens the default SDL audio device at 48 kHz stereo. Returns the output, or what failed.
std::unique_ptr<AudioOutput> openSdlOutput(Mixer& mixer, std::string& error);
std::unique_ptr<AudioOutput> makeSilentOutput(std::string why);

}  // namespace engine
