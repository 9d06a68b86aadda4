/*
 * Follows a sound from its description to the source that plays it. A SoundSequence picks an entry
 * and yields a PlaySoundCommand; AudioManager passes the command to an AudioSourceController,
 * found by name or taken from its defaults, and the AudioSource on the same object plays it. The
 * sequence and layer tests need no world. The manager tests use a fixture with a default
 * controller on "Main" and a separate one on "Music", and mostly judge the result by the one-shot
 * count of Main's source.
 */
#include "core/audio/audio_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "core/audio/animation_event_play_sound.h"
#include "core/audio/audio_source_controller.h"
#include "core/audio/sound_data.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/log/log.h"
#include "engine/testing/test_world.h"

namespace {

using engine::AudioClip;
using UniAudio::AudioManager;
using UniAudio::AudioSourceController;
using UniAudio::ESoundSequenceType;
using UniAudio::PlaySoundCommand;
using UniAudio::SoundLayer;
using UniAudio::SoundSequence;
using UniAudio::SoundSequenceAsset;

std::shared_ptr<AudioClip> Clip(const char* name, float seconds = 0.25f) {
  return AudioClip::Tone(name, 440, seconds);
}

// A null clip is allowed and gives an entry with nothing to play, which the fallback test uses.
SoundSequence SequenceOf(const std::vector<std::shared_ptr<AudioClip>>& clips, ESoundSequenceType type) {
  SoundSequence s;
  s.sequenceType = type;
  // A new SoundSequence already holds an entry, which would otherwise come before the given clips.
  s.sounds.clear();
  for (const auto& c : clips) {
    SoundSequence::SoundProperty entry;
    entry.sound.audioClip = c;
    s.sounds.push_back(entry);
  }
  return s;
}

// The position moves on before it is read, so three entries are taken at indices 1, 2, 0, 1. With
// a single entry it wraps back to that entry each time.
TEST(SoundSequenceTest, SequentialStartsWithTheSecondEntryAndWraps) {
  const auto a = Clip("a"), b = Clip("b"), c = Clip("c");
  SoundSequence s = SequenceOf({a, b, c}, ESoundSequenceType::Sequential);
  std::vector<std::shared_ptr<AudioClip>> played;
  for (int i = 0; i < 4; ++i) played.push_back(s.NextPlaySoundCommand().audioClip);
  EXPECT_EQ(played, (std::vector<std::shared_ptr<AudioClip>>{b, c, a, b}));

  SoundSequence single = SequenceOf({a}, ESoundSequenceType::Sequential);
  EXPECT_EQ(single.NextPlaySoundCommand().audioClip, a);
  EXPECT_EQ(single.NextPlaySoundCommand().audioClip, a);
}

TEST(SoundSequenceTest, ShufflePlaysEachEntryOncePerCycle) {
  std::vector<std::shared_ptr<AudioClip>> clips{Clip("0"), Clip("1"), Clip("2"), Clip("3")};
  SoundSequence s = SequenceOf(clips, ESoundSequenceType::Shuffle);
  for (int cycle = 0; cycle < 5; ++cycle) {
    // Four distinct pointers from four calls mean no repeat within the cycle. The order is not
    // checked, nor is a repeat across two cycles.
    std::set<AudioClip*> seen;
    for (int i = 0; i < 4; ++i) seen.insert(s.NextPlaySoundCommand().audioClip.get());
    EXPECT_EQ(seen.size(), 4u) << "cycle " << cycle;
  }
}

TEST(SoundSequenceTest, EmptySequencesAndLoopingFallbacksPlayNothing) {
  engine::ScopedLogCapture log;
  for (auto type : {ESoundSequenceType::Sequential, ESoundSequenceType::Shuffle, ESoundSequenceType::Random}) {
    SoundSequence empty = SequenceOf({}, type);
    EXPECT_EQ(empty.NextPlaySoundCommand().audioClip, nullptr);
  }
  EXPECT_TRUE(log.ContainsWarning("SoundSequence: no sound to play"));

  // An entry without a clip that falls back to its own asset.
  auto asset = std::make_shared<SoundSequenceAsset>("Loop");
  // The entry has no clip and points back to its own asset, so following fallbacks would never
  // end. The lookup has to notice this, log it and return a command without a clip.
  asset->soundSequence.sounds[0].sound.fallbackSoundAsset = asset;
  EXPECT_EQ(asset->soundSequence.NextPlaySoundCommand().audioClip, nullptr);
  EXPECT_TRUE(log.ContainsError("the fallback sounds loop back"));
  asset->soundSequence.sounds[0].sound.fallbackSoundAsset.reset();  // break the ownership cycle

  // A fallback that ends in a clip takes over the command, master volume included.
  auto target = std::make_shared<SoundSequenceAsset>("Target");
  const auto clip = Clip("fallback");
  target->soundSequence = SequenceOf({clip}, ESoundSequenceType::Sequential);
  SoundSequence outer = SequenceOf({nullptr}, ESoundSequenceType::Sequential);
  outer.sounds[0].sound.fallbackSoundAsset = target;
  outer.masterVolume = 0.5f;
  const PlaySoundCommand& cmd = outer.NextPlaySoundCommand();
  EXPECT_EQ(cmd.audioClip, clip);
  // The 0.5 is set only on outer, yet it shows up in the command whose clip came from target.
  EXPECT_FLOAT_EQ(cmd.volume, 0.5f);
}

TEST(SoundSequenceTest, LayerChainsMultiplyAndLoopsAreCut) {
  auto parent = std::make_shared<SoundLayer>("parent", 0.5f);
  auto layer = std::make_shared<SoundLayer>("layer", 0.5f, parent);
  PlaySoundCommand cmd;
  cmd.volume = 0.8f;
  cmd.soundlayer = layer;
  // 0.8 x 0.5 x 0.5 = 0.2: the command's own volume times that of each layer up the chain.
  EXPECT_FLOAT_EQ(cmd.Volume(), 0.2f);

  engine::ScopedLogCapture log;
  parent->SetParent(layer);
  // The chain now runs from layer to parent and back to layer. Each is counted once, 0.5 x 0.5,
  // and the walk stops with an error.
  EXPECT_FLOAT_EQ(layer->Volume(), 0.25f);
  EXPECT_TRUE(log.ContainsError("its parent chain loops back"));
  // Undoes the loop so that the layers no longer refer to each other when the test lets go of
  // them.
  parent->SetParent(nullptr);
}

class AudioManagerTest : public ::testing::Test {
 protected:
  // The order matters: the manager reads the stored mute as it is added, so the preference is
  // written first, and the default list can be filled only once the main controller exists. Each
  // controller is added after the source on its object.
  void Build(int storedMute) {
    tw.prefs().SetInt("Mute", storedMute);
    auto& managerObject = tw.Create("Audio");
    manager = &managerObject.AddComponent<AudioManager>();
    auto& mainObject = tw.Create("Main");
    mainSource = &mainObject.AddComponent<engine::AudioSource>();
    mainController = &mainObject.AddComponent<AudioSourceController>();
    auto& musicObject = tw.Create("Music");
    musicSource = &musicObject.AddComponent<engine::AudioSource>();
    musicController = &musicObject.AddComponent<AudioSourceController>();
    manager->defaultSoundAudioSources = {mainController};
  }

