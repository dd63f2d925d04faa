/*
 * Feeds AudioClip::decode byte buffers built in memory, plus one Ogg file from disk, and checks
 * the variant it returns: a clip on success, a text with the reason on failure. The WAV cases go
 * through wavBytes, which takes format, channels, rate, bits and raw sample bytes. Decoded clips
 * are judged as 16-bit samples at 48000 frames a second.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioClip.h"
#include "tests/audio/TestClips.h"

using namespace engine;
using waddle::test::put16;
using waddle::test::put32;
using waddle::test::wavBytes;

namespace {

// Call it only after asserting that r holds a clip: std::get throws on the error text, and at(0)
// throws on a clip with no samples.
std::int16_t firstSample(const std::variant<AudioClip, std::string>& r) {
  return std::get<AudioClip>(r).samples().at(0);
}

TEST(AudioClipTest, ReadsEveryPcmWidthAndFloat) {
  struct Case {
    int format, bits;
    // WAV stores samples low byte first, and 8-bit ones unsigned around 128. So 192 is (192 - 128)
    // / 128 = 0.5, and 0x00 0x40 is 0x4000 = 16384 of 32768, also 0.5.
    std::vector<std::uint8_t> sample;  // one sample of half scale
    std::int16_t expected;
  };
  float half = 0.5f;
  std::vector<std::uint8_t> asFloat(4);
  std::memcpy(asFloat.data(), &half, 4);
  const std::vector<Case> cases = {
      {1, 8, {192}, 16384},
      {1, 16, {0x00, 0x40}, 16384},
      {1, 24, {0x00, 0x00, 0x40}, 16384},
      {1, 32, {0x00, 0x00, 0x00, 0x40}, 16384},
      {3, 32, asFloat, 16384},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> data;
    // 48 copies make 48 mono frames. The source is already at 48000 Hz, so resampling can't change
    // the count checked below.
    for (int i = 0; i < 48; ++i) data.insert(data.end(), c.sample.begin(), c.sample.end());
    auto r = AudioClip::decode("t", wavBytes(c.format, 1, 48000, c.bits, data));
    // The streamed text is evaluated only when the assertion fails, so std::get<std::string>
    // doesn't throw for a good clip.
    ASSERT_TRUE(std::holds_alternative<AudioClip>(r)) << c.bits << ": " << std::get<std::string>(r);
    EXPECT_NEAR(firstSample(r), c.expected, 1) << c.bits;
    EXPECT_EQ(std::get<AudioClip>(r).frames(), 48) << c.bits;
  }
}

TEST(AudioClipTest, ResamplesToTheMixerRateAndKeepsStereo) {
  std::vector<std::uint8_t> data;
  // 24000 stereo frames at 24000 Hz last one second. The length must still be one second after the
  // rate is doubled.
  for (int i = 0; i < 24000; ++i) {
    put16(data, 1000);
    put16(data, static_cast<std::uint16_t>(-1000));
  }
  auto r = AudioClip::decode("s", wavBytes(1, 2, 24000, 16, data));
  ASSERT_TRUE(std::holds_alternative<AudioClip>(r));
  const auto& clip = std::get<AudioClip>(r);
  EXPECT_EQ(clip.channels(), 2);
  EXPECT_NEAR(clip.seconds(), 1.0, 1e-3);
  // Samples are interleaved, so 100 and 101 are left and right of frame 50. Each side is constant,
  // so interpolation can't alter it, while swapped or blended channels would.
  EXPECT_EQ(clip.samples()[100], 1000);
  EXPECT_EQ(clip.samples()[101], -1000);
}

TEST(AudioClipTest, ReadsOggVorbis) {
  std::ifstream f(std::string(WADDLE_AUDIO_TEST_DATA) + "/tone.ogg", std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  auto r = AudioClip::decode("tone", bytes);
  ASSERT_TRUE(std::holds_alternative<AudioClip>(r)) << std::get<std::string>(r);
  const auto& clip = std::get<AudioClip>(r);
  EXPECT_EQ(clip.channels(), 1);
  EXPECT_NEAR(clip.seconds(), 0.25, 0.01);  // 44.1 kHz in the file
  int peak = 0;
  for (auto s : clip.samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
  // Vorbis is lossy and the clip is resampled too, so the half-scale peak gets a wide tolerance.
  EXPECT_NEAR(peak, 16384, 2000);
}

TEST(AudioClipTest, DamagedFilesAreRefusedWithAReason) {
  std::vector<std::uint8_t> tone;
  for (int i = 0; i < 100; ++i) put16(tone, 500);
  auto good = wavBytes(1, 1, 48000, 16, tone);
  auto cut = good;
  cut.resize(good.size() - 50);  // a truncated data chunk keeps what is there
  auto hugeChunk = good;
  // In the usual WAV layout bytes 16 to 19 are the size of the format chunk, low byte first. This
  // makes it 0x7fffffff, far beyond the end of the buffer.
  hugeChunk[16] = 0xff, hugeChunk[17] = 0xff, hugeChunk[18] = 0xff, hugeChunk[19] = 0x7f;
  auto sixChannels = wavBytes(1, 6, 48000, 16, tone);
  auto adpcm = wavBytes(2, 1, 48000, 4, tone);
  auto noData = std::vector<std::uint8_t>(good.begin(), good.begin() + 36);
  std::vector<std::uint8_t> oggJunk = {'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6};
  std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};

  auto truncated = AudioClip::decode("cut", cut);
  ASSERT_TRUE(std::holds_alternative<AudioClip>(truncated));
  // 100 samples of 2 bytes are 200 bytes; 50 fewer leave 150, which is 75 mono frames.
  EXPECT_EQ(std::get<AudioClip>(truncated).frames(), 75);
  for (const auto* bad : {&hugeChunk, &sixChannels, &adpcm, &noData, &oggJunk, &text}) {
    auto r = AudioClip::decode("bad", *bad);
    ASSERT_TRUE(std::holds_alternative<std::string>(r));
    EXPECT_FALSE(std::get<std::string>(r).empty());
  }
}

}  // namespace
