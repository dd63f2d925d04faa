#pragma once
// A decoded sound: 16-bit samples at the mixer's rate, mono or stereo. Clips are shared and immutable.
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kSampleRate = 48000;

  // `samples` are interleaved, at kSampleRate; channels is 1 or 2.
  AudioClip(std::string name, int channels, std::vector<std::int16_t> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  std::int64_t frames() const { return static_cast<std::int64_t>(samples_.size()) / channels_; }
  double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
  const std::int16_t* data() const { return samples_.data(); }
  const std::vector<std::int16_t>& samples() const { return samples_; }

  // Reads a WAV (PCM of 8, 16, 24 or 32 bits, or 32-bit float) or an Ogg Vorbis file's bytes, at any
  // rate (resampled to kSampleRate) and with one or two channels. Returns the clip or what is wrong.
  static std::variant<AudioClip, std::string> decode(std::string name, std::span<const std::uint8_t> bytes);
  static std::variant<AudioClip, std::string> decodeWav(std::string name, std::span<const std::uint8_t> bytes);
  static std::variant<AudioClip, std::string> decodeOgg(std::string name, std::span<const std::uint8_t> bytes);

 private:
  static void decodeSamples(const std::uint8_t* data, std::size_t count, int bits, bool flt,
                            std::vector<std::int16_t>& samples);
  std::string name_;
  int channels_;
  std::vector<std::int16_t> samples_;
};

}  // namespace engine
