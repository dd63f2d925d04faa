/*
 * Builds audio test input in memory so that tests need no recorded assets. Two helpers return
 * immutable shared clips: a sine for checks on pitch or length, and a flat level for checks where
 * each output sample can be worked out by hand. The others assemble a WAV byte by byte: put32 is
 * built on put16, wavBytes puts the header in front of raw sample bytes, and writeToneWav feeds it
 * a sine and saves the result.
 */
#pragma once
// Small clips and WAV files made by the tests themselves.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace waddle::test {

// A sine of `seconds` at `hz`, mono, at the mixer's rate.
inline std::shared_ptr<const engine::AudioClip> toneClip(const std::string& name, double seconds, double hz = 440,
                                                         double level = 0.5) {
  // The cast drops a partial last frame, so the clip is never longer than asked; zero seconds
  // gives an empty clip.
  auto n = static_cast<std::size_t>(seconds * engine::AudioClip::kSampleRate);
  std::vector<std::int16_t> s(n);
  for (std::size_t i = 0; i < n; ++i)
    s[i] = static_cast<std::int16_t>(level * 32767 *
                                     std::sin(2 * std::numbers::pi * hz * i / engine::AudioClip::kSampleRate));
  return std::make_shared<const engine::AudioClip>(name, 1, std::move(s));
}

// A clip whose every sample is `value`.
inline std::shared_ptr<const engine::AudioClip> constantClip(const std::string& name, std::int64_t frames,
                                                             std::int16_t value, int channels = 1) {
  // The vector counts samples, not frames: 100 frames in 2 channels need 200 values.
  return std::make_shared<const engine::AudioClip>(
      name, channels, std::vector<std::int16_t>(static_cast<std::size_t>(frames * channels), value));
}

// Low byte first, as WAV requires, whatever the host's byte order: 0x1234 is stored as 34 12.
inline void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xff));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, static_cast<std::uint16_t>(v & 0xffff));
  put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A WAV file's bytes: `format` 1 (PCM) or 3 (float), with the given raw sample bytes.
inline std::vector<std::uint8_t> wavBytes(int format, int channels, int rate, int bits,
                                          const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the fmt chunk and 8 for
  // the data chunk's header make 36, plus the samples.
  put32(out, static_cast<std::uint32_t>(36 + data.size()));
  for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
  put32(out, 16);
  put16(out, static_cast<std::uint16_t>(format));
  put16(out, static_cast<std::uint16_t>(channels));
  put32(out, static_cast<std::uint32_t>(rate));
  // Bytes per second: 48000 Hz mono at 16 bits gives 96000. The next field is the bytes per frame,
  // here 2.
  put32(out, static_cast<std::uint32_t>(rate * channels * bits / 8));
  put16(out, static_cast<std::uint16_t>(channels * bits / 8));
  put16(out, static_cast<std::uint16_t>(bits));
  for (char c : std::string("data")) out.push_back(static_cast<std::uint8_t>(c));
  put32(out, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

// A 16-bit mono WAV of a sine, written to `path`.
inline void writeToneWav(const std::filesystem::path& path, double seconds, double hz = 440) {
  std::vector<std::uint8_t> data;
  auto n = static_cast<std::size_t>(seconds * 48000);
  // Going through int16_t first matters: converting a negative double straight to an unsigned type
  // is undefined, while -1 as int16_t becomes 0xffff as wanted.
  for (std::size_t i = 0; i < n; ++i)
    put16(data, static_cast<std::uint16_t>(
                    static_cast<std::int16_t>(8000 * std::sin(2 * std::numbers::pi * hz * i / 48000))));
  auto bytes = wavBytes(1, 1, 48000, 16, data);
  std::filesystem::create_directories(path.parent_path());
  // The stream is a temporary, so it is closed at the end of this statement and a test can open
  // the file as soon as the function returns.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace waddle::test
