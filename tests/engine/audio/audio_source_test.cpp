/*
 * Plays sounds through an audio source in a world stepped frame by frame, and checks its play
 * state, its position and the voices it gives out. A test makes a source, starts it, steps the
 * world, then reads the source itself, the audio system's voice list or what the null backend last
 * received. The tests share a clip one second long, and with 64 frames to the second the frame on
 * which it ends is a whole number.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/log/log.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  // The clip is set after the component is added, so the enabling finds no clip to play and a test
  // decides when sound starts.
  AudioSource& MakeSource(std::shared_ptr<AudioClip> clip = nullptr) {
    auto& s = tw.Create("Speaker").AddComponent<AudioSource>();
    s.SetClip(std::move(clip));
    return s;
  }
  // 1/64 s frames, so clip ends fall on frame boundaries.
  testing::TestWorld tw;
  std::shared_ptr<AudioClip> second = AudioClip::Tone("beep", 440, 1.0f, 0.5f, Waveform::Sine, 8000);
};

// framesToEnd is 64 divided by the pitch, for the one-second clip.
struct PitchCase {
  float pitch;
  int framesToEnd;
};

class PitchTiming : public AudioSourceTest, public ::testing::WithParamInterface<PitchCase> {};

// Position moves by pitch / 64 a frame: at pitch 2, 31 frames give 0.96875, and the 32nd reaches
// 1, which stops the source and puts its time back to 0.
TEST_P(PitchTiming, ClipEndsWhenItWouldHaveEndedAtItsPitch) {
  const PitchCase& c = GetParam();
  AudioSource& s = MakeSource(second);
  s.SetPitch(c.pitch);
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  tw.Step(c.framesToEnd - 1);
  EXPECT_TRUE(s.isPlaying()) << "one frame before the end";
  EXPECT_NEAR(s.time(), (c.framesToEnd - 1) / 64.0f * c.pitch, 1e-5f);
  tw.Step();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pitches, PitchTiming,
                         ::testing::Values(PitchCase{1, 64}, PitchCase{2, 32}, PitchCase{0.5f, 128}),
                         [](const auto& info) {
                           // Test names can't hold a dot, so 0.5 becomes Pitch5 and 2 becomes
                           // Pitch20.
                           return "Pitch" + std::to_string(static_cast<int>(info.param.pitch * 10));
                         });

TEST_F(AudioSourceTest, SourcesFollowRealTimeNotTheTimeScale) {
  AudioSource& s = MakeSource(second);
  Time::SetTimeScale(0);
  s.Play();
  tw.Step(64);
  EXPECT_FALSE(s.isPlaying()) << "a paused game still hears its sounds end";
}

TEST_F(AudioSourceTest, PauseAndListenerPauseHoldThePosition) {
  AudioSource& s = MakeSource(second);
  s.Play();
  tw.Step(16);
  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  tw.Step(100);
  // 16 frames / 64 = 0.25 s; the 100 frames spent paused add nothing.
  EXPECT_FLOAT_EQ(s.time(), 0.25f);
  s.UnPause();
  EXPECT_TRUE(s.isPlaying());

  AudioListener::SetPause(true);
  tw.Step(100);
  EXPECT_TRUE(s.isPlaying()) << "a listener pause holds sources without stopping them";
  EXPECT_FLOAT_EQ(s.time(), 0.25f);
  AudioListener::SetPause(false);
  // 16 frames were heard before the pauses, so 47 more make 63, one short of the end.
  tw.Step(47);
  EXPECT_TRUE(s.isPlaying());
  tw.Step();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, LoopingWrapsAndPlayRestarts) {
  AudioSource& s = MakeSource(second);
  s.SetLoop(true);
  s.Play();
  // 80 frames are 1.25 s, which wraps to 0.25 s into the second pass.
  tw.Step(80);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FLOAT_EQ(s.time(), 0.25f);
  // Play on a source already playing starts over, so the clip needs its full 64 frames again.
  s.Play();
  EXPECT_EQ(s.time(), 0);
  s.SetLoop(false);
  tw.Step(64);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, DelayedPlayWaitsThenRunsItsFullLength) {
  AudioSource& s = MakeSource(second);
  // The delay is 32 frames, so the end falls on frame 96.
  s.PlayDelayed(0.5f);
  EXPECT_TRUE(s.isPlaying()) << "a waiting clip counts as playing";
  tw.Step(16);
  EXPECT_EQ(s.time(), 0);
  EXPECT_TRUE(AudioSystem::Current().Voices().empty()) << "the backend hears nothing before the delay ends";
  tw.Step(16 + 63);  // 0.5 s of delay and all but the last frame of the clip
  EXPECT_TRUE(s.isPlaying());
  tw.Step();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEachEndsOnItsOwn) {
  AudioSource& s = MakeSource();
  s.PlayOneShot(second, 0.5f);
  tw.Step(32);
  // The one-shots start at frames 0 and 32 and so end at frames 64 and 96. There is no main clip
  // here, so isPlaying answers for them alone.
  s.PlayOneShot(second);
  EXPECT_EQ(s.oneShotCount(), 2);
  tw.Step(32);
  EXPECT_EQ(s.oneShotCount(), 1) << "the first ended after its second";
  EXPECT_TRUE(s.isPlaying());
  tw.Step(31);
  EXPECT_TRUE(s.isPlaying());
  tw.Step();
  EXPECT_EQ(s.oneShotCount(), 0);
  EXPECT_FALSE(s.isPlaying());

  // One-shots leave the main clip alone, and Stop ends both.
  s.SetClip(second);
  s.SetLoop(true);
  s.Play();
  s.PlayOneShot(second);
  s.PlayOneShot(second);
  tw.Step();
  // The main clip's voice comes first, and the source's loop setting doesn't pass to its
  // one-shots.
  const auto voices = AudioSystem::Current().Voices();
  ASSERT_EQ(voices.size(), 3u);
  EXPECT_FALSE(voices[0].oneShot);
  EXPECT_TRUE(voices[0].loop);
  EXPECT_TRUE(voices[1].oneShot);
  EXPECT_FALSE(voices[1].loop);
  EXPECT_NE(voices[1].voiceId, voices[2].voiceId);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.oneShotCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabledAndDisablingStops) {
  GameObject& go = tw.Create("Music");
  // Kept inactive until the clip is set, so that activation has something to play.
  go.SetActive(false);
  auto& s = go.AddComponent<AudioSource>();
  s.SetClip(second);
  EXPECT_FALSE(s.isPlaying());
  go.SetActive(true);
  EXPECT_TRUE(s.isPlaying());
  s.SetEnabled(false);
  EXPECT_FALSE(s.isPlaying());
  s.SetPlayOnAwake(false);
  s.SetEnabled(true);
  EXPECT_FALSE(s.isPlaying());

  s.SetEnabled(false);
  // Play and PlayOneShot on a disabled source start nothing and log one warning each.
  ScopedLogCapture log;
  s.Play();
  s.PlayOneShot(second);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(AudioSourceTest, BackendMirrorsEachFramesVoices) {
  AudioSource& s = MakeSource(second);
  s.SetVolume(0.8f);
  s.Play();
  tw.Step();
  // A cast to a reference throws if the backend is of another type, which fails the test.
  auto& backend = dynamic_cast<NullAudioBackend&>(AudioSystem::Current().backend());
  ASSERT_EQ(backend.lastVoices().size(), 1u);
  const AudioVoiceState v = backend.lastVoices()[0];
  EXPECT_EQ(v.clip, second);
  EXPECT_FLOAT_EQ(v.gain, 0.8f);
  EXPECT_FLOAT_EQ(v.time, 1 / 64.0f);
  EXPECT_EQ(v.source, &s);

  s.SetTime(0.5f);  // a seek is a new voice to the backend
  // A muted source keeps its voice, at gain 0, so the list still has one entry.
  s.SetMute(true);
  tw.Step();
  ASSERT_EQ(backend.lastVoices().size(), 1u);
  EXPECT_NE(backend.lastVoices()[0].voiceId, v.voiceId);
  EXPECT_EQ(backend.lastVoices()[0].gain, 0);
  Destroy(&s.gameObject());
  tw.Step();
  EXPECT_TRUE(backend.lastVoices().empty());
}

TEST_F(AudioSourceTest, PlayClipAtPointCleansUpAfterTheClip) {
  AudioSource::PlayClipAtPoint(second, {1, 2, 3});
  tw.Step();
  ASSERT_EQ(AudioSystem::Current().Voices().size(), 1u);
  // Runs about six frames past the clip's end, by which time the helper object must be gone too.
  tw.StepSeconds(1.1);
  EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
  EXPECT_TRUE(AudioSystem::Current().Voices().empty());
}

}  // namespace
}  // namespace engine
