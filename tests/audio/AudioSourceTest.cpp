/*
 * Plays clips through AudioSource components and reads the outcome back from the one shared Audio
 * instance: what sounds now, what was played, and what went to the log. The fixture's tests use
 * the silent output, where time moves only as the test steps frames. The last two tests open the
 * SDL device themselves, choosing its driver through the environment, and reopen the silent output
 * before they end because Audio outlives a test.
 */
#include <gtest/gtest.h>

#include "engine/app/StateDump.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/audio/TestClips.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class AudioSourceTest : public waddle::test::WorldFixture {
 protected:
  // Opening the output anew for each test matters because the tests count the entries of played()
  // from zero.
  void SetUp() override {
    WorldFixture::SetUp();
    Audio::open(Audio::Output::Silent);
  }
  // Each call makes a new object, so two sources in one test are independent even under the same
  // name.
  AudioSource& source(const std::string& name = "player") {
    return SceneObject::create(name).addComponent<AudioSource>();
  }
};

TEST_F(AudioSourceTest, TheSilentOutputKeepsTimeAndRemembersWhatPlayed) {
  EXPECT_TRUE(Audio::instance().silent());
  auto& s = source();
  s.setClip(waddle::test::toneClip("Sounds/Effect/Test", 0.5));
  s.setVolume(0.7f);
  // Stepping three frames first makes the recorded start frame 3, which a field left at zero could
  // not match.
  frames(3);
  s.play();
  EXPECT_TRUE(s.isPlaying());
  // 0.45 s is just short of the 0.5 s clip; the next 0.1 s brings the total to 0.55 s, past its
  // end.
  seconds(0.45);
  EXPECT_TRUE(s.isPlaying());
  seconds(0.1);
  EXPECT_FALSE(s.isPlaying());  // half a second of game time has passed
  ASSERT_EQ(Audio::instance().played().size(), 1u);
  const auto& p = Audio::instance().played().front();
  EXPECT_EQ(p.clip, "Sounds/Effect/Test");
  EXPECT_FLOAT_EQ(p.volume, 0.7f);
  EXPECT_EQ(p.frame, 3);
}

TEST_F(AudioSourceTest, TheStateDumpTellsWhatSoundsAndWhatWasPlayed) {
  auto& music = source("bgm");
  music.setKind(VoiceKind::Music);
  music.setClip(waddle::test::toneClip("Sounds/Bgms/Day", 3));
  music.setLoop(true);
  music.play();
  auto& fx = source("fx");
  fx.setClip(waddle::test::toneClip("Sounds/Effect/Pin", 0.1));
  fx.play();
  // Twelve frames are about 0.2 s: longer than the 0.1 s effect, far shorter than the looping
  // music.
  frames(12);
  auto audio = StateDump::build()["audio"];
  EXPECT_EQ(audio["output"], "silent (no app)");
  EXPECT_EQ(audio["music"], StateDump::Json::array({"Sounds/Bgms/Day"}));
  EXPECT_TRUE(audio["effects"].empty());  // the 0.1 s effect is over
  // Entries stay in played after their sound has ended, in the order they were started.
  ASSERT_EQ(audio["played"].size(), 2u);
  EXPECT_EQ(audio["played"][0]["clip"], "Sounds/Bgms/Day");
  EXPECT_EQ(audio["played"][0]["music"], true);
  EXPECT_EQ(audio["played"][1]["clip"], "Sounds/Effect/Pin");
}

TEST_F(AudioSourceTest, HidingOrDestroyingTheObjectStopsIt) {
  auto& a = source("a");
  auto& b = source("b");
  for (auto* s : {&a, &b}) {
    s->setClip(waddle::test::toneClip("long", 5));
    s->play();
  }
  // Both sources use a 5 s clip, so silence a frame later can't come from the clips running out.
  EXPECT_EQ(Audio::instance().sounding(VoiceKind::Effect).size(), 2u);
  a.object().setActive(false);
  b.object().destroy();
  frames(1);
  EXPECT_TRUE(Audio::instance().sounding(VoiceKind::Effect).empty());
}

TEST_F(AudioSourceTest, MissingClipsPlaySilenceWithALogLine) {
  auto clip = Audio::instance().loadClip("Sounds/Effect/NoSuchSound");
  EXPECT_EQ(clip, nullptr);
  EXPECT_TRUE(Log::contains("audio clip not found: Sounds/Effect/NoSuchSound (it plays silence)"));
  auto& s = source();
  s.setClip(clip);
  s.play();
  // A null clip gets no voice and leaves no entry in played.
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(Audio::instance().played().empty());
  // A path out of the asset folder is simply not found.
  EXPECT_EQ(Audio::instance().loadClip("../CMakeLists"), nullptr);
}

TEST_F(AudioSourceTest, ClipsAreLoadedOnceWhileHeld) {
  auto a = Audio::instance().loadClip("Sounds/Effect/Pin");
  ASSERT_NE(a, nullptr);
  // The pointer in a keeps the clip alive, so a second load must hand back the same object, not an
  // equal copy.
  EXPECT_EQ(Audio::instance().loadClip("Sounds/Effect/Pin"), a);
  EXPECT_EQ(a->name(), "Sounds/Effect/Pin");
}

// This is a plain TEST without the fixture, so it has to reset the world itself.
TEST(AudioOutputTest, TheSdlDeviceMixesOnItsOwnThreadWhileTheGamePlays) {
  World::reset();
  // SDL reads this variable when its audio starts, so it must be set before the device is opened.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Audio::open(Audio::Output::Device);
  EXPECT_FALSE(Audio::instance().silent());
  EXPECT_EQ(Audio::instance().describe(), "SDL audio (dummy)");
  auto& s = SceneObject::create("player").addComponent<AudioSource>();
  s.setClip(waddle::test::toneClip("tone", 2));
  // Fifty quick rounds of start, volume and stop run against the mixing thread. isPlaying must be
  // true straight after play, without waiting for that thread.
  for (int i = 0; i < 50; ++i) {
    s.play();
    EXPECT_TRUE(s.isPlaying());
    s.setVolume(0.5f);
    s.stop();
  }
  s.play();
  EXPECT_TRUE(s.isPlaying());
  // The world goes while the tone still sounds and the device is open, so the source is torn down
  // before the output it plays on.
  World::reset();
  Audio::open(Audio::Output::Silent);
}

TEST(AudioOutputTest, NoSoundDeviceFallsBackToSilenceWithALogLine) {
  Log::clear();
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Audio::open(Audio::Output::Device);
  EXPECT_TRUE(Audio::instance().silent());
  EXPECT_NE(Audio::instance().describe().find("no audio device"), std::string::npos);
  bool logged = false;
  // Only the start of the line is compared, since the text in the brackets gives the reason.
  for (const auto& l : Log::texts()) logged |= l.starts_with("no audio device (");
  EXPECT_TRUE(logged);
  // The environment belongs to the whole process; left as it was, a later test opening the device
  // would fail to get one.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Audio::open(Audio::Output::Silent);
}

}  // namespace
