/*
 * Runs the same checks over two banks that differ only in whether a new single effect cuts the
 * others, then tests that difference and delayed effects on their own. Each test builds a
 * SoundBankScene, whose constructor steps one frame so that the bank's copies exist before they
 * are used. Playback is then read back through the scene's Overlapping, Single and Track.
 */
#include "core/audio/sound_bank.h"

#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "tests/core/audio/sound_bank_scene.h"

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
using BankScene = core::testing::SoundBankScene<Bank>;

template <class Bank>
class SoundBankTest : public ::testing::Test {};
using Banks = ::testing::Types<CuttingBank, SharingBank>;
TYPED_TEST_SUITE(SoundBankTest, Banks);

TYPED_TEST(SoundBankTest, EachNameHasItsOwnInstanceAndTheSameTables) {
  BankScene<TypeParam> scene;
  EXPECT_EQ(TypeParam::Instance(), scene.bank);
  ASSERT_EQ(scene.bank->SourceFXLoop.size(), 6u);
  ASSERT_EQ(scene.bank->SoundFXLoop.size(), 6u);
  // Copies are stored effect by effect, three to each, so index 4 = 1 x 3 + 1 is the second copy
  // of the second effect.
  EXPECT_EQ(scene.bank->SoundFXLoop[4]->name(), "Pickup_1");
  EXPECT_FLOAT_EQ(scene.bank->SourceFXLoop[4]->volume(), 0.3f);
  ASSERT_EQ(scene.bank->SourceSFX.size(), 2u);
  engine::Destroy(&scene.bank->gameObject());
  scene.world.Step();
  EXPECT_EQ(TypeParam::Instance(), nullptr);
}

TYPED_TEST(SoundBankTest, AtMostThreeCopiesOverlapAndSwitchesSilence) {
  BankScene<TypeParam> scene;
  // No frame runs between the plays, so the fourth finds all three copies busy and must not add
  // another.
  for (int i = 0; i < 4; ++i) scene.bank->PlaySoundFXLoop(0);
  EXPECT_EQ(scene.Overlapping(0), 3);
  EXPECT_EQ(scene.Overlapping(1), 0);
  // Each table has two effects, so 7 and -1 name nothing, and the calls must return without
  // touching the tables.
  scene.bank->PlaySoundFXLoop(7);
  scene.bank->PlaySoundFX(-1);
  // The switch is read when an effect is requested: copies of effect 1 stay silent although the
  // bank could play them.
  scene.bank->SoundSfx = false;
  scene.bank->PlaySoundFXLoop(1);
  scene.bank->PlaySoundFX(0);
  EXPECT_EQ(scene.Overlapping(1), 0);
  EXPECT_FALSE(scene.Single(0));
  scene.bank->SoundMusic = false;
  scene.bank->PlaySoundBG(0);
  EXPECT_FALSE(scene.Track(0));
}

TYPED_TEST(SoundBankTest, OneTrackAtATime) {
  BankScene<TypeParam> scene;
  scene.bank->PlaySoundBG(0);
  scene.bank->PlaySoundBG(1);
  EXPECT_FALSE(scene.Track(0));
  EXPECT_TRUE(scene.Track(1));
  scene.bank->SoundBGALLStop();
  EXPECT_FALSE(scene.Track(1));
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

// The checks fall at about 0.3 s and 0.6 s, on either side of the 0.5 s delay. The cutting bank is
// used on purpose: a direct PlaySoundFX(1) would stop effect 0, while the delayed one leaves it
// playing.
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
