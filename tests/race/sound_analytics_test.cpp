/*
 * Checks the race's sound bank and the log lines of its analytics. The sound tests build a small
 * bank in a scene, call its play and stop methods and then ask the audio sources what is playing;
 * SoundMusic and SoundSfx are the switches that silence tracks and effects. The analytics test
 * captures the log and compares the full sequence of lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "race/analytics/analytics_manager.h"
#include "race/sound/sound.h"
#include "tests/core/audio/sound_bank_scene.h"

namespace race {
namespace {

// Three single effects: fewer than the random ranges name.
struct SoundScene : core::testing::SoundBankScene<Sound> {
  SoundScene() : SoundBankScene(3) {}
};

TEST(RaceSound, ThreeCopiesOverlapAndAFourthIsDropped) {
  SoundScene s;
  // Six sources make three copies each for two looped effects, so effect 0 can overlap itself
  // three times. The fourth call finds no free copy and is dropped without cutting off a running
  // one.
  ASSERT_EQ(s.bank->SourceFXLoop.size(), 6u);
  for (int i = 0; i < 4; ++i) s.bank->PlaySoundFXLoop(0);
  EXPECT_EQ(s.Overlapping(0), 3);
  EXPECT_EQ(s.Overlapping(1), 0);  // the next effect's copies are its own
  s.bank->PlaySoundFXLoop(7);  // no such effect: nothing
}

TEST(RaceSound, OneBackgroundTrackAtATimeAndNoRestart) {
  SoundScene s;
  s.bank->PlaySoundBG(0);
  EXPECT_TRUE(s.Track(0));
  s.bank->PlaySoundBG(1);
  EXPECT_FALSE(s.Track(0));
  EXPECT_TRUE(s.Track(1));
  s.bank->SoundBGALLStop();
  EXPECT_FALSE(s.Track(1));
  // With music off, asking for a track is accepted but starts nothing.
  s.bank->SoundMusic = false;
  s.bank->PlaySoundBG(0);
  EXPECT_FALSE(s.Track(0));
}

TEST(RaceSound, SingleEffectsStopEachOtherAndFewerThanTheRangesStillPlay) {
  SoundScene s;
  s.bank->PlaySoundFX(0);
  // Starting an effect stops the one before it, so single effects never overlap, unlike the looped
  // ones.
  s.bank->PlaySoundFX(1);
  EXPECT_FALSE(s.bank->SourceSFX[0]->isPlaying());
  EXPECT_TRUE(s.bank->SourceSFX[1]->isPlaying());
  // Three single effects where the random ranges name up to eighteen: never past the list.
  for (int i = 0; i < 20; ++i) {
    s.bank->PlaySoundRight();
    s.bank->PlaySoundWrong();
    s.bank->PlaySoundTiep();
  }
  s.bank->SoundSfx = false;
  s.bank->SoundSFXALLStop();
  s.bank->PlaySoundFX(2);
  EXPECT_FALSE(s.bank->SourceSFX[2]->isPlaying());
}

TEST(RaceSound, ADelayedEffectWaits) {
  SoundScene s;
  s.bank->PlaySoundFXDelayTime(2);
  // The delay lies between the two checks: still silent after 0.25 s, playing by 0.55 s.
  s.world.StepSeconds(0.25);
  EXPECT_FALSE(s.bank->SourceSFX[2]->isPlaying());
  s.world.StepSeconds(0.3);
  EXPECT_TRUE(s.bank->SourceSFX[2]->isPlaying());
}

TEST(RaceAnalytics, LogLines) {
  engine::ScopedLogCapture log;
  AnalyticsManager::GameWinEvent(0);
  AnalyticsManager::GameLoseEvent(4);
  AnalyticsManager::CompletedLevel(3);
  AnalyticsManager::CompletedLevel(101);
  AnalyticsManager::CompletedLevel(40);
  AnalyticsManager::WorldRecordButtonClicked();
  std::vector<std::string> lines;
  for (const auto& l : log.lines()) lines.push_back(l.text);
  // Win and lose events take an index from zero and log it plus one, while completed levels are
  // logged as given. Level 3 writes a second, attribution line and level 101 writes none, so the
  // order and the number of lines both matter.
  EXPECT_EQ(lines, (std::vector<std::string>{"Analytic Game Win Map 1", "Analytic Game Lose Map 5", "Analytic CompletedLevel3",
                                             "Analytic attribution level 3 event rs03ac", "Analytic CompletedLevel40",
                                             "Analytic WorldRecordButtonClicked"}));
}

}  // namespace
}  // namespace race
