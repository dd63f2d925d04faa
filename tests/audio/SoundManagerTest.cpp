/*
 * Tests SoundManager on the silent output, through its list of players and what Audio reports as
 * sounding or played. A short effect list gives each effect its own player; a list of sixteen or
 * more shares sixteen players, reused oldest first and freed by a periodic check. Tests that need
 * another list write an asset folder of their own and point Assets at it before they first ask for
 * the manager. The asset root is shared by the whole process, so it is put back after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "framework/sound/SoundManager.h"
#include "tests/audio/TestClips.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using namespace CommonMorvel;

namespace {

class SoundManagerTest : public waddle::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    Audio::open(Audio::Output::Silent);
  }
  // The world goes first, then the asset root is restored, and only then is the folder deleted, so
  // Assets never points at a missing one. An empty temp_ means the test used the game's own
  // assets.
  void TearDown() override {
    WorldFixture::TearDown();
    Assets::setRoot(sourceAssets_);
    if (!temp_.empty()) std::filesystem::remove_all(temp_);
  }
  // An asset folder whose SeDefine lists `count` effects, each a tone of `seconds` (the clip of entry k
  // is "Sounds/Effect/T<k>"); entries past the game's eleven effects are named None.
  void useEffects(int count, double seconds) {
    // The process id and test name keep test runs going on side by side out of each other's
    // folders.
    temp_ = std::filesystem::temp_directory_path() / ("waddle-sound-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The comma expression creates the folders before the file is opened; an ofstream doesn't make
    // missing folders.
    std::ofstream def(
        (std::filesystem::create_directories(temp_ / "Sounds/Effect"), temp_ / "Sounds/Effect/SeDefine.yaml"));
    def << "soundEffects:\n";
    for (int k = 0; k < count; ++k) {
      // The pitch climbs by 20 an entry (300, 320, 340...), so no two clips hold the same tone.
      waddle::test::writeToneWav(temp_ / ("Sounds/Effect/T" + std::to_string(k) + ".wav"), seconds, 300 + 20 * k);
      def << "  - {se: " << (k < 11 ? SoundSeDefine::Name(static_cast<SE>(k)) : "None") << ", clip: Sounds/Effect/T"
          << k << ", volume: 0.5}\n";
    }
    // Closing writes out the buffered text before anything reads the list. Both tests that use
    // this helper call it ahead of SoundManager::Instance().
    def.close();
    Assets::setRoot(temp_);
  }
  std::vector<std::string> soundingEffects() { return Audio::instance().sounding(VoiceKind::Effect); }
  std::size_t soundingCount(const std::string& clip) {
    auto s = soundingEffects();
    return static_cast<std::size_t>(std::count(s.begin(), s.end(), clip));
  }

  // Read when the fixture is constructed, before a test can change the root, so it holds the value
  // to restore.
  std::filesystem::path sourceAssets_ = Assets::root();
  std::filesystem::path temp_;
};

TEST_F(SoundManagerTest, ElevenEffectsUseFixedPlayersAndAReplayRestartsItsOwn) {
  auto& sm = SoundManager::Instance();
  EXPECT_EQ(sm.object().name(), "SoundManager");
  EXPECT_TRUE(sm.object().survivesSceneChanges());
  EXPECT_EQ(&SoundManager::Instance(), &sm);
  // With fixed players, the player of an effect sits at the effect's own number in SeUnits, which
  // the lookups below depend on.
  ASSERT_TRUE(sm.IsFixSe());
  ASSERT_EQ(sm.SeUnits().size(), 11u);
  for (auto* u : sm.SeUnits()) EXPECT_TRUE(u->IsFix());

  sm.PlaySe(SE::PonConfirm);
  frames(6);
  sm.PlaySe(SE::PonConfirm);
  sm.PlaySe(SE::Pin);
  EXPECT_EQ(soundingCount("Sounds/Effect/PonConfirm"), 1u);  // restarted, not doubled
  EXPECT_EQ(soundingCount("Sounds/Effect/Pin"), 1u);
  EXPECT_EQ(sm.SeUnits()[static_cast<std::size_t>(SE::PonConfirm)]->PlayingSe(), SE::PonConfirm);
  EXPECT_EQ(sm.SeUnits()[static_cast<std::size_t>(SE::Pin)]->PlayingSe(), SE::Pin);
  const auto& played = Audio::instance().played();
  // played counts starts, not voices: three calls give three entries though two sounds are heard,
  // and entry 1 is the replay.
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[1].clip, "Sounds/Effect/PonConfirm");
  EXPECT_FLOAT_EQ(played[1].volume, sm.SoundEffects()[static_cast<std::size_t>(SE::PonConfirm)].volume);
}

TEST_F(SoundManagerTest, SixteenOrMoreEffectsShareSixteenPlayersAndCutTheOldest) {
  useEffects(16, 1.0);
  auto& sm = SoundManager::Instance();
  ASSERT_FALSE(sm.IsFixSe());
  ASSERT_EQ(sm.SeUnits().size(), 16u);

  // Sixteen sounds at once fill every player, most recent first in the list.
  std::vector<SoundSeUnit*> startedOrder;
  // There are eleven effect names, so i % 11 plays 0 to 10 and then 0 to 4 again. The player just
  // used is at the front of the list. Sixteen frames are well under the 1 s tones, so none ends
  // and frees its player by itself.
  for (int i = 0; i < 16; ++i) {
    sm.PlaySe(static_cast<SE>(i % 11));
    startedOrder.push_back(sm.SeUnits().front());
    frames(1);
  }
  EXPECT_EQ(soundingEffects().size(), 16u);
  EXPECT_EQ(soundingCount("Sounds/Effect/T0"), 2u);  // effects 0 to 4 were played twice
  auto units = sm.SeUnits();
  // The list runs from newest to oldest and startedOrder from oldest to newest, hence the reversed
  // comparison.
  EXPECT_TRUE(std::equal(units.begin(), units.end(), startedOrder.rbegin()));

  // The seventeenth cuts off the one started first...
  sm.PlaySe(SE::Kin);
  EXPECT_EQ(sm.SeUnits().front(), startedOrder[0]);
  EXPECT_EQ(startedOrder[0]->PlayingSe(), SE::Kin);
  // The player cut off held the first of the two T0 sounds, so one is left. T8 rises to two and
  // the total stays at sixteen.
  EXPECT_EQ(soundingCount("Sounds/Effect/T0"), 1u);
  EXPECT_EQ(soundingCount("Sounds/Effect/T8"), 2u);
  EXPECT_EQ(soundingEffects().size(), 16u);
  // ...and the eighteenth the one started second, not the seventeenth.
  sm.PlaySe(SE::Paku);
  // Reuse must have moved the first player to the front, or this call would cut off the sound just
  // started.
  EXPECT_EQ(startedOrder[1]->PlayingSe(), SE::Paku);
  EXPECT_EQ(startedOrder[0]->PlayingSe(), SE::Kin);
  EXPECT_EQ(soundingCount("Sounds/Effect/T1"), 1u);
}

TEST_F(SoundManagerTest, SharedPlayersAreFreedAtTheNextThirtiethFrameAfterTheirSoundEnds) {
  useEffects(17, 0.2);
  auto& sm = SoundManager::Instance();
  ASSERT_FALSE(sm.IsFixSe());
  // With the frame at 65, 65 % 30 is 5, so 24 steps lead to 89, one short of a multiple of 30.
  frames(29 - static_cast<int>(frame() % 30));  // the next frame is a multiple of 30
  ASSERT_EQ((frame() + 1) % 30, 0);
  frames(1);
  // Starting right on a check frame leaves a full 30 frames to the next one: 13, 16 and 1 below
  // add up to exactly that.
  sm.PlaySe(SE::Pin);
  SoundSeUnit* unit = sm.SeUnits().front();
  frames(13);  // 0.2 s: the sound has ended
  EXPECT_FALSE(unit->IsAudioPlaying());
  // IsAudioPlaying follows the sound itself; IsPlaying is the mark that the periodic check clears,
  // so the two may differ for up to 30 frames.
  EXPECT_TRUE(unit->IsPlaying());  // still marked until the check
  frames(16);
  EXPECT_TRUE(unit->IsPlaying());
  frames(1);  // frame count a multiple of 30
  EXPECT_FALSE(unit->IsPlaying());
}

TEST_F(SoundManagerTest, AMusicNameWithoutAClipStopsTheMusicAndPlaysNothing) {
  auto& sm = SoundManager::Instance();
  sm.PlayBgm(SoundBgmDefine::DayBgm, true, 1.0f);
  EXPECT_EQ(Audio::instance().sounding(VoiceKind::Music), std::vector<std::string>{"Sounds/Bgms/penBgm01"});
  seconds(1);
  // The day music is still looping here, so finding only the night clip shows that it was
  // replaced, not joined.
  sm.PlayBgm(SoundBgmDefine::NightBgm, true, 0.03f);
  EXPECT_EQ(Audio::instance().sounding(VoiceKind::Music), std::vector<std::string>{"Sounds/Bgms/penBgm02"});
  EXPECT_FLOAT_EQ(Audio::instance().played().back().volume, 0.03f);
  EXPECT_TRUE(Audio::instance().played().back().loop);

  // The night music is still on at this point. A missing clip must end it instead of leaving the
  // old track running.
  sm.PlayBgm("penBgmMissing", true, 1.0f);
  EXPECT_TRUE(Audio::instance().sounding(VoiceKind::Music).empty());
  EXPECT_FALSE(sm.BgmUnit()->IsAudioPlaying());
  EXPECT_TRUE(Log::contains("audio clip not found: Sounds/Bgms/penBgmMissing (it plays silence)"));
  // Effects are untouched by the music.
  sm.PlaySe(SE::Pin);
  EXPECT_EQ(soundingEffects().size(), 1u);
}

TEST_F(SoundManagerTest, AnUnreadableEffectListLeavesTheGameSilentButRunning) {
  temp_ = std::filesystem::temp_directory_path() / ("waddle-sound-bad-" + std::to_string(::getpid()));
  std::filesystem::create_directories(temp_ / "Sounds/Effect");
  // The bracket and brace are never closed, so the YAML can't be parsed. The unnamed stream closes
  // at the end of the statement, so the file is complete before the root moves.
  std::ofstream(temp_ / "Sounds/Effect/SeDefine.yaml") << "soundEffects: [ {se: Pin, clip: \n";
  Assets::setRoot(temp_);
  auto& sm = SoundManager::Instance();
  EXPECT_TRUE(sm.SoundEffects().empty());
  // An empty list counts as the fixed arrangement, so the PlaySe below must cope with an effect
  // that has no entry.
  EXPECT_TRUE(sm.IsFixSe());
  sm.PlaySe(SE::Pin);
  frames(2);
  EXPECT_TRUE(soundingEffects().empty());
  bool reported = false;
  // The rest of the line may vary, so only its start is compared.
  for (const auto& l : Log::texts()) reported |= l.starts_with("SE定義を読み込めません: Sounds/Effect/SeDefine");
  EXPECT_TRUE(reported);
}

}  // namespace
