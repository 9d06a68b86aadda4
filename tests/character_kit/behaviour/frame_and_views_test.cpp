// The frame's crouch toggle and contacts, the body choice, side-scrolling,
// the first-person toggle and the moving-platform connector.

#include <gtest/gtest.h>

#include "engine/object/transform.h"
#include "engine/physics3d/character_controller.h"
#include "engine/physics3d/rigidbody.h"
#include "fake_probes.h"

namespace character_kit::testing {
namespace {

using engine::Vector3;

// Sets the key as both pressed and held, as in the first frame of a real press, so a rule reading
// either one sees it.
void CrouchKeyDown() {
  engine::InputSnapshot s;
  s.keysDown.set(static_cast<size_t>(engine::KeyCode::LeftControl));
  s.keysHeld.set(static_cast<size_t>(engine::KeyCode::LeftControl));
  engine::InputState::SetCurrent(s);
}
// An empty snapshot replaces the whole input, which releases the key and lets the next press count
// as a new one.
void NoInput() { engine::InputState::SetCurrent(engine::InputSnapshot{}); }

// One frame's crouch work as the frame runs it.
void CrouchFrame(RunS2PlayerController& k) {
  // The toggle must come first, because the head room test is reached only if the character is
  // still crouching after it. The finished flag is set by hand, standing in for the frame's
  // resizing work, which these tests do not run.
  k.CrouchToggle();
  k.finishedCrouching = true;
  k.canCrouchToAction = !k.crouching || k.HeadRoomClear();
}

TEST(Crouching, OffMeansTheKeyDoesNothing) {
  RuleRig rig;
  RunS2PlayerController& k = *rig.kit;
  k.grounded.currentlyGrounded = true;
  k.movement.crouching.allowCrouching = false;
  // Starts crouched to show that switching the feature off does more than ignore the key: it also
  // clears a crouch already under way.
  k.crouching = true;
  CrouchKeyDown();
  CrouchFrame(k);
  EXPECT_FALSE(k.crouching);
  EXPECT_FALSE(k.canCrouch);
}

TEST(Crouching, APressUnderALowCeilingLeavesTheCharacterCrouched) {
  for (bool ceiling : {false, true}) {
    RuleRig rig;
    RunS2PlayerController& k = *rig.kit;
    // The rule accepts lines that go upwards, so the ceiling blocks the head room test while other
    // casts still see nothing.
    if (ceiling) rig.probes->When([](const Cast& c) { return c.line && c.to.y > c.from.y; }, Surface({0, -1, 0}));
    k.grounded.currentlyGrounded = true;
    k.finishedCrouching = true;
    // Gives the body a span from 0 to 2 by hand, since no collider is there to supply its feet and
    // head.
    k.feetPositionNew = 0;
    k.headPositionNew = 2;
    CrouchKeyDown();
    CrouchFrame(k);
    // A frame without input separates the two presses. The first press crouches the character in
    // both runs; the second stands it up in the open but not under the ceiling.
    NoInput();
    CrouchFrame(k);
    ASSERT_TRUE(k.crouching);
    CrouchKeyDown();
    CrouchFrame(k);
    EXPECT_EQ(k.crouching, ceiling) << (ceiling ? "under a ceiling" : "in the open");
    EXPECT_EQ(k.canCrouchToAction, !ceiling);
  }
}

TEST(Contacts, SeveralPointsLeaveTheLastAndSteepOnesSetTheSlidingVector) {
  RuleRig rig;
  RunS2PlayerController& k = *rig.kit;
  // With the bottom at 0, the contact at 0.2 is a foothold and the one at 0.9 lies above the 0.5
  // limit for a wall.
  k.colliderBottom = Vector3(0);
  k.ContactPoint({0, 0.2f, 0}, {0, 1, 0});
  EXPECT_FALSE(k.collidingWithWall);
  EXPECT_EQ(k.slidingVector, Vector3(0));
  // A normal 40 degrees from upright, about (0, 0.77, -0.64). It is stored unchanged as the
  // sliding vector, whereas the flat contact before it left that vector at zero.
  const Vector3 steep = Tilted(40, 0, -1);
  k.ContactPoint({0, 0.9f, 0}, steep);
  EXPECT_TRUE(k.collidingWithWall);  // more than 0.5 above the collider's bottom
  EXPECT_EQ(k.slidingVector, steep);
  EXPECT_NEAR(k.collisionSlopeAngle, 40, 0.01);
  EXPECT_EQ(k.contactPoint, Vector3(0, 0.9f, 0));
  EXPECT_EQ(k.noCollisionTimer, 0);
}

TEST(Contacts, AClimbableContactGrabsOnlyWithAMovementAxisHeldAndAfterThePushOff) {
  struct Case {
    float axis;
    float sinceRelease;
    bool grabs;
  };
  // The second and third cases each change one condition of the first: no axis held, or a release
  // 0.2 ago instead of 1. Either alone is enough to prevent the grab.
  for (const Case& c : {Case{1, 1, true}, Case{0, 1, false}, Case{1, 0.2f, false}}) {
    RuleRig rig;
    RunS2PlayerController& k = *rig.kit;
    k.GettingClimbingValues();
    k.wallIsClimbable = true;
    k.jumpedOffClimbableObjectTimer = c.sinceRelease;
    engine::InputSnapshot s;
    // The smoothed and raw values are set alike, so the result does not depend on which of the two
    // the rule reads.
    s.axes["Vertical"] = s.axesRaw["Vertical"] = c.axis;
    engine::InputState::SetCurrent(s);
    engine::GameObject& ladder = rig.world.Create("Ladder");
    ladder.SetTag("Ladder");
    k.ContactObject(ladder);
    EXPECT_EQ(k.currentlyClimbingWall, c.grabs) << "axis " << c.axis << ", " << c.sinceRelease << " since release";
  }
}

TEST(BodyChoice, ADisabledMoverHandsOverToTheRigidBodyAndBack) {
  RuleRig rig;
  RunS2PlayerController& k = *rig.kit;
  auto& mover = k.gameObject().AddComponent<engine::CharacterController>();
  auto& body = k.gameObject().AddComponent<engine::Rigidbody>();
  // With both bodies present and the mover enabled, the mover wins and the rigid body pointer
  // stays null, although that component is on the object.
  k.BodyChoice();
  EXPECT_EQ(k.characterController, &mover);
  EXPECT_EQ(k.rigidBody, nullptr);
  // Disabling is enough for the handover; the component stays on the object, which is why enabling
  // it again brings the same mover back.
  mover.SetEnabled(false);
  k.BodyChoice();
  EXPECT_EQ(k.rigidBody, &body);
  EXPECT_EQ(k.characterController, nullptr);
  mover.SetEnabled(true);
  k.BodyChoice();
  EXPECT_EQ(k.characterController, &mover);
}

TEST(SideScrolling, TheZLockHoldsTheBodyInItsPlane) {
  RuleRig rig;
  RunS2PlayerController& k = *rig.kit;
  k.movement.sideScrolling.lockMovementOnZAxis = true;
  k.movement.sideScrolling.zValue = 3;
  // The body starts at z 0 and is put straight onto the plane at 3. Its speed of 5 across the
  // plane is dropped so that it does not leave again, and its speed of 2 along the plane is kept.
  k.moveDirection = {2, 0, 5};
  k.LockAxisForSideScrolling();
  EXPECT_FLOAT_EQ(k.transform().position().z, 3);
  EXPECT_FLOAT_EQ(k.moveDirection.z, 0);
  EXPECT_FLOAT_EQ(k.moveDirection.x, 2);
}

TEST(SideScrolling, LockedYawTable) {
  struct Case {
    bool xLock;
    float facing;
    bool flip, inwards;
    float yaw;
  };
  // The first two rows lock z and turn to either side along x; the last two lock x and face along
  // z. The thousandths count, because the float comparison is tight enough that a plain 90 would
  // fail.
  for (const Case& c : {Case{false, 1, false, true, 90.001f}, Case{false, -1, false, true, -90.001f},
                        Case{true, 1, true, false, 359.999f}, Case{true, -1, false, false, 0.001f}})
    EXPECT_FLOAT_EQ(SideScrollYaw(c.xLock, c.facing, c.flip, c.inwards), c.yaw);
}

TEST(FirstPerson, ThePressFlipsTheModeOnlyWhileSwitchingIsAllowed) {
  for (bool switching : {true, false}) {
    RuleRig rig;
    RunS2PlayerController& k = *rig.kit;
    k.movement.firstPerson.switchToFirstPersonIfInputButtonPressed = switching;
    // This snapshot stays current for the rest of the pass, so the button still reads as pressed
    // in the second round and no new input is needed. With switching allowed the mode goes on and
    // then off; without it the mode stays off throughout.
    RuleRig::Input({"Fire3"});
    k.FirstPersonAfterFrame();
    k.SwitchingToFirstPersonMode();
    EXPECT_EQ(k.inFirstPersonMode, switching);
    k.FirstPersonAfterFrame();  // a second press
    k.SwitchingToFirstPersonMode();
    EXPECT_FALSE(k.inFirstPersonMode);
  }
}

struct PlatformCase {
  const char* name;
  Vector3 scale;
  Vector3 connectorScale;
};
class ConnectorScaleTest : public ::testing::TestWithParam<PlatformCase> {};

// The connector between platform and rider carries the inverse of the platform's scale, so the two
// cancel: 2 * 0.5 = 1. A flattened axis has no inverse, as 1 / 0 is infinite, so it keeps 1, and
// the last check makes sure that no such value reaches the rider.
TEST_P(ConnectorScaleTest, KeepsTheRidersSize) {
  RuleRig rig;
  engine::GameObject& platform = rig.world.Create("Platform");
  platform.transform().SetLocalScale(GetParam().scale);
  rig.kit->AttachToPlatform(platform.transform());
  engine::Transform* connector = rig.kit->transform().parent();
  ASSERT_NE(connector, nullptr);
  const Vector3 s = connector->localScale();
  EXPECT_NEAR(s.x, GetParam().connectorScale.x, 1e-6);
  EXPECT_NEAR(s.y, GetParam().connectorScale.y, 1e-6);
  EXPECT_NEAR(s.z, GetParam().connectorScale.z, 1e-6);
  EXPECT_TRUE(std::isfinite(rig.kit->transform().lossyScale().x));
}

INSTANTIATE_TEST_SUITE_P(Scales, ConnectorScaleTest,
                         ::testing::Values(PlatformCase{"Wide", {2, 1, 2}, {0.5f, 1, 0.5f}},
                                           PlatformCase{"FlattenedAxisKeepsOne", {2, 0, 2}, {0.5f, 1, 0.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Platforms, TheRiderKeepsItsHeadingOnATurnedPlatformAndGetsItsParentBack) {
  RuleRig rig;
  RunS2PlayerController& k = *rig.kit;
  engine::GameObject& holder = rig.world.Create("Holder");
  // The rider gets a parent before it boards, so that the release has something to restore; with
  // none, a release that merely cleared the parent would pass too.
  k.transform().SetParent(&holder.transform(), true);
  engine::GameObject& platform = rig.world.Create("Platform");
  platform.transform().SetEulerAngles({0, 90, 0});
  k.RefreshActiveCopies();
  k.AttachToPlatform(platform.transform());
  engine::Transform* connector = k.transform().parent();
  ASSERT_NE(connector, nullptr);
  // The platform is turned by 90 degrees, yet the connector's world rotation is none at all, so
  // boarding adds no turn to the rider.
  EXPECT_TRUE(engine::RotationsEqual(connector->rotation(), engine::IdentityQuaternion()));
  for (int i = 0; i < 5; ++i) k.MovingPlatformParenting();
  k.PlatformRelease();
  EXPECT_EQ(k.transform().parent(), &holder.transform());
  EXPECT_EQ(k.emptyObject, nullptr);
}

TEST(Platforms, IgnoredWhenSupportIsOff) {
  RuleRig rig;
  RunS2PlayerController& k = *rig.kit;
  k.movingPlatforms.allowMovingPlatformSupport = false;
  // The rig already took its copies of the settings when it was built, before the flag above was
  // changed, so they are taken again for the rules to see it.
  k.RefreshActiveCopies();
  engine::GameObject& platform = rig.world.Create("Platform");
  platform.SetTag("Platform");
  k.ContactObject(platform);
  EXPECT_EQ(k.transform().parent(), nullptr);
}

}  // namespace
}  // namespace character_kit::testing
