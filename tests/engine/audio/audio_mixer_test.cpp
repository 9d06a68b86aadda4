/*
 * Checks how decibel settings become linear gains and how these multiply from a mixer group up to
 * its master, then into a source's final gain. Exposed parameters are set by name on the mixer and
 * act on the one group they were bound to, so a name has to be exposed before it can be set, read
 * or cleared.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

TEST(AudioMixerTest, DecibelsToGain) {
  const struct {
    float db, gain;
  } cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {-40, 0.01f}, {20, 10}, {-80, 0}, {-200, 0}, {40, 10}};
  for (const auto& c : cases) EXPECT_NEAR(DecibelsToGain(c.db), c.gain, 1e-4f) << c.db << " dB";
}

TEST(AudioMixerTest, ExposedParametersDriveGroupGains) {
  auto mixer = AudioMixer::Create("Main");
  auto sfx = mixer->AddGroup("SFX");
  auto ui = mixer->AddGroup("UI", sfx);
  EXPECT_EQ(ui->path(), "Master/SFX/UI");
  EXPECT_EQ(ui->audioMixer(), mixer);
  ASSERT_TRUE(mixer->ExposeVolume("SoundVolume", sfx));
  EXPECT_FALSE(mixer->ExposeVolume("SoundVolume", ui)) << "one parameter, one group";

  // Starts at 1 so that the 0 read back must come from GetFloat.
  float db = 1;
  EXPECT_TRUE(mixer->GetFloat("SoundVolume", db));
  EXPECT_EQ(db, 0);
  EXPECT_TRUE(mixer->SetFloat("SoundVolume", -80));
  EXPECT_EQ(ui->gain(), 0) << "-80 dB silences the group and everything under it";
  EXPECT_TRUE(mixer->SetFloat("SoundVolume", -6.0206f));
  ui->SetVolumeDb(-6.0206f);
  mixer->master()->SetVolumeDb(-20);
  // 0.5 for SFX, 0.5 for UI and 0.1 for the master.
  EXPECT_NEAR(ui->gain(), 0.25f * 0.1f, 1e-5f);
  EXPECT_TRUE(mixer->ClearFloat("SoundVolume"));
  EXPECT_TRUE(mixer->GetFloat("SoundVolume", db));
  EXPECT_EQ(db, 0);

  EXPECT_FALSE(mixer->SetFloat("MusicVolume", 0));
  EXPECT_FALSE(mixer->GetFloat("MusicVolume", db));
  EXPECT_FALSE(mixer->ClearFloat("MusicVolume"));
  // The search matches paths, so UI counts too through "Master/SFX/UI".
  EXPECT_EQ(mixer->FindMatchingGroups("SFX").size(), 2u);
}

TEST(AudioMixerTest, SourceGainIsVolumeTimesGroupsTimesListener) {
  testing::TestWorld tw;
  auto mixer = AudioMixer::Create();
  auto music = mixer->AddGroup("Music");
  mixer->ExposeVolume("MusicVolume", music);
  auto& s = tw.Create("Music").AddComponent<AudioSource>();
  s.SetVolume(0.5f);
  s.SetOutputAudioMixerGroup(music);
  EXPECT_FLOAT_EQ(s.EffectiveGain(), 0.5f);
  mixer->SetFloat("MusicVolume", -20);
  EXPECT_NEAR(s.EffectiveGain(), 0.05f, 1e-6f);
  AudioListener::SetVolume(0.5f);
  EXPECT_NEAR(s.EffectiveGain(), 0.025f, 1e-6f);
  s.SetMute(true);
  EXPECT_EQ(s.EffectiveGain(), 0);
  // The group is silenced before the mute is lifted, so the last zero comes from the group and not
  // from the mute.
  mixer->SetFloat("MusicVolume", -80);
  s.SetMute(false);
  EXPECT_EQ(s.EffectiveGain(), 0);
}

}  // namespace
}  // namespace engine
