/*
 * Decodes WAV and Ogg Vorbis data from memory into 16-bit samples at the mixer's rate. decode()
 * picks the format by the leading bytes, the format's decoder checks and converts the samples, and
 * resample() adjusts the rate before the clip is built. Samples are interleaved by channel, one or
 * two of them, and a clip holds whole frames only. Bad input gives an error text instead of a
 * clip.
 */
#include "engine/audio/AudioClip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace engine {

namespace {

// Reads little-endian bytes one at a time, so neither alignment nor the host's byte order matters.
// The top byte is widened to unsigned first, since shifting it as an int could reach the sign bit.
// The caller makes sure that four bytes are there.
std::uint32_t u32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::int16_t clamp16(double v) { return static_cast<std::int16_t>(std::clamp(std::lround(v), -32768L, 32767L)); }

// Linear interpolation to the mixer's rate; good enough for the rates authored files use.
std::vector<std::int16_t> resample(const std::vector<std::int16_t>& in, int channels, int fromRate) {
  if (fromRate == AudioClip::kSampleRate || in.empty()) return in;
  const std::int64_t inFrames = static_cast<std::int64_t>(in.size()) / channels;
  // Keeps the duration: 100 frames at half the mixer's rate become 200.
  const auto outFrames =
      static_cast<std::int64_t>(std::llround(static_cast<double>(inFrames) * AudioClip::kSampleRate / fromRate));
  std::vector<std::int16_t> out(static_cast<std::size_t>(outFrames * channels));
  // Source frames per output frame. At half the mixer's rate it is 0.5, so output frame 3 lies at
  // 1.5, midway between source frames 1 and 2.
  const double step = static_cast<double>(fromRate) / AudioClip::kSampleRate;
  for (std::int64_t i = 0; i < outFrames; ++i) {
    double x = i * step;
    auto a = static_cast<std::int64_t>(x);
    double f = x - static_cast<double>(a);
    // At the end there is no next frame to blend with, so the last one is held: with 100 source
    // frames, position 99.5 uses frame 99 for both sides.
    std::int64_t b = std::min(a + 1, inFrames - 1);
    a = std::min(a, inFrames - 1);
    for (int c = 0; c < channels; ++c) {
      double va = in[static_cast<std::size_t>(a * channels + c)], vb = in[static_cast<std::size_t>(b * channels + c)];
      out[static_cast<std::size_t>(i * channels + c)] = clamp16(va + (vb - va) * f);
    }
  }
  return out;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(std::clamp(channels, 1, 2)), samples_(std::move(samples)) {
  // Drops a last frame that is incomplete: 7 stereo samples become 6. It uses the clamped channel
  // count, which is never zero.
  samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
}

std::variant<AudioClip, std::string> AudioClip::decode(std::string name, std::span<const std::uint8_t> bytes) {
  // A RIFF file names its content type at byte 8, after the four size bytes, so both tags are
  // needed to tell a WAV from other RIFF files.
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
    return decodeWav(std::move(name), bytes);
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return decodeOgg(std::move(name), bytes);
  return std::string("neither a WAV nor an Ogg Vorbis file");
}

std::variant<AudioClip, std::string> AudioClip::decodeWav(std::string name, std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return std::string("not a WAV file");
  int format = 0, channels = 0, bits = 0;
  std::uint32_t rate = 0;
  const std::uint8_t* data = nullptr;
  std::size_t dataSize = 0;
  // Walks the chunks, each an 8-byte header and a body. The condition guarantees a whole header,
  // but the body may be shorter than its stated size. Format and data may come in either order, so
  // they are judged after the loop.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint8_t* chunk = bytes.data() + at;
    std::size_t size = u32(chunk + 4);
    std::size_t body = at + 8;
    std::size_t available = bytes.size() - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // Both sizes count: the stated one has to cover the basic fields, and the bytes have to be
      // present.
      if (size < 16 || available < 16) return std::string("the format chunk is cut short");
      format = u16(chunk + 8);
      channels = u16(chunk + 10);
      rate = u32(chunk + 12);
      bits = u16(chunk + 22);
      // The sub-format starts 24 bytes into the body, and its first two bytes are the plain format
      // code that the tests below expect.
      if (format == 0xFFFE && size >= 40 && available >= 40) format = u16(chunk + 32);  // extensible: sub-format
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = chunk + 8;
      dataSize = std::min(size, available);  // a truncated file keeps what it has
    }
    // Chunks are padded to an even length: a body at 20 with size 5 puts the next header at 26.
    at = body + size + (size & 1);
    if (at < body) break;  // overflow of a hostile size
  }
  if (!format) return std::string("no format chunk");
  if (!data) return std::string("no data chunk");
  if (channels < 1 || channels > 2) return "has " + std::to_string(channels) + " channels (1 or 2 are played)";
  // Also keeps the rate above zero for the division in resample() and small enough for the cast to
  // int.
  if (rate < 4000 || rate > 192000) return "has an unusable sample rate of " + std::to_string(rate);
  const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool flt = format == 3 && bits == 32;
  if (!pcm && !flt)
    return "uses an unsupported encoding (format " + std::to_string(format) + ", " + std::to_string(bits) + " bits)";
  const std::size_t width = static_cast<std::size_t>(bits / 8);
  // Rounds down, so bytes of an unfinished last sample are ignored: 7 bytes of 16-bit data give 3
  // samples.
  const std::size_t count = dataSize / width;
  std::vector<std::int16_t> samples(count);
  // WAV samples are little-endian, so they can be copied as they are only on a host with the same
  // order.
  if (bits == 16 && std::endian::native == std::endian::little) {
    std::memcpy(samples.data(), data, count * 2);  // the common case, and long music: no per-sample work
  } else {
    decodeSamples(data, count, bits, flt, samples);
  }
  // resample() counts in whole frames, so a lone left sample at the end has to go first.
  samples.resize(count - count % static_cast<std::size_t>(channels));
  return AudioClip(std::move(name), channels, resample(samples, channels, static_cast<int>(rate)));
}

