/*
 * Drives a Mixer directly, with no device or world, so each result is exact. Voices are started
 * with play, time moves through advance or by mixing real samples, and the test then looks at the
 * returned VoiceId handles or at the mixed floats. Between them the tests cover who loses a voice
 * when all are taken, looping, summing and limiting, and the fades that hide a cut.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Mixer.h"
#include "tests/audio/TestClips.h"

using namespace engine;
using waddle::test::constantClip;
using waddle::test::toneClip;

namespace {

// The output is interleaved stereo, two floats a frame, so the left side of frame i is at 2 * i.
// Mixing also moves the voices on by that many frames, and some tests call it just for that.
std::vector<float> mixFrames(Mixer& m, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames) * 2);
  m.mix(out.data(), frames);
  return out;
}

TEST(MixerTest, SeventeenthEffectCutsOffTheOneStartedLongestAgo) {
  Mixer m;
  std::vector<VoiceId> ids;
  for (int i = 0; i < Mixer::kEffectVoices; ++i) {
    std::string name = "e";
    name += std::to_string(i);
    ids.push_back(m.play(VoiceKind::Effect, toneClip(name, 1), 1, false));
  }
  EXPECT_EQ(m.playingCount(VoiceKind::Effect), 16);
  // A replay on its own voice makes e0 the most recent; e1 is then the oldest.
  ids[0] = m.play(VoiceKind::Effect, toneClip("e0", 1), 1, false, ids[0]);
  auto late = m.play(VoiceKind::Effect, toneClip("late", 1), 1, false);
  // The new sound sits in e1's slot, yet the old handle must read as not playing. A handle
  // therefore has to tell apart successive sounds in one slot, not just name the slot.
  EXPECT_EQ(late.index, ids[1].index);
  EXPECT_FALSE(m.playing(ids[1]));  // its owner hears that it was cut off
  EXPECT_TRUE(m.playing(ids[0]));
  EXPECT_TRUE(m.playing(late));
  EXPECT_EQ(m.playingCount(VoiceKind::Effect), 16);
  auto sounding = m.sounding(VoiceKind::Effect);
  EXPECT_EQ(std::count(sounding.begin(), sounding.end(), "e1"), 0);
  EXPECT_EQ(std::count(sounding.begin(), sounding.end(), "late"), 1);
}

TEST(MixerTest, AReplayRestartsItsOwnVoiceAndMusicHasOneVoice) {
  Mixer m;
  auto a = m.play(VoiceKind::Effect, toneClip("a", 1), 1, false);
  // 12000 frames at 48000 a second are 0.25 s.
  m.advance(12000);
  EXPECT_NEAR(m.position(a), 0.25, 1e-9);
  // Passing the earlier handle asks for the same voice again: the index stays, the position
  // returns to 0 and no second voice is taken.
  auto again = m.play(VoiceKind::Effect, toneClip("a", 1), 1, false, a);
  EXPECT_EQ(again.index, a.index);
  EXPECT_EQ(m.position(again), 0);
  EXPECT_EQ(m.playingCount(VoiceKind::Effect), 1);

  auto day = m.play(VoiceKind::Music, toneClip("day", 2), 1, true);
  auto night = m.play(VoiceKind::Music, toneClip("night", 2), 0.03f, true);
  EXPECT_FALSE(m.playing(day));
  EXPECT_TRUE(m.playing(night));
  EXPECT_EQ(m.sounding(VoiceKind::Music), std::vector<std::string>{"night"});
  // Nothing to play on the music voice: the music stops.
  EXPECT_FALSE(m.play(VoiceKind::Music, nullptr, 1, true).valid());
  EXPECT_EQ(m.playingCount(VoiceKind::Music), 0);
  // ...but silence on an effect takes no one's voice.
  EXPECT_FALSE(m.play(VoiceKind::Effect, nullptr, 1, false).valid());
  EXPECT_TRUE(m.playing(again));
}

TEST(MixerTest, LoopsWrapAndOneShotsEnd) {
  Mixer m;
  auto loop = m.play(VoiceKind::Music, toneClip("loop", 1), 1, true);
  auto shot = m.play(VoiceKind::Effect, toneClip("shot", 1), 1, false);
  // 52800 frames are 1.1 s: the 1 s loop is 0.1 s into its second round, and the one-shot is over.
  m.advance(48000 + 4800);
  EXPECT_TRUE(m.playing(loop));
  EXPECT_NEAR(m.position(loop), 0.1, 1e-9);
  EXPECT_FALSE(m.playing(shot));
  // Mixed playback wraps the same way, sample-exact across the seam.
  Mixer n;
  auto clip = constantClip("c", 100, 1000);
  n.play(VoiceKind::Music, clip, 1, true);
  // 250 frames of a 100-frame clip cross the seam at 100 and 200. With a constant signal, a gap, a
  // repeat-fade or a fade-in would show as a different value.
  auto out = mixFrames(n, 250);
  for (int i = 0; i < 250; ++i) ASSERT_FLOAT_EQ(out[static_cast<std::size_t>(2 * i)], 1000.0f / 32768) << i;
}

TEST(MixerTest, VolumesAddUpAndManyLoudVoicesNeverPassFullScale) {
  Mixer m;
  m.play(VoiceKind::Effect, constantClip("a", 1000, 8192), 0.5f, false);
  m.play(VoiceKind::Effect, constantClip("b", 1000, 8192, 2), 1.0f, false);
  auto out = mixFrames(m, 10);
  // 8192 / 32768 is 0.25; at volume 0.5 the first clip adds 0.125, the second 0.25. The mono clip
  // reaches both sides at full strength, so left and right agree.
  EXPECT_FLOAT_EQ(out[0], 0.125f + 0.25f);
  EXPECT_FLOAT_EQ(out[1], 0.125f + 0.25f);

  Mixer loud;
  for (int i = 0; i < 16; ++i) loud.play(VoiceKind::Effect, constantClip("x", 1000, 30000), 1, false);
  // Sixteen voices of about 0.916 less one of the same size add up to about 13.7. The limiter must
  // bring that within 1 without making it quiet.
  loud.play(VoiceKind::Music, constantClip("m", 1000, -30000, 2), 1, false);
  auto sum = mixFrames(loud, 10);
  for (float s : sum) {
    EXPECT_LE(std::abs(s), 1.0f);
    EXPECT_GT(std::abs(s), 0.8f);
  }
}

TEST(MixerTest, StoppingOrCuttingOffFadesInsteadOfClicking) {
  Mixer m;
  auto id = m.play(VoiceKind::Effect, constantClip("c", 48000, 16384), 1, false);
  auto before = mixFrames(m, 64);
  m.stop(id);
  // The handle reads as stopped at once, although the voice is still fading in the output.
  EXPECT_FALSE(m.playing(id));
  auto after = mixFrames(m, Mixer::kFadeFrames + 8);
  EXPECT_NEAR(after[0], before.back(), 0.01f);  // no jump at the stop
  for (int i = 1; i < Mixer::kFadeFrames; ++i)
    ASSERT_LE(after[static_cast<std::size_t>(2 * i)], after[static_cast<std::size_t>(2 * i - 2)]) << i;
  // The eight extra frames let the test see past the fade: this is the left side of the first
  // frame after it.
  EXPECT_EQ(after[2 * Mixer::kFadeFrames], 0.0f);

  // A restart on the same voice: the old sound fades under the new one.
  auto first = m.play(VoiceKind::Effect, constantClip("c", 48000, 16384), 1, false);
  mixFrames(m, 64);
  // The new clip is all zeros, so what is heard next is only the old sound fading from 0.5.
  m.play(VoiceKind::Effect, constantClip("z", 48000, 0), 1, false, first);
  auto restart = mixFrames(m, 4);
  EXPECT_NEAR(restart[0], 0.5f, 0.01f);
}

}  // namespace
