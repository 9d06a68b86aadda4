// Wall jumps in the shaft and swimming in the pool of the demo scene, with scripted keys.

#include <gtest/gtest.h>

#include "demo_rig.h"

namespace character_kit::testing {
namespace {

TEST(DemoWalls, ClingsToAShaftWallAndJumpsOffTowardsTheOther) {
  DemoRig rig;
  // Faces the wall on the +x side, which D then steers towards; the key stays down for the whole
  // test.
  rig.PlaceAt(demo::spot::shaft, 90);
  rig.Key(KeyCode::D, true);
  rig.tw.Step(15);
  rig.Tap(KeyCode::Space);
  const bool clung = rig.tw.StepUntil([&] { return rig.kit->currentlyOnWall; }, 120);
  ASSERT_TRUE(clung);
  rig.tw.Step(20);
  EXPECT_TRUE(rig.kit->currentlyOnWall);
  EXPECT_LT(rig.kit->transform().forward().x, -0.9f) << "back to the wall";
  // Taken before the second jump. Ten steps later the character must be more than 0.5 further
  // towards -x, although D still steers the other way.
  const float x = rig.Where().x;
  rig.Tap(KeyCode::Space);
  EXPECT_TRUE(rig.kit->inMidAirFromWallJump);
  EXPECT_FALSE(rig.kit->currentlyOnWall);
  rig.tw.Step(10);
  EXPECT_LT(rig.Where().x, x - 0.5f) << "flew away from the wall";
}

TEST(DemoWalls, DropsOffAWallAfterTheTimeLimit) {
  DemoRig rig;
  // Without sliding the character does not come down to the ground, so the time limit is what ends
  // the contact.
  rig.kit->wallJumping.slideDownWalls = false;
  // Starts in the air beside the wall, so no jump is needed to reach it.
  rig.PlaceAt(demo::spot::shaft + Vector3(0.8f, 4, 0), 90);
  rig.Key(KeyCode::D, true);
  ASSERT_TRUE(rig.tw.StepUntil([&] { return rig.kit->currentlyOnWall; }, 120));
  int steps = 0;
  rig.tw.StepUntil([&] {
    // Counts how often the condition is tested, about once a frame. The drop is expected at 101,
    // and the margin of 2 accepts 99 to 103.
    ++steps;
    return !rig.kit->currentlyOnWall;
  }, 300);
  EXPECT_NEAR(steps, 101, 2);
}

TEST(DemoWater, WalksDownTheShoreIntoThePoolSwimsAndWalksOut) {
  DemoRig rig;
  rig.PlaceAt({-8, 0, -14}, 90);
  rig.Key(KeyCode::D, true);
  const bool swimming = rig.tw.StepUntil([&] { return rig.kit->inWater; }, 400);
  ASSERT_TRUE(swimming);
  // In water the character is moved by a rigid body and its CharacterController is switched off;
  // the last check wants the controller enabled again after leaving.
  EXPECT_NE(rig.kit->GetComponent<engine::Rigidbody>(), nullptr) << "a rigid body while in water";
  EXPECT_FALSE(rig.kit->GetComponent<engine::CharacterController>()->enabled());
  rig.Key(KeyCode::D, false);
  rig.tw.Step(60);
  EXPECT_TRUE(rig.kit->inWater);
  EXPECT_GT(rig.Where().y, -2.5f);
  // Back to the shore: turn round, swim and walk out.
  rig.Key(KeyCode::A, true);
  rig.Key(KeyCode::Space, true);
  const bool out = rig.tw.StepUntil([&] { return !rig.kit->inWater; }, 900);
  EXPECT_TRUE(out);
  rig.Key(KeyCode::Space, false);
  rig.tw.Step(30);
  EXPECT_TRUE(rig.kit->GetComponent<engine::CharacterController>()->enabled()) << "the mover is back";
}

TEST(DemoWater, ShallowWaterIsWalkedThrough) {
  DemoRig rig;
  rig.PlaceAt({4.5f, -0.4f, -16}, 0);
  rig.Key(KeyCode::W, true);
  rig.tw.Step(60);
  EXPECT_FALSE(rig.kit->inWater);
  EXPECT_FALSE(rig.kit->submergedEnough);
  // From z = -16 this is a walk of more than 2 units, so the character was neither stopped nor
  // made to swim.
  EXPECT_GT(rig.Where().z, -14);
}

}  // namespace
}  // namespace character_kit::testing