void AudioClip::decodeSamples(const std::uint8_t* data, std::size_t count, int bits, bool flt,
                              std::vector<std::int16_t>& samples) {
  const std::size_t width = static_cast<std::size_t>(bits / 8);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = data + i * width;
    switch (bits) {
      case 8:
        // 8-bit WAV is unsigned with silence at 128: 128 becomes 0, 255 becomes 32512 and 0
        // becomes -32768.
        samples[i] = static_cast<std::int16_t>((p[0] - 128) << 8);
        break;
      case 16:
        samples[i] = static_cast<std::int16_t>(u16(p));
        break;
      case 24:
        // Keeps the upper two of the three bytes, which hold the sign; the lowest byte is dropped
        // without rounding.
        samples[i] = static_cast<std::int16_t>(u16(p + 1));
        break;
      case 32:
        if (flt) {
          float f;
          // Copied because the sample may not be aligned for a float.
          std::memcpy(&f, p, 4);
          // Rounding a NaN or an infinity has no defined result, so those become silence. Values
          // beyond full scale are clipped: 1.5 gives 49150.5 and ends as 32767.
          samples[i] = clamp16(std::isfinite(f) ? f * 32767.0 : 0.0);
        } else {
          samples[i] = static_cast<std::int16_t>(u16(p + 2));
        }
        break;
    }
  }
}

std::variant<AudioClip, std::string> AudioClip::decodeOgg(std::string name, std::span<const std::uint8_t> bytes) {
  // The decoder takes the length as an int, so a larger size would not survive the cast below.
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return std::string("is too large");
  int channels = 0, rate = 0;
  short* out = nullptr;
  int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &out);
  // The decoder allocates the samples with malloc. Owning them at once frees them on the error
  // returns too, and when building the vector throws.
  std::unique_ptr<short, decltype(&std::free)> owned(out, &std::free);
  if (frames < 0 || !out) return std::string("is not a readable Ogg Vorbis stream");
  if (channels < 1 || channels > 2) return "has " + std::to_string(channels) + " channels (1 or 2 are played)";
  // `frames` counts samples per channel, so it is multiplied by the channels; in size_t, because
  // the product may exceed an int.
  std::vector<std::int16_t> samples(out, out + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
  return AudioClip(std::move(name), channels, resample(samples, channels, rate));
}

}  // namespace engine
