// The synthesised sounds themselves: present, unclipped, soft at the start, silent at the end, and the
// music long enough and seamless at its loop point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "framework/sound/SoundBgmDefine.h"
#include "framework/sound/SoundSeDefine.h"

using namespace engine;
using namespace CommonMorvel;

namespace {

double sampleAt(const AudioClip& c, std::int64_t frame, int ch) {
  return c.data()[frame * c.channels() + ch] / 32768.0;
}

double peakOver(const AudioClip& c, std::int64_t from, std::int64_t to) {
  double p = 0;
  for (std::int64_t i = std::max<std::int64_t>(from, 0); i < std::min(to, c.frames()); ++i)
    for (int ch = 0; ch < c.channels(); ++ch) p = std::max(p, std::abs(sampleAt(c, i, ch)));
  return p;
}

TEST(GeneratedSoundsTest, EveryEffectIsDefinedInOrderAndSoundsSoftAndUnclipped) {
  Audio::open(Audio::Output::Silent);
  auto def = SoundSeDefine::Load();
  ASSERT_EQ(def.soundEffects.size(), 11u);
  for (std::size_t k = 0; k < def.soundEffects.size(); ++k) {
    const auto& e = def.soundEffects[k];
    const std::string name = SoundSeDefine::Name(static_cast<SE>(k));
    EXPECT_EQ(e.se, static_cast<SE>(k));
    ASSERT_NE(e.clip, nullptr) << name;
    const AudioClip& c = *e.clip;
    EXPECT_GT(e.volume, 0.0f) << name;
    EXPECT_LE(e.volume, 1.0f) << name;
    EXPECT_GT(c.seconds(), 0.1) << name;
    EXPECT_LT(c.seconds(), 2.0) << name;
    const double peak = peakOver(c, 0, c.frames());
    EXPECT_LE(peak, 0.9) << name << " leaves no headroom";
    EXPECT_GE(peak, 0.2) << name << " is too faint";
    // A soft attack: the first half millisecond stays well under the peak; the end is silence.
    EXPECT_LT(peakOver(c, 0, 24), 0.25 * peak) << name;
    EXPECT_LT(peakOver(c, c.frames() - 48, c.frames()), 0.002) << name;
  }
}

TEST(GeneratedSoundsTest, MusicLoopsAreLongAndSeamless) {
  Audio::open(Audio::Output::Silent);
  for (const char* track : {SoundBgmDefine::DayBgm, SoundBgmDefine::NightBgm}) {
    auto clip = Audio::instance().loadClip(SoundBgmDefine::GetResourcePath(track));
    ASSERT_NE(clip, nullptr) << track;
    const AudioClip& c = *clip;
    EXPECT_GE(c.seconds(), 40.0) << track;
    EXPECT_EQ(c.channels(), 2) << track;
    EXPECT_LE(peakOver(c, 0, c.frames()), 0.9) << track;
    for (int ch = 0; ch < 2; ++ch) {
      // The step across the loop point is no bigger than steps inside the music.
      double biggest = 0;
      for (std::int64_t i = 1; i < c.frames(); ++i)
        biggest = std::max(biggest, std::abs(sampleAt(c, i, ch) - sampleAt(c, i - 1, ch)));
      const double seam = std::abs(sampleAt(c, 0, ch) - sampleAt(c, c.frames() - 1, ch));
      EXPECT_LE(seam, 0.5 * biggest) << track << " clicks at its loop point";
    }
    // No gap: it sounds right up to the end and from the very start.
    EXPECT_GT(peakOver(c, 0, 4800), 0.01) << track;
    EXPECT_GT(peakOver(c, c.frames() - 4800, c.frames()), 0.01) << track;
  }
}

// Loudness of the mixed-down music in 50 ms windows, in dB.
std::vector<double> windowLevels(const AudioClip& c, std::int64_t window) {
  std::vector<double> out;
  for (std::int64_t start = 0; start + window <= c.frames(); start += window) {
    double sum = 0;
    for (std::int64_t i = start; i < start + window; ++i) {
      double m = 0;
      for (int ch = 0; ch < c.channels(); ++ch) m += sampleAt(c, i, ch);
      m /= c.channels();
      sum += m * m;
    }
    out.push_back(10 * std::log10(sum / static_cast<double>(window) + 1e-12));
  }
  return out;
}

// Listening by numbers: wherever every voice stops at once the music drops out for a moment. No 50 ms
// window may fall more than 9 dB under the usual level of the second around it (the loop wraps, so the
// neighbourhood of the first windows includes the last ones).
TEST(GeneratedSoundsTest, MusicNeverDropsOutWhereEveryVoiceStops) {
  Audio::open(Audio::Output::Silent);
  for (const char* track : {SoundBgmDefine::DayBgm, SoundBgmDefine::NightBgm}) {
    auto clip = Audio::instance().loadClip(SoundBgmDefine::GetResourcePath(track));
    ASSERT_NE(clip, nullptr) << track;
    const auto levels = windowLevels(*clip, 2400);
    const auto n = static_cast<int>(levels.size());
    ASSERT_GT(n, 100) << track;
    int dips = 0;
    for (int i = 0; i < n; ++i) {
      std::vector<double> around;
      for (int k = -20; k <= 20; ++k) around.push_back(levels[static_cast<std::size_t>(((i + k) % n + n) % n)]);
      std::nth_element(around.begin(), around.begin() + 20, around.end());
      const double usual = around[20];
      if (levels[static_cast<std::size_t>(i)] < usual - 9.0) {
        ++dips;
        ADD_FAILURE() << track << " drops out at " << i * 0.05 << " s: " << levels[static_cast<std::size_t>(i)] - usual
                      << " dB";
      }
    }
    EXPECT_EQ(dips, 0) << track;
  }
}

}  // namespace
