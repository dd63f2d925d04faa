/*
 * Connects the Mixer to whatever uses up its frames. With SDL, the library calls back for each
 * block it needs and catchUp does nothing. The silent output has no such caller, so its user must
 * keep calling catchUp with the game time, which it turns into frames for Mixer::advance. The SDL
 * callback holds a bare pointer to the mixer, so the mixer must outlive the output.
 */
#include "engine/audio/AudioOutput.h"

#include <SDL.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace engine {

namespace {

class SdlOutput final : public AudioOutput {
 public:
  SdlOutput(SDL_AudioDeviceID device, std::string name) : device_(device), name_(std::move(name)) {}
  ~SdlOutput() override {
    // Closing the device first ends the callbacks; the quit then balances the init in
    // openSdlOutput.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  bool silent() const override { return false; }
  std::string describe() const override { return "SDL audio (" + name_ + ")"; }
  void catchUp(Mixer&, double) override {}

  static void callback(void* user, Uint8* stream, int bytes) {
    // A stereo frame is two floats, 8 bytes, so a block of 4096 bytes asks for 512 frames.
    static_cast<Mixer*>(user)->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * 2));
  }

 private:
  SDL_AudioDeviceID device_;
  std::string name_;
};

class SilentOutput final : public AudioOutput {
 public:
  explicit SilentOutput(std::string why) : why_(std::move(why)) {}
  bool silent() const override { return true; }
  std::string describe() const override { return "silent (" + why_ + ")"; }
  void catchUp(Mixer& mixer, double now) override {
    // A new world starts its time again at 0: the voices then carry on from there.
    if (!started_ || now < last_) {
      started_ = true;
      last_ = now;
      return;
    }
    const auto frames = static_cast<std::int64_t>(std::llround((now - last_) * AudioClip::kSampleRate));
    // last_ stays put here, so tiny steps add up: 0.48 of a frame rounds to 0, and the next such
    // step makes 0.96, which rounds to 1.
    if (frames <= 0) return;
    mixer.advance(frames);
    last_ += static_cast<double>(frames) / AudioClip::kSampleRate;
  }

 private:
  std::string why_;
  bool started_ = false;
  double last_ = 0;
};

}  // namespace

std::unique_ptr<AudioOutput> openSdlOutput(Mixer& mixer, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = AudioClip::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = Mixer::kChannels;
  want.samples = 512;  // about 11 ms: short enough for button sounds to feel immediate
  want.callback = &SdlOutput::callback;
  want.userdata = &mixer;
  // No allowed changes: SDL converts to whatever the device really runs at.
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    error = SDL_GetError();
    // No SdlOutput exists yet whose destructor would undo the init.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  auto out = std::make_unique<SdlOutput>(device, driver ? driver : "unknown driver");
  // SDL opens devices paused, so the callback starts running only from here.
  SDL_PauseAudioDevice(device, 0);
  return out;
}

std::unique_ptr<AudioOutput> makeSilentOutput(std::string why) {
  return std::make_unique<SilentOutput>(std::move(why));
}

}  // namespace engine
