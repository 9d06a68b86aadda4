#include "core/audio/sound_bank.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/object/game_object.h"
#include "engine/testing/test_world.h"

namespace {

// The two ways the games name the bank.
class CuttingBank final : public core::NamedSoundBank<CuttingBank> {
 public:
  CuttingBank() : NamedSoundBank(core::SingleEffects::CutEachOther) {}
};
class SharingBank final : public core::NamedSoundBank<SharingBank> {
 public:
  SharingBank() : NamedSoundBank(core::SingleEffects::LeaveOthersPlaying) {}
};

template <class Bank>
struct BankScene {
  engine::testing::TestWorld world;
  Bank* bank = nullptr;

  BankScene() {
    engine::GameObject& host = world.Create("Sound");
    auto source = [&](const std::string& name, bool loop) {
      engine::GameObject& go = engine::GameObject::Create(name, host.transform());
      engine::AudioSource& s = go.AddComponent<engine::AudioSource>();
      s.SetClip(engine::AudioClip::Tone(name, 440, 5.0f));
      s.SetLoop(loop);
      s.SetVolume(0.3f);
      s.SetPlayOnAwake(false);
      return engine::Ref<engine::GameObject>(&go);
    };
    Bank& b = host.template AddComponent<Bank>();
    b.SoundFXMulty = {source("Hit", false), source("Pickup", false)};
    b.SoundBG = {source("Track", true), source("Other", true)};
    b.SoundFXSingle = {source("One", false), source("Two", false)};
    world.Step();
    bank = &b;
  }
  int Overlapping(int effect) const {
    int n = 0;
    for (int copy = 0; copy < 3; ++copy) n += bank->SourceFXLoop[static_cast<size_t>(effect * 3 + copy)]->isPlaying();
    return n;
  }
  bool Single(int i) const { return bank->SourceSFX[static_cast<size_t>(i)]->isPlaying(); }
};

template <class Bank>
class SoundBankTest : public ::testing::Test {};
using Banks = ::testing::Types<CuttingBank, SharingBank>;
TYPED_TEST_SUITE(SoundBankTest, Banks);

TYPED_TEST(SoundBankTest, EachNameHasItsOwnInstanceAndTheSameTables) {
  BankScene<TypeParam> scene;
  EXPECT_EQ(TypeParam::Instance(), scene.bank);
  ASSERT_EQ(scene.bank->SourceFXLoop.size(), 6u);
  ASSERT_EQ(scene.bank->SoundFXLoop.size(), 6u);
  EXPECT_EQ(scene.bank->SoundFXLoop[4]->name(), "Pickup_1");
  EXPECT_FLOAT_EQ(scene.bank->SourceFXLoop[4]->volume(), 0.3f);
  ASSERT_EQ(scene.bank->SourceSFX.size(), 2u);
  engine::Destroy(&scene.bank->gameObject());
  scene.world.Step();
  EXPECT_EQ(TypeParam::Instance(), nullptr);
}

TYPED_TEST(SoundBankTest, AtMostThreeCopiesOverlapAndSwitchesSilence) {
  BankScene<TypeParam> scene;
  for (int i = 0; i < 4; ++i) scene.bank->PlaySoundFXLoop(0);
  EXPECT_EQ(scene.Overlapping(0), 3);
  EXPECT_EQ(scene.Overlapping(1), 0);
  scene.bank->PlaySoundFXLoop(7);
  scene.bank->PlaySoundFX(-1);
  scene.bank->SoundSfx = false;
  scene.bank->PlaySoundFXLoop(1);
  scene.bank->PlaySoundFX(0);
  EXPECT_EQ(scene.Overlapping(1), 0);
  EXPECT_FALSE(scene.Single(0));
  scene.bank->SoundMusic = false;
  scene.bank->PlaySoundBG(0);
  EXPECT_FALSE(scene.bank->SoundBG[0]->template GetComponent<engine::AudioSource>()->isPlaying());
}

TYPED_TEST(SoundBankTest, OneTrackAtATime) {
  BankScene<TypeParam> scene;
  auto playing = [&](int i) { return scene.bank->SoundBG[static_cast<size_t>(i)]->template GetComponent<engine::AudioSource>()->isPlaying(); };
  scene.bank->PlaySoundBG(0);
  scene.bank->PlaySoundBG(1);
  EXPECT_FALSE(playing(0));
  EXPECT_TRUE(playing(1));
  scene.bank->SoundBGALLStop();
  EXPECT_FALSE(playing(1));
}

TEST(SoundBankRules, ASingleEffectCutsTheOthersOnlyUnderTheCuttingRule) {
  BankScene<CuttingBank> cutting;
  cutting.bank->PlaySoundFX(0);
  cutting.bank->PlaySoundFX(1);
  EXPECT_FALSE(cutting.Single(0));
  EXPECT_TRUE(cutting.Single(1));

  BankScene<SharingBank> sharing;
  sharing.bank->PlaySoundFX(0);
  sharing.bank->PlaySoundFX(1);
  EXPECT_TRUE(sharing.Single(0));
  EXPECT_TRUE(sharing.Single(1));
}

TEST(SoundBankRules, ADelayedEffectWaitsAndLeavesTheOthersPlaying) {
  BankScene<CuttingBank> scene;
  scene.bank->PlaySoundFX(0);
  scene.bank->PlaySoundFXDelayTime(1, 0.5f);
  scene.world.StepSeconds(0.3);
  EXPECT_FALSE(scene.Single(1));
  scene.world.StepSeconds(0.3);
  EXPECT_TRUE(scene.Single(1));
  EXPECT_TRUE(scene.Single(0));
}

}  // namespace
