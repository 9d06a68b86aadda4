/*
 * Plays clips through AudioPlayer and AudioPlayerHelper and checks where the sounds are placed,
 * when a request is refused and how long the sound objects live. The fixture builds a world with
 * one camera tagged MainCamera and steps it once before each test. Returned sources turn false
 * when their object is destroyed, so tests advance the world and then test the handle to observe
 * lifetimes.
 */
#include "core/audio/audio_player.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/testing/test_world.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"

namespace {

using engine::AudioClip;

class AudioPlayerTest : public ::testing::Test {
 protected:
  AudioPlayerTest() {
    camera = &MakeCamera("Main Camera");
    tw.Step();
  }
  engine::GameObject& MakeCamera(const char* name) {
    auto& go = tw.Create(name);
    go.SetTag("MainCamera");
    go.AddComponent<engine::Camera>();
    return go;
  }
  int AudioObjects() {
    int count = 0;
    // Searching backwards from position 0 can match only at the start of the name, which makes
    // this a prefix test.
    for (auto* source : engine::FindObjectsOfType<engine::AudioSource>())
      if (source->gameObject().name().rfind("Audio: ", 0) == 0) ++count;
    return count;
  }

  engine::testing::TestWorld tw;
  engine::GameObject* camera = nullptr;
  std::shared_ptr<AudioClip> tap = AudioClip::Tone("tap", 660, 0.5f);
  std::shared_ptr<AudioClip> pop = AudioClip::Tone("pop", 880, 0.5f);
};

// Only a repeat of the clip played last in the same frame is refused. Four objects remain: tap,
// pop and tap from the first frame, then tap from the next. The refused call creates none, and the
// 0.5 s clips have not run out.
TEST_F(AudioPlayerTest, SameClipPlaysOnceAFrame) {
  auto first = AudioPlayerHelper::Play(tap);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->gameObject().name(), "Audio: tap");
  EXPECT_EQ(first->transform().parent(), &camera->transform());
  EXPECT_TRUE(first->isPlaying());
  EXPECT_FALSE(AudioPlayerHelper::Play(tap));
  EXPECT_TRUE(AudioPlayerHelper::Play(pop));
  EXPECT_TRUE(AudioPlayerHelper::Play(tap));  // A, B, A plays A twice
  tw.Step();
  EXPECT_TRUE(AudioPlayerHelper::Play(tap));
  EXPECT_EQ(AudioObjects(), 4);
}

// At half speed, 2.1 real seconds are only 1.05 game seconds. An object timed by game time would
// still exist at the last check, so its disappearance shows that real time is used.
TEST_F(AudioPlayerTest, ObjectsLiveForTheClipInRealTime) {
  auto clip = AudioClip::Tone("long", 440, 2.0f);
  engine::Time::SetTimeScale(0.5f);
  auto source = AudioPlayerHelper::Play(clip);
  tw.StepSeconds(1.9);
  EXPECT_TRUE(source);
  tw.StepSeconds(0.2);
  EXPECT_FALSE(source);
}

TEST_F(AudioPlayerTest, PausedGameStillHearsOneShotsToTheirEnd) {
  engine::Time::SetTimeScale(0);
  auto source = AudioPlayerHelper::Play(tap);
  tw.Step();
  ASSERT_TRUE(source);
  EXPECT_TRUE(source->isPlaying());
  tw.StepSeconds(0.55);
  EXPECT_FALSE(source);
}

TEST_F(AudioPlayerTest, LoopsAndPointPlays) {
  auto* player = AudioPlayer::GetOrCreateInstance();
  auto loop = player->PlayLoop(tap);
  ASSERT_TRUE(loop);
  EXPECT_TRUE(loop->loop());
  // Four times the length of the 0.5 s clip, so a loop given a one-shot's lifetime would be gone.
  tw.StepSeconds(2);
  EXPECT_TRUE(loop);

  auto group = engine::AudioMixer::Create()->AddGroup("Sfx");
  player->soundMixerGroup = group;
  auto a = player->Play(pop, engine::Vector3(1, 2, 3));
  // The same clip in the same frame plays again here, unlike plays without a position.
  auto b = player->Play(pop, engine::Vector3(1, 2, 3));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->transform().parent(), nullptr);
  // Sounds played at a point bypass the mixer group even though one is set on the player, and they
  // have no parent.
  EXPECT_EQ(a->outputAudioMixerGroup(), nullptr);
  EXPECT_EQ(a->transform().position(), engine::Vector3(1, 2, 3));

  engine::ScopedLogCapture log;
  EXPECT_FALSE(player->Play(nullptr));
  EXPECT_TRUE(log.ContainsError("Error! AudioClip = null"));
}

TEST_F(AudioPlayerTest, FollowsTheMainCameraAcrossScenesAndReportsItsLoss) {
  auto* player = AudioPlayer::GetOrCreateInstance();
  tw.AddScene("Next", [this] { MakeCamera("Next Camera"); });
  tw.LoadScene("Next");
  ASSERT_TRUE(player->mainCamera());
  EXPECT_EQ(player->mainCamera()->gameObject().name(), "Next Camera");
  // The player outlives the scene load and finds the new scene's camera by itself.
  EXPECT_EQ(AudioPlayer::GetOrCreateInstance(), player);

  engine::Destroy(&player->mainCamera()->gameObject());
  // Destroy takes effect during the step; the error is expected only once the camera is gone.
  tw.Step();
  engine::ScopedLogCapture log;
  EXPECT_FALSE(player->Play(tap));
  EXPECT_TRUE(log.ContainsError("Main Camera destroyed !!! Cannot play sound !!!"));
}

TEST_F(AudioPlayerTest, ButtonClickPlaysTheButtonSound) {
  auto& holder = tw.Create("Sounds");
  holder.AddComponent<USoundManager>().buttonSound = tap;
  auto& buttonObject = tw.Create("Button");
  auto& button = buttonObject.AddComponent<engine::Button>();
  buttonObject.AddComponent<USoundOnClick>();
  button.onClick.Invoke();
  EXPECT_EQ(AudioObjects(), 1);

  engine::ScopedLogCapture log;
  tw.Create("Plain").AddComponent<USoundOnClick>();
  // The missing Button is reported as the component is added, without a frame in between, so
  // Button has to be on the object before USoundOnClick.
  EXPECT_TRUE(log.ContainsError("Missing Button script on Plain"));
}

}  // namespace
