// The computer runners' delays and chances by hardness, their marker rules and skins.
#include <set>

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/testing/test_world.h"
#include "race/ai_player_new.h"
#include "race/ai_skin_manager.h"
#include "race/race_hooks.h"
#include "race/race_screen_calls.h"

namespace race {
namespace {

// Starts inside out, low above high, so the first value added sets both ends.
struct Range {
  float low = 1e9f, high = -1e9f;
  void Add(float v) {
    low = std::min(low, v);
    high = std::max(high, v);
  }
};

// Returns the extremes of 400 draws. For evenly spread values over a width of 0.15 the typical gap
// to the true end is about 0.15 / 400 = 0.0004, well inside the 0.01 the tests allow.
template <class F>
Range Sample(F f) {
  Range r;
  for (int i = 0; i < 400; ++i) r.Add(f());
  return r;
}

// The fraction of 2000 calls that said yes. Near one half the standard error is about 0.011, so a
// tolerance of 0.04 leaves over three and a half of them.
template <class F>
double Share(F f) {
  int yes = 0;
  for (int i = 0; i < 2000; ++i) yes += f() ? 1 : 0;
  return yes / 2000.0;
}

class BrainTest : public ::testing::Test {
 protected:
  // The body runs after the member initialisers, so the world already exists and the nullptr
  // default can't overwrite the pointer.
  BrainTest() { brain = &tw.Create("Brain").AddComponent<AIPlayerNew>(); }
  engine::testing::TestWorld tw;
  AIPlayerNew* brain = nullptr;
};

TEST_F(BrainTest, DelaysShrinkWithHardness) {
  // The double-jump delay goes the other way from the rest, growing from 0.3 to 0.6. Normal delays
  // fall by 0.2 from the first row to the second; another such step would take the low end to
  // -0.12, but the last row expects 0.
  const struct {
    int hardness;
    float normalLow, normalHigh, climbLow, climbHigh, doubleLow, doubleHigh, minimum;
  } cases[] = {
      {0, 0.28f, 0.4f, 0.35f, 0.5f, 0.3f, 0.39f, 0.1f},
      {50, 0.08f, 0.2f, 0.1f, 0.25f, 0.45f, 0.54f, 0.05f},
      {100, 0, 0, 0, 0, 0.6f, 0.6f, 0},
  };
  for (const auto& c : cases) {
    brain->SetAIHardnessLevel(c.hardness);
    const Range normal = Sample([&] { return brain->GetNormalJumpDelay(); });
    EXPECT_NEAR(normal.low, c.normalLow, 0.01f) << c.hardness;
    EXPECT_NEAR(normal.high, c.normalHigh, 0.01f) << c.hardness;
    const Range climb = Sample([&] { return brain->GetClimbingDelay(); });
    EXPECT_NEAR(climb.low, c.climbLow, 0.01f) << c.hardness;
    EXPECT_NEAR(climb.high, c.climbHigh, 0.01f) << c.hardness;
    const Range twice = Sample([&] { return brain->GetDoubleJumpDelay(); });
    EXPECT_NEAR(twice.low, c.doubleLow, 0.01f) << c.hardness;
    EXPECT_NEAR(twice.high, c.doubleHigh, 0.01f) << c.hardness;
    // Read once, not sampled: this is a fixed value for the hardness, hence the much tighter
    // tolerance.
    EXPECT_NEAR(brain->GetMinimumNormalJumpDelay(), c.minimum, 1e-5f) << c.hardness;
  }
}

TEST_F(BrainTest, ChancesByHardness) {
  brain->SetAIHardnessLevel(100);
  // Exact comparison works because not one of the 2000 calls may say yes at full hardness.
  EXPECT_EQ(Share([&] { return brain->UseOptionalWay(); }), 0);
  EXPECT_EQ(Share([&] { return brain->CanBeTrapped(); }), 0);
  EXPECT_EQ(Share([&] { return brain->IsUsePerfectWay(); }), 1);
  EXPECT_EQ(Share([&] { return brain->IsUseDoubleJump(true); }), 1);
  brain->SetAIHardnessLevel(0);
  // A bound instead of equality: a roll with one miss in 101 outcomes still gives 100 / 101, about
  // 0.990.
  EXPECT_GT(Share([&] { return brain->UseOptionalWay(); }), 0.97);
  EXPECT_GT(Share([&] { return brain->CanBeTrapped(); }), 0.97);
  // There are 101 whole numbers from 0 to 100, so 31 of them make a share of about 0.307.
  EXPECT_NEAR(Share([&] { return brain->IsUsePerfectWay(); }), 31.0 / 101.0, 0.04);
  EXPECT_LT(Share([&] { return brain->IsUseDoubleJump(true); }), 0.03);
  brain->SetAIHardnessLevel(50);
  EXPECT_NEAR(Share([&] { return brain->UseOptionalWay(); }), 50.0 / 101.0, 0.04);
}

TEST_F(BrainTest, HardnessIsClamped) {
  brain->SetAIHardnessLevel(130);
  EXPECT_EQ(brain->GetHardnessLevel(), 100);
  brain->SetAIHardnessLevel(-4);
  EXPECT_EQ(brain->GetHardnessLevel(), 0);
}

TEST_F(BrainTest, MarkerFlagsSetThePendingJump) {
  // At full hardness the delay ranges shrink to zero, so the freeze times below can be compared
  // with exactly 0 despite the random draw.
  brain->SetAIHardnessLevel(100);
  engine::GameObject& volume = tw.Create("Marker");
  TriggerInfo& info = volume.AddComponent<TriggerInfo>();
  // A volume without a marker: jump as soon as possible.
  brain->reactionFreezeTime = 5;
  brain->EnterMarker(nullptr, &volume);
  EXPECT_TRUE(brain->onUpdate);
  EXPECT_EQ(brain->reactionFreezeTime, 0);
  // A marker without delay flags drops a delay left by an earlier marker.
  brain->reactionFreezeTime = 5;
  brain->EnterMarker(&info, &volume);
  EXPECT_TRUE(brain->onUpdate);
  EXPECT_EQ(brain->reactionFreezeTime, 0);
  // The brain is handed the same component again, so changing its flags between entries stands in
  // for meeting a different marker.
  info.isClimbingUp = true;
  info.isPerfectClimbingUp = true;
  brain->EnterMarker(&info, &volume);
  EXPECT_TRUE(brain->isClimbingUp);
  EXPECT_TRUE(brain->isPerfectClimbingUp);
  EXPECT_EQ(brain->climbingReactionFreezeTime, 0);
  // Leaving the last marker ends a climb.
  brain->ExitMarker(&volume);
  // The volume was entered three times and left once, and that is enough: repeated entries of one
  // volume don't pile up.
  EXPECT_FALSE(brain->onUpdate);
  EXPECT_FALSE(brain->isClimbingUp);
  info.isClimbingUp = info.isPerfectClimbingUp = false;
  info.isDoubleJump = true;
  brain->EnterMarker(&info, &volume);
  EXPECT_TRUE(brain->isDoubleJumpActive);
}

TEST_F(BrainTest, SwingMarkersReArmAfterTenSeconds) {
  engine::GameObject& volume = tw.Create("Swing");
  TriggerInfo& info = volume.AddComponent<TriggerInfo>();
  info.isSwing = true;
  brain->EnterMarker(&info, &volume);
  EXPECT_TRUE(brain->onUpdate);
  // Cleared by hand, so that a later true can only come from a new entry.
  brain->onUpdate = false;
  tw.StepSeconds(5);
  // Too early, and not without effect: this refused entry restarts the ten-second wait.
  brain->EnterMarker(&info, &volume);
  EXPECT_FALSE(brain->onUpdate);
  tw.StepSeconds(8);  // 8 s after the refreshed entry
  brain->EnterMarker(&info, &volume);
  // By now 13 s have passed since the first entry but only 8 s since the second, which shows that
  // the wait runs from the latest one.
  EXPECT_FALSE(brain->onUpdate);
  tw.StepSeconds(10.5);
  brain->EnterMarker(&info, &volume);
  EXPECT_TRUE(brain->onUpdate);
}

TEST(AiSkins, DistinctSkinsAndNoHangWhenTooFew) {
  engine::testing::TestWorld tw;
  ClearRaceState();
  AiSkinManager& skins = tw.Create("Skins").AddComponent<AiSkinManager>();
  auto shirt = engine::Texture2D::Create(2, 2);
  // Names the first shirt as the one in use, which no runner may be given.
  ScreenCalls().TshirtInUse = [shirt] { return shirt; };
  for (int i = 0; i < 3; ++i) skins.aiMaterials.push_back(engine::Material::Create());
  // Four skins less the one in use leave exactly three for three materials, so every round must
  // hand out all of them.
  skins.skins = {shirt, engine::Texture2D::Create(2, 2), engine::Texture2D::Create(2, 2),
                 engine::Texture2D::Create(2, 2)};
  // The draw is random, so one lucky round would prove little.
  for (int round = 0; round < 20; ++round) {
    skins.GenerateRandomSkins();
    std::set<engine::Texture2D*> worn;
    for (auto& m : skins.aiMaterials) {
      EXPECT_NE(m->mainTexture(), shirt);
      worn.insert(m->mainTexture().get());
    }
    EXPECT_EQ(worn.size(), 3u);
  }
  // Fewer distinct skins than runners: the draw ends, repeating skins.
  skins.skins = {shirt, engine::Texture2D::Create(2, 2)};
  // One usable skin for three materials: a draw that insisted on distinct ones would never end.
  // The check below asks only that each material has a texture, not which.
  skins.GenerateRandomSkins();
  for (auto& m : skins.aiMaterials) EXPECT_TRUE(m->mainTexture());
  ClearRaceState();
}

}  // namespace
}  // namespace race