  engine::testing::TestWorld tw;
  AudioManager* manager = nullptr;
  engine::AudioSource* mainSource = nullptr;
  engine::AudioSource* musicSource = nullptr;
  AudioSourceController* mainController = nullptr;
  AudioSourceController* musicController = nullptr;
};

TEST_F(AudioManagerTest, StoredMuteIsReadAndRewrittenAsOneOrZero) {
  Build(5);
  EXPECT_TRUE(manager->Mute());
  // The stored 5 counts as muted and is written back as 1 without any call to SetMute.
  EXPECT_EQ(tw.prefs().GetInt("Mute"), 1);
  manager->SetMute(false);
  EXPECT_EQ(tw.prefs().GetInt("Mute"), 0);
  // Reads false even though this launch began muted.
  EXPECT_FALSE(manager->LastLaunchMute());
}

TEST_F(AudioManagerTest, OneShotsAreSilencedByTheMuteButSetAndPlayIsMutedFrameByFrame) {
  Build(1);
  manager->PlaySound(Clip("shot"), 1.0f);
  // A one-shot requested while muted is dropped, not played silently, so it does not turn up after
  // unmuting.
  EXPECT_EQ(mainSource->oneShotCount(), 0);

  PlaySoundCommand music;
  music.audioClip = Clip("theme", 2);
  music.setAndPlay = true;
  music.loop = true;
  music.pitch = 1.5f;
  music.audioSourceName = "Music";
  musicController->notAnimatable.basePitch = 0.5f;
  // A set-and-play command starts even while muted. The mute is applied to its source frame by
  // frame, so a looping theme becomes audible when the mute is lifted, without being started
  // again.
  manager->PlaySound(music, 0.5f);
  EXPECT_TRUE(musicSource->isPlaying());
  EXPECT_TRUE(musicSource->loop());
  tw.Step();
  EXPECT_TRUE(musicSource->mute());
  EXPECT_FLOAT_EQ(musicSource->volume(), 0.5f);
  // The command's pitch times the controller's base pitch: 1.5 x 0.5 = 0.75.
  EXPECT_FLOAT_EQ(musicSource->pitch(), 0.75f);

  manager->SetMute(false);
  tw.Step();
  EXPECT_FALSE(musicSource->mute());
  manager->PlaySound(Clip("shot"), 1.0f);
  EXPECT_EQ(mainSource->oneShotCount(), 1);
}

TEST_F(AudioManagerTest, LookupFailuresAreReportedAndUnknownSourcesFallBackToTheMainOne) {
  Build(0);
  engine::ScopedLogCapture log;
  manager->PlaySound(std::string_view("nothing"));
  EXPECT_TRUE(log.ContainsWarning("Sound not found : nothing"));
  // The typed null pointer selects the overload for sound assets.
  manager->PlaySound(std::shared_ptr<UniAudio::SoundAsset>());
  EXPECT_TRUE(log.ContainsWarning("SoundAsset null"));

  PlaySoundCommand cmd;
  cmd.audioClip = Clip("beep");
  cmd.audioSourceName = "Nowhere";
  manager->PlaySound(cmd, 1);
  EXPECT_TRUE(log.ContainsWarning("Audio source controller : Nowhere not found."));
  // The unknown name only causes a warning; the sound still plays, on the default controller.
  EXPECT_EQ(mainSource->oneShotCount(), 1);

  // Disables the only default controller. The one on "Music" is still enabled but is not in the
  // default list, so it is not used instead.
  mainController->SetEnabled(false);
  manager->PlaySound(Clip("beep"), 1.0f);
  EXPECT_TRUE(log.ContainsWarning("No Audio Source Controller Available!"));
}

TEST_F(AudioManagerTest, SoundsByNameAndADuplicateManager) {
  auto asset = std::make_shared<SoundSequenceAsset>("Click");
  asset->soundSequence = SequenceOf({Clip("click")}, ESoundSequenceType::Sequential);
  auto& managerObject = tw.Create("Audio");
  {
    // The asset list is assigned within the same scope as the component is created, so that it is
    // in place when the manager starts up. Build adds the manager without such a scope, so this
    // test sets up its own objects.
    engine::World::ConstructionScope scope(tw.world());
    manager = &managerObject.AddComponent<AudioManager>();
    manager->soundAssetsCallableByName = {asset};
  }
  auto& mainObject = tw.Create("Main");
  mainSource = &mainObject.AddComponent<engine::AudioSource>();
  mainController = &mainObject.AddComponent<AudioSourceController>();
  manager->defaultSoundAudioSources = {mainController};
  manager->PlaySound(std::string_view("Click"));
  EXPECT_EQ(mainSource->oneShotCount(), 1);

  engine::ScopedLogCapture log;
  engine::Ref<engine::GameObject> second = &tw.Create("Audio 2");
  second->AddComponent<AudioManager>();
  tw.Step();
  EXPECT_TRUE(log.ContainsWarning("A singleton can only be instantiated once!"));
  // The duplicate takes its whole game object with it, not just the component, and the first
  // manager stays the instance.
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(AudioManager::Instance(), manager);
}

TEST_F(AudioManagerTest, AnimationFlagPlaysOncePerRisingEdge) {
  Build(0);
  auto& animated = tw.Create("Animated");
  auto& player = animated.AddComponent<UniAudio::AnimationEvent_PlaySound>();
  auto asset = std::make_shared<SoundSequenceAsset>("Step");
  asset->soundSequence = SequenceOf({Clip("step", 5)}, ESoundSequenceType::Sequential);
  player.sound.soundAsset = asset;
  *player.AnimatableFloat("playSound") = 1;
  // The flag stays at 1 for all three frames, but only the change from 0 to 1 plays the sound.
  tw.Step(3);
  EXPECT_EQ(mainSource->oneShotCount(), 1);
  player.SetPlaySound(false);
  // This frame lets the component see the flag low. Without it the flag would look as if it had
  // stayed high, and there would be no second edge.
  tw.Step();
  player.SetPlaySound(true);
  tw.Step();
  EXPECT_EQ(mainSource->oneShotCount(), 2);
}

}  // namespace
