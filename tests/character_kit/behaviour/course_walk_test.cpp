// The whole demo course from the start, played only with the keys the key bar
// names: over the ramp onto the ledge, up the hanging ladder onto the beam,
// through the low tunnel, up the wall shaft, through the pool and out, onto both
// platforms. The keys follow the body's position, as a player's would.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "demo_rig.h"
#include "engine/log/log.h"

namespace character_kit::testing {
namespace {

using engine::KeyCode;
using engine::Vector3;

// Holds the keys a player would hold; changes reach the next frame.
struct Keys {
  DemoRig& rig;
  std::set<KeyCode> held;

  void Set(const std::set<KeyCode>& want) {
    for (KeyCode k : held)
      if (!want.count(k)) rig.Key(k, false);
    for (KeyCode k : want)
      if (!held.count(k)) rig.Key(k, true);
    held = want;
  }
  void Release() { Set({}); }

  // Steers with W A S D (the camera looks along +z) until the body is within
  // `tolerance` of (x, z) on the ground plane; false when it never gets there.
  bool WalkTo(float x, float z, int maxFrames = 1500, float tolerance = 0.3f, std::set<KeyCode> extra = {}) {
    for (int f = 0; f < maxFrames; ++f) {
      const Vector3 p = rig.Where();
      const float dx = x - p.x, dz = z - p.z;
      if (std::abs(dx) < tolerance && std::abs(dz) < tolerance) {
        Set(extra);
        return true;
      }
      std::set<KeyCode> want = extra;
      if (dx > tolerance) want.insert(KeyCode::D);
      if (dx < -tolerance) want.insert(KeyCode::A);
      if (dz > tolerance) want.insert(KeyCode::W);
      if (dz < -tolerance) want.insert(KeyCode::S);
      Set(want);
      rig.tw.Step();
    }
    Release();
    return false;
  }
  // Swims as the water's key bar says: A/D turn towards (x, z), Space held thrusts,
  // until the body has walked out of the water.
  bool SwimOutTowards(float x, float z, int maxFrames = 1500) {
    for (int f = 0; f < maxFrames; ++f) {
      if (!rig.kit->inWater) {
        Release();
        return true;
      }
      const Vector3 p = rig.Where();
      const float bearing = std::atan2(x - p.x, z - p.z) * 57.2958f;
      float turn = bearing - rig.kit->transform().eulerAngles().y;
      while (turn > 180) turn -= 360;
      while (turn < -180) turn += 360;
      std::set<KeyCode> want{KeyCode::Space};
      if (turn > 8) want.insert(KeyCode::D);
      if (turn < -8) want.insert(KeyCode::A);
      Set(want);
      rig.tw.Step();
    }
    Release();
    return false;
  }
  bool Until(const std::function<bool()>& done, int maxFrames) { return rig.tw.StepUntil(done, maxFrames); }
};

TEST(DemoCourse, WalksTheWholeCourseWithTheKeysOfTheKeyBar) {
  engine::ScopedLogCapture log;
  DemoRig rig;
  Keys keys{rig, {}};
  rig.tw.Step(10);
  auto at = [&] {
    const Vector3 p = rig.Where();
    return ::testing::Message() << "at (" << p.x << ", " << p.y << ", " << p.z << ")";
  };

  // Round the pool to the foot of the ramp behind the ledge.
  ASSERT_TRUE(keys.WalkTo(-20, -24)) << at();
  ASSERT_TRUE(keys.WalkTo(-20, 33)) << at();
  ASSERT_TRUE(keys.WalkTo(0, 33)) << at();

  // Up the ramp (towards -z) and onto the ledge, 4 up.
  ASSERT_TRUE(keys.WalkTo(0, 17, 600)) << at();
  EXPECT_NEAR(rig.Where().y, 4, 0.15) << "walked up the ramp onto the ledge " << at();
  keys.Release();
  rig.tw.Step(10);

  // Off the ledge's side, round to the front of the hanging ladder.
  ASSERT_TRUE(keys.WalkTo(8.5f, 17)) << at();
  ASSERT_TRUE(rig.Where().y < 0.1f) << at();
  ASSERT_TRUE(keys.WalkTo(8.5f, 13)) << at();
  ASSERT_TRUE(keys.WalkTo(6, 13.5f)) << at();
  // Pressed against it, one ordinary jump lifts the body onto it.
  keys.Set({KeyCode::W});
  rig.tw.Step(20);
  EXPECT_FALSE(rig.kit->currentlyClimbingWall) << "its lower end is out of reach from the ground";
  keys.Set({KeyCode::W, KeyCode::Space});
  ASSERT_TRUE(keys.Until([&] { return rig.kit->currentlyClimbingWall; }, 60)) << "no grab " << at();
  EXPECT_EQ(rig.kit->currentJumpNumber, 1) << "the first jump of a combo";
  keys.Set({KeyCode::W});
  bool pulled = false;
  ASSERT_TRUE(keys.Until([&] {
    pulled = pulled || rig.kit->pullingUp;
    return pulled && !rig.kit->pullingUp && !rig.kit->currentlyClimbingWall;
  }, 800)) << at();
  keys.Release();
  rig.tw.Step(20);
  EXPECT_NEAR(rig.Where().y, 6.5f, 0.15) << "stands on the beam " << at();

  // Off the beam, round to the mouth of the low tunnel, crouched through it.
  ASSERT_TRUE(keys.WalkTo(14, 15.5f)) << at();
  ASSERT_TRUE(keys.WalkTo(14, 1.5f)) << at();
  ASSERT_TRUE(keys.WalkTo(10, 1.5f)) << at();
  keys.Set({KeyCode::LeftControl});
  rig.tw.Step(2);
  keys.Release();
  rig.tw.Step(5);
  ASSERT_TRUE(rig.kit->crouching);
  ASSERT_TRUE(keys.WalkTo(10, 11.5f, 800)) << "through the tunnel " << at();
  keys.Set({KeyCode::LeftControl});
  rig.tw.Step(2);
  keys.Release();
  rig.tw.Step(10);
  EXPECT_FALSE(rig.kit->crouching) << "stands up out of the tunnel";

  // Into the wall shaft and up it, jumping from wall to wall.
  ASSERT_TRUE(keys.WalkTo(18, 12.5f)) << at();
  ASSERT_TRUE(keys.WalkTo(18, 8)) << at();
  keys.Set({KeyCode::D});
  rig.tw.Step(3);
  keys.Set({KeyCode::D, KeyCode::Space});
  rig.tw.Step(2);
  keys.Set({KeyCode::D});
  float top = 0;
  int wallJumps = 0;
  for (int side = 0; side < 8; ++side) {
    const KeyCode towards = side % 2 == 0 ? KeyCode::D : KeyCode::A;
    keys.Set({towards});
    if (!keys.Until([&] {
          top = std::max(top, rig.Where().y);
          return rig.kit->currentlyOnWall;
        }, 120))
      break;
    rig.tw.Step(4);
    keys.Set({towards, KeyCode::Space});
    rig.tw.Step(2);
    if (rig.kit->inMidAirFromWallJump) ++wallJumps;
    keys.Set({side % 2 == 0 ? KeyCode::A : KeyCode::D});
  }
  EXPECT_GE(wallJumps, 2) << at();
  EXPECT_GT(top, 5) << "climbed the shaft";
  keys.Release();
  ASSERT_TRUE(keys.Until([&] { return rig.kit->grounded.currentlyGrounded; }, 300)) << at();

  // Round the lift to the pool's east side, down the shallow end and across, out on the west shore.
  ASSERT_TRUE(keys.WalkTo(18, 2)) << at();
  ASSERT_TRUE(keys.WalkTo(18, -14)) << at();
  keys.Set({KeyCode::A});
  ASSERT_TRUE(keys.Until([&] { return rig.kit->inWater; }, 600)) << "into the water " << at();
  const bool out = keys.SwimOutTowards(-9, -14);
  ASSERT_TRUE(out) << "swam across and walked out " << at();
  ASSERT_TRUE(keys.WalkTo(-9, -14)) << at();
  EXPECT_NEAR(rig.Where().y, 0, 0.1) << at();

  // Onto the platform crossing the ground, then the lift.
  engine::Transform& across = engine::GameObject::Find("Platform Across")->transform();
  engine::Transform& lift = engine::GameObject::Find("Platform Lift")->transform();
  ASSERT_TRUE(keys.WalkTo(-8, -7.5f)) << at();
  ASSERT_TRUE(keys.Until([&] { return std::abs(across.position().x + 8) < 0.5f; }, 600));
  keys.Set({KeyCode::W});
  ASSERT_TRUE(keys.Until([&] { return rig.kit->transform().parent() != nullptr; }, 140)) << "boards it " << at();
  rig.tw.Step(8);
  keys.Release();
  const float boardedX = rig.Where().x;
  rig.tw.Step(60);
  EXPECT_GT(std::abs(rig.Where().x - boardedX), 1) << "carried along " << at();
  ASSERT_TRUE(keys.WalkTo(rig.Where().x, -8)) << at();
  ASSERT_TRUE(keys.WalkTo(9, -8)) << at();
  ASSERT_TRUE(keys.Until([&] { return lift.position().y < 0.3f; }, 600));
  ASSERT_TRUE(keys.WalkTo(12, -4)) << at();
  keys.Release();
  ASSERT_TRUE(keys.Until([&] { return rig.Where().y > 3; }, 400)) << "rides the lift up " << at();
  EXPECT_NE(rig.kit->transform().parent(), nullptr);

  // The scene has no companion components to switch: neither climbing nor swimming asks for one.
  for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("was not found"), std::string::npos) << line.text;
}

}  // namespace
}  // namespace character_kit::testing
