#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/testing/test_world.h"
#include "race/analytics/analytics_manager.h"
#include "race/sound/sound.h"

namespace race {
namespace {

struct SoundScene {
  engine::testing::TestWorld world;
  Sound* sound = nullptr;

  SoundScene() {
    engine::GameObject& host = world.Create("Sound");
    auto source = [&](const std::string& name, bool loop) {
      engine::GameObject& go = engine::GameObject::Create(name, host.transform());
      engine::AudioSource& s = go.AddComponent<engine::AudioSource>();
      s.SetClip(engine::AudioClip::Tone(name, 440, 5.0f));
      s.SetLoop(loop);
      s.SetPlayOnAwake(false);
      return engine::Ref<engine::GameObject>(&go);
    };
    Sound& s = host.AddComponent<Sound>();
    s.SoundFXMulty = {source("Beep", false), source("Whoosh", false)};
    s.SoundBG = {source("Race", true), source("Finish", true)};
    for (int i = 0; i < 3; ++i) s.SoundFXSingle.push_back(source("Single" + std::to_string(i), false));
    world.Step();
    sound = &s;
  }
  int Playing(int effect) const {
    int n = 0;
    for (int copy = 0; copy < 3; ++copy) n += sound->SourceFXLoop[static_cast<size_t>(effect * 3 + copy)]->isPlaying();
    return n;
  }
  bool BgPlaying(int i) const { return sound->SoundBG[static_cast<size_t>(i)]->GetComponent<engine::AudioSource>()->isPlaying(); }
};

TEST(RaceSound, ThreeCopiesOverlapAndAFourthIsDropped) {
  SoundScene s;
  ASSERT_EQ(s.sound->SourceFXLoop.size(), 6u);
  for (int i = 0; i < 4; ++i) s.sound->PlaySoundFXLoop(0);
  EXPECT_EQ(s.Playing(0), 3);
  EXPECT_EQ(s.Playing(1), 0);  // the next effect's copies are its own
  s.sound->PlaySoundFXLoop(7);  // no such effect: nothing
}

TEST(RaceSound, OneBackgroundTrackAtATimeAndNoRestart) {
  SoundScene s;
  s.sound->PlaySoundBG(0);
  EXPECT_TRUE(s.BgPlaying(0));
  s.sound->PlaySoundBG(1);
  EXPECT_FALSE(s.BgPlaying(0));
  EXPECT_TRUE(s.BgPlaying(1));
  s.sound->SoundBGALLStop();
  EXPECT_FALSE(s.BgPlaying(1));
  s.sound->SoundMusic = false;
  s.sound->PlaySoundBG(0);
  EXPECT_FALSE(s.BgPlaying(0));
}

TEST(RaceSound, SingleEffectsStopEachOtherAndFewerThanTheRangesStillPlay) {
  SoundScene s;
  s.sound->PlaySoundFX(0);
  s.sound->PlaySoundFX(1);
  EXPECT_FALSE(s.sound->SourceSFX[0]->isPlaying());
  EXPECT_TRUE(s.sound->SourceSFX[1]->isPlaying());
  // Three single effects where the random ranges name up to eighteen: never past the list.
  for (int i = 0; i < 20; ++i) {
    s.sound->PlaySoundRight();
    s.sound->PlaySoundWrong();
    s.sound->PlaySoundTiep();
  }
  s.sound->SoundSfx = false;
  s.sound->SoundSFXALLStop();
  s.sound->PlaySoundFX(2);
  EXPECT_FALSE(s.sound->SourceSFX[2]->isPlaying());
}

TEST(RaceSound, ADelayedEffectWaits) {
  SoundScene s;
  s.sound->PlaySoundFXDelayTime(2);
  s.world.StepSeconds(0.25);
  EXPECT_FALSE(s.sound->SourceSFX[2]->isPlaying());
  s.world.StepSeconds(0.3);
  EXPECT_TRUE(s.sound->SourceSFX[2]->isPlaying());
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
  EXPECT_EQ(lines, (std::vector<std::string>{"Analytic Game Win Map 1", "Analytic Game Lose Map 5", "Analytic CompletedLevel3",
                                             "Analytic attribution level 3 event rs03ac", "Analytic CompletedLevel40",
                                             "Analytic WorldRecordButtonClicked"}));
}

}  // namespace
}  // namespace race
