// The kit in its demo scene, played with scripted keys: one scenario per behaviour.

#include <gtest/gtest.h>

#include "demo_rig.h"
#include "engine/scene/scene_manager.h"

namespace character_kit::testing {
namespace {

using engine::KeyCode;
using engine::KeyEvent;
using engine::Vector3;

TEST(DemoScene, WalksForwardAtTheForwardSpeed) {
  DemoRig rig;
  ASSERT_NE(rig.kit, nullptr);
  rig.PlaceAt(demo::spot::openGround);
  EXPECT_TRUE(rig.kit->grounded.currentlyGrounded);
  const Vector3 start = rig.Where();
  rig.Key(KeyCode::W, true);
  // 100 steps of 0.02 make 2 seconds, 12 units at full speed; asking for more than 8 leaves room
  // for speeding up.
  rig.tw.Step(100);
  EXPECT_NEAR(rig.kit->moveSpeed, 6, 0.1);
  EXPECT_GT(rig.Where().z - start.z, 8);
  EXPECT_NEAR(rig.Where().y, 0, 0.1);
  rig.Key(KeyCode::W, false);
  rig.tw.Step(30);
  EXPECT_EQ(rig.kit->moveSpeed, 0);
}

TEST(DemoScene, SlidesOnTheSteepSlopeButNotOnTheWalkableOne) {
  struct Case {
    Vector3 at;
    bool slides;
  };
  const Case cases[] = {{demo::spot::walkableSlopeFoot + Vector3(0, 1.6f, 4), false},
                        {demo::spot::steepSlopeFoot + Vector3(0, 2.4f, 3), true}};
  for (const Case& c : cases) {
    DemoRig rig;
    // Set directly, since PlaceAt's ten settling steps would let a slide begin before it is
    // watched.
    rig.kit->transform().SetPosition(c.at);
    bool slid = false;
    for (int i = 0; i < 40; ++i) {
      rig.tw.Step();
      // Latched, so a slide counts even if it has ended by the last step.
      slid = slid || rig.kit->sliding;
    }
    EXPECT_EQ(slid, c.slides) << "at z " << c.at.z;
    // The slope rises towards +z, so sliding down lowers z.
    if (c.slides) EXPECT_LT(rig.Where().z, c.at.z - 0.5f);
    else EXPECT_NEAR(rig.Where().z, c.at.z, 0.3);
  }
}

TEST(DemoScene, QuickJumpsClimbTheCombo) {
  DemoRig rig;
  rig.tw.Step(10);
  std::vector<float> peaks;
  for (int j = 0; j < 3; ++j) {
    rig.Tap(KeyCode::Space);
    float peak = 0;
    // The peak is sampled inside the condition, once per check. Tap has already stepped past the
    // press, so the airborne flag should be set by now; otherwise the wait would end at once with
    // a peak near the ground.
    ASSERT_TRUE(rig.tw.StepUntil([&] {
      peak = std::max(peak, rig.Where().y);
      return !rig.kit->inMidAirFromJump;
    }, 300));
    peaks.push_back(peak);
    // A pause of 0.1 seconds on the ground, short enough for the next jump to continue the combo.
    rig.tw.Step(5);
  }
  // Take-off speeds 6, 8, 12 under gravity 20: peaks near 0.9, 1.6, 3.6.
  EXPECT_LT(peaks[0], peaks[1]);
  EXPECT_LT(peaks[1], peaks[2]);
  // Height is speed squared over twice gravity: 144 / 40 = 3.6. The tolerance of 0.5 still rules
  // out the second jump's 1.6.
  EXPECT_NEAR(peaks[2], 12 * 12 / 40.0f, 0.5);
}

TEST(DemoScene, StaysCrouchedUnderTheLowCeiling) {
  DemoRig rig;
  rig.PlaceAt(demo::spot::tunnelMouth + Vector3(0, 0, -2));
  rig.Tap(KeyCode::LeftControl);
  rig.tw.Step(3);
  ASSERT_TRUE(rig.kit->crouching);
  rig.Key(KeyCode::W, true);
  rig.tw.StepUntil([&] { return rig.Where().z > demo::spot::tunnelMouth.z + 2.5f; }, 400);
  rig.Key(KeyCode::W, false);
  rig.tw.Step(20);
  // The wait above ignores its result, so this confirms the body is really under the roof before
  // the stand-up press is tried.
  ASSERT_GT(rig.Where().z, demo::spot::tunnelMouth.z + 2);
  rig.Tap(KeyCode::LeftControl);
  rig.tw.Step(3);
  EXPECT_TRUE(rig.kit->crouching) << "no head room under the roof";
  EXPECT_FALSE(rig.kit->canCrouchToAction);
  // Walk out, and the same press stands up.
  rig.Key(KeyCode::W, true);
  rig.tw.StepUntil([&] { return rig.Where().z > demo::spot::tunnelMouth.z + 7.5f; }, 600);
  rig.Key(KeyCode::W, false);
  rig.tw.Step(5);
  rig.Tap(KeyCode::LeftControl);
  rig.tw.Step(3);
  EXPECT_FALSE(rig.kit->crouching);
}

TEST(DemoScene, RidesAPlatformAndIsLetGoAfterLeavingIt) {
  DemoRig rig;
  engine::GameObject* platform = engine::GameObject::Find("Platform Across");
  ASSERT_NE(platform, nullptr);
  rig.tw.Step(2);
  // Starts just above the deck, so the body lands on it and is picked up by the controller.
  rig.kit->transform().SetPosition(platform->transform().position() + Vector3(0, 0.5f, 0));
  rig.tw.Step(20);
  engine::Transform* parent = rig.kit->transform().parent();
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->gameObject().name(), "PlatformPlayerConnector");
  EXPECT_EQ(parent->parent(), &platform->transform());
  const Vector3 s = parent->localScale();
  // The connector's scale is the inverse of the deck's, 3 wide and 0.4 high, so 3 x 1/3 and 0.4 x
  // 2.5 both give 1 and the rider is not stretched.
  EXPECT_NEAR(s.x, 1 / 3.0f, 1e-4);
  EXPECT_NEAR(s.y, 1 / 0.4f, 1e-4);
  // Carried along: the rider keeps its place on the deck while the deck moves.
  const Vector3 offset = rig.Where() - platform->transform().position();
  rig.tw.Step(30);
  EXPECT_NEAR((rig.Where() - platform->transform().position()).x, offset.x, 0.2);
  // Step off far away: released with its original (no) parent, connector gone.
  rig.kit->transform().SetParent(nullptr, true);
  rig.kit->transform().SetPosition({20, 0.1f, 30});
  // The release is not immediate: these steps give the controller time to remove the connector.
  rig.tw.Step(12);
  EXPECT_EQ(rig.kit->transform().parent(), nullptr);
  EXPECT_EQ(engine::GameObject::Find("PlatformPlayerConnector"), nullptr);
}

TEST(DemoScene, EscapeGoesBackToTheHub) {
  DemoRig rig;
  rig.Tap(KeyCode::Escape);
  rig.tw.Step(2);
  // Hub is created by the small menu scene the rig registers, so finding it shows that scene was
  // loaded.
  EXPECT_NE(engine::GameObject::Find("Hub"), nullptr);
}

}  // namespace
}  // namespace character_kit::testing
