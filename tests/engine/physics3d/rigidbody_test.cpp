/*
 * Checks how bodies answer to forces, drag, gravity, contacts, constraints, sleep and direct
 * moves. A test builds a scene, changes a body and then advances time, either with whole frames
 * through the test world or with bare physics steps through PhysicsWorld3D. At 64 steps to the
 * second, the expected values follow from plain arithmetic. Scripts that must act before each step
 * do so in FixedUpdate. Where runs must not affect each other, they get a world of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics3d/physics_scene3d.h"
#include "tests/engine/physics3d/physics3d_scene.h"

namespace engine::test3d {
namespace {

class RigidbodyTest : public ::testing::Test {
 protected:
  RigidbodyTest() { UseOneStepPerFrame(); }
  engine::testing::TestWorld tw;
  // Reaches the current world so that a test can step physics alone, without running a frame.
  PhysicsWorld3D& physics() { return PhysicsWorld3D::Current(); }
};

struct ForceCase {
  ForceMode mode;
  float expected;  // velocity change along x after one step, for a push of 4 on a mass of 2
};

TEST_F(RigidbodyTest, EachForceModeChangesVelocityByItsRuleAfterOneStep) {
  // For a push of 4 on a mass of 2 the changes are 4 / 2 / 64 = 0.03125, 4 / 64 = 0.0625, 2 and 4.
  // Only the first two depend on the step length, and only the first and third on the mass.
  const ForceCase cases[] = {
      {ForceMode::Force, 4.0f / 2.0f * kStep},
      {ForceMode::Acceleration, 4.0f * kStep},
      {ForceMode::Impulse, 4.0f / 2.0f},
      {ForceMode::VelocityChange, 4.0f},
  };
  float x = 0;
  for (const ForceCase& c : cases) {
    Rigidbody& rb = MakeBall("ball", Vector3(x, 0, 0), 0.5f);
    // Balls from earlier cases stay in the world and keep moving, so each new one starts well away
    // from them.
    x += 10;
    rb.SetMass(2);
    rb.SetUseGravity(false);
    rb.AddForce(Vector3(4, 0, 0), c.mode);
    EXPECT_EQ(rb.velocity().x, 0.0f) << "applied only at the next step";
    physics().Simulate(kStep);
    EXPECT_NEAR(rb.velocity().x, c.expected, 1e-6f) << static_cast<int>(c.mode);
    // Two pushes before one step add up.
    const float before = rb.velocity().x;
    rb.AddForce(Vector3(4, 0, 0), c.mode);
    rb.AddForce(Vector3(4, 0, 0), c.mode);
    physics().Simulate(kStep);
    EXPECT_NEAR(rb.velocity().x - before, 2 * c.expected, 1e-5f);
  }
}

TEST_F(RigidbodyTest, DragDampsVelocityByTheStepRule) {
  Rigidbody& rb = MakeBall("ball", Vector3(0), 0.5f);
  rb.SetUseGravity(false);
  rb.SetDrag(2);
  rb.SetVelocity(Vector3(10, 0, 0));
  physics().Simulate(kStep);
  // Drag divides the speed by 1 + step * drag: 10 / 1.03125 is about 9.697. Multiplying by 1 -
  // step * drag would give 9.6875 and fail the tolerance. The second step divides again, giving
  // about 9.403.
  EXPECT_NEAR(rb.velocity().x, 10.0f / (1.0f + kStep * 2.0f), 1e-5f);
  physics().Simulate(kStep);
  EXPECT_NEAR(rb.velocity().x, 10.0f / ((1.0f + kStep * 2.0f) * (1.0f + kStep * 2.0f)), 1e-5f);
}

TEST_F(RigidbodyTest, GravityMovesTheTransformAndCanBeSwitchedOffPerBody) {
  Rigidbody& falling = MakeBall("falling", Vector3(0, 10, 0), 0.5f);
  Rigidbody& floating = MakeBall("floating", Vector3(5, 10, 0), 0.5f);
  floating.SetUseGravity(false);
  // 64 steps are one second, so the speed reaches -9.81 and the fall is close to 4.9 units, past
  // the 4 asked for below.
  tw.Step(64);
  EXPECT_NEAR(falling.velocity().y, -9.81f, 1e-3f);
  EXPECT_LT(falling.transform().position().y, 10.0f - 4.0f);
  EXPECT_EQ(falling.transform().position(), falling.position());
  EXPECT_EQ(floating.transform().position(), Vector3(5, 10, 0));
}

TEST_F(RigidbodyTest, MoreTouchingPairsThanThePoolsHoldAllCollideAndRest) {
  // Each ball falls onto its own box, far from the others: one contact pair each, and
  // twice as many pairs as the contact pools hold at once.
  const int count = 2 * PhysicsScene3D::kContactPoolSize;
  std::vector<std::string> log;
  std::vector<Rigidbody*> balls;
  for (int i = 0; i < count; ++i) {
    // Lays the pairs out in rows of 32, 4 units apart: i = 33 lands at x = 4, z = 4. The boxes are
    // 2 wide, so neighbours cannot touch.
    const Vector3 at(static_cast<float>(i % 32) * 4.0f, 0, static_cast<float>(i / 32) * 4.0f);
    MakeBox("box", at + Vector3(0, -0.5f, 0), Vector3(2, 1, 2));
    // The box top is at 0, so the ball starts with a gap of 0.25 and comes to rest with its centre
    // at 0.5.
    Rigidbody& ball = MakeBall("ball", at + Vector3(0, 0.75f, 0), 0.5f);
    ball.gameObject().AddComponent<EventLog>(&log);
    balls.push_back(&ball);
  }
  tw.Step(64);
  // The exact count catches both a pair that was dropped and one that parted and touched again.
  EXPECT_EQ(Only(log, "ball:CollisionEnter:box").size(), static_cast<size_t>(count));
  for (const Rigidbody* ball : balls) {
    EXPECT_NEAR(ball->position().y, 0.5f, 0.05f) << "fell through or bounced off";
    EXPECT_NEAR(ball->velocity().y, 0.0f, 0.1f);
  }
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
  Rigidbody& rb = MakeBall("ball", Vector3(0), 0.5f);
  rb.SetUseGravity(false);
  rb.SetVelocity(Vector3(1, 0, 0));
  tw.Step();
  rb.transform().SetPosition(Vector3(20, 0, 0));
  tw.Step();
  // The step starts from the new place and still applies the old speed: 20 + 1/64.
  EXPECT_NEAR(rb.position().x, 20 + kStep, 1e-5f);
  EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-6f);
  // Setting the body's position moves the transform at once.
  rb.SetPosition(Vector3(-3, 1, 2));
  EXPECT_EQ(rb.transform().position(), Vector3(-3, 1, 2));
}

TEST_F(RigidbodyTest, KinematicBodyPushesADynamicOneOutOfItsWay) {
  for (const bool byTransform : {false, true}) {
    // Each pass has a world of its own, so the second pusher does not meet the first one's crate.
    engine::testing::TestWorld world;
    UseOneStepPerFrame();
    GameObject& pusher = MakeBox("pusher", Vector3(0, 0, 0), Vector3(1));
    Rigidbody& kinematic = pusher.AddComponent<Rigidbody>();
    kinematic.SetIsKinematic(true);
    GameObject& crate = MakeBox("crate", Vector3(1.5f, 0, 0), Vector3(1));
    Rigidbody& dynamic = crate.AddComponent<Rigidbody>();
    dynamic.SetUseGravity(false);
    for (int i = 1; i <= 64; ++i) {
      // Moves at 2 units a second: 1/32 a step, ending at exactly 2 after 64 steps.
      const Vector3 target(2.0f * kStep * static_cast<float>(i), 0, 0);
      if (byTransform)
        pusher.transform().SetPosition(target);
      else
        kinematic.MovePosition(target);
      world.Step();
    }
    EXPECT_NEAR(pusher.transform().position().x, 2.0f, 1e-5f) << byTransform;
    // The pusher's front ends at 2.5, so a crate just touching it has its centre at 3.0. The limit
    // leaves room for 0.1 of overlap.
    EXPECT_GT(crate.transform().position().x, 2.9f) << byTransform;  // never overlapping the pusher by much
    EXPECT_GT(dynamic.velocity().x, 0.5f) << byTransform;
  }
}

TEST_F(RigidbodyTest, KinematicSwitchedAtRunTimeStopsAndRestartsTheFall) {
  Rigidbody& rb = MakeBall("ball", Vector3(0, 10, 0), 0.5f);
  tw.Step(10);
  rb.SetIsKinematic(true);
  const Vector3 held = rb.transform().position();
  // The push must be dropped, not kept for later: if it took effect after the switch back, the
  // ball would shoot up and the last two checks would fail.
  rb.AddForce(Vector3(0, 100, 0), ForceMode::VelocityChange);  // ignored while kinematic
  tw.Step(20);
  EXPECT_EQ(rb.transform().position(), held);
  rb.SetIsKinematic(false);
  tw.Step(10);
  EXPECT_LT(rb.transform().position().y, held.y - 0.1f);
  EXPECT_LT(rb.velocity().y, 0.0f);
}

TEST_F(RigidbodyTest, FrozenAxesDoNotMove) {
  Rigidbody& rb = MakeBall("ball", Vector3(0, 10, 0), 0.5f);
  rb.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  rb.AddForce(Vector3(1, 0, 0), ForceMode::VelocityChange);
  rb.AddTorque(Vector3(0, 0, 5), ForceMode::VelocityChange);
  tw.Step(30);
  // Gravity is still on, so an unchanged height comes from the frozen axis alone.
  EXPECT_FLOAT_EQ(rb.transform().position().y, 10.0f);
  // One unit a second over 30 steps gives about 0.47, so x must stay free while y is held.
  EXPECT_GT(rb.transform().position().x, 0.4f);
  EXPECT_EQ(rb.angularVelocity(), Vector3(0));
  EXPECT_TRUE(RotationsEqual(rb.transform().rotation(), IdentityQuaternion()));
}

TEST_F(RigidbodyTest, SleepingBodyWakesOnAForce) {
  MakeBox("floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
  Rigidbody& rb = MakeBall("ball", Vector3(0, 0.5f, 0), 0.5f);
  // Puts the ball to sleep by hand, already resting on the floor, so no settling time is needed.
  rb.Sleep();
  EXPECT_TRUE(rb.IsSleeping());
  tw.Step(5);
  EXPECT_TRUE(rb.IsSleeping());
  rb.AddForce(Vector3(3, 0, 0), ForceMode::VelocityChange);
  tw.Step(5);
  EXPECT_FALSE(rb.IsSleeping());
  // 3 units a second for 5 steps is at most about 0.23, so the limit leaves room for friction.
  EXPECT_GT(rb.transform().position().x, 0.1f);
  rb.Sleep();
  rb.WakeUp();
  EXPECT_FALSE(rb.IsSleeping());
}

TEST_F(RigidbodyTest, ContinuousDetectionStopsAFastBallAtAThinWall) {
  MakeBox("wall", Vector3(5, 0, 0), Vector3(0.1f, 10, 10));
  Rigidbody& rb = MakeBall("bullet", Vector3(0), 0.1f);
  rb.SetUseGravity(false);
  rb.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
  // After one step the ball is at 4.69, short of the wall at 4.95; the next step would put it at
  // 9.38. Testing only the end positions would never see an overlap.
  rb.SetVelocity(Vector3(300, 0, 0));  // about 4.7 units a step
  tw.Step(10);
  EXPECT_LT(rb.transform().position().x, 5.0f);
}

TEST_F(RigidbodyTest, CollidersOnTheBodyAndItsChildrenFormOneCompoundBody) {
  GameObject& root = GameObject::Create("root");
  root.transform().SetPosition(Vector3(0, 5, 0));
  root.AddComponent<BoxCollider>();
  GameObject& arm = GameObject::Create("arm", root.transform());
  arm.transform().SetLocalPosition(Vector3(2, 0, 0));
  auto& armBox = arm.AddComponent<BoxCollider>();
  Rigidbody& rb = root.AddComponent<Rigidbody>();  // added last: adopts both colliders
  EXPECT_EQ(armBox.attachedRigidbody(), &rb);
  EXPECT_EQ(root.GetComponent<BoxCollider>()->attachedRigidbody(), &rb);
  MakeBox("floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
  // Just over three seconds, while a fall of 4.5 units takes about one.
  tw.Step(200);
  // Both boxes rest on the floor: the arm came down with the body.
  EXPECT_NEAR(arm.transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(root.transform().position().y, 0.5f, 0.05f);
  // Without the body the colliders are static again.
  DestroyImmediate(&rb);
  EXPECT_EQ(armBox.attachedRigidbody(), nullptr);
  EXPECT_TRUE(Physics::Raycast(Vector3(2, 5, 0), Vec3::down));
}

// Pulls its body down with a force of its own every step; optionally also sets its velocity.
class PullDown final : public Component {
 public:
  bool setVelocity = false;
  void FixedUpdate() override {
    Rigidbody& rb = *GetComponent<Rigidbody>();
    rb.AddForce(Vector3(0, -35, 0));
    // Clears the sideways speed and keeps the vertical one. The force above is queued until the
    // step, so it is not yet part of the speed written back.
    if (setVelocity) rb.SetVelocity(Vector3(0, rb.velocity().y, 0));
  }
};

TEST_F(RigidbodyTest, ALandingBodyNeverReadsAnUpwardSpeed) {
  MakeBox("floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
  for (float height : {0.02f, 0.5f, 3.0f, 8.0f}) {
    GameObject& go = GameObject::Create("capsule");
    // The capsule is 2 tall, so its centre rests at y = 1 and height is the gap below it.
    go.transform().SetPosition(Vector3(0, 1 + height, 0));
    go.AddComponent<CapsuleCollider>();
    Rigidbody& rb = go.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetConstraints(RigidbodyConstraints::FreezeRotation);
    rb.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    go.AddComponent<PullDown>();
    // Pushing it out of the floor after touchdown moves it up without a speed a ground test could read.
    float highest = -1;
    for (int i = 0; i < 128; ++i) {
      tw.Step();
      highest = std::max(highest, rb.velocity().y);
    }
    EXPECT_LT(highest, 0.01f) << height;
    EXPECT_NEAR(go.transform().position().y, 1.0f, 0.01f) << height;
    // Removed at once, because the next capsule drops onto the same spot.
    DestroyImmediate(&go);
  }
}

TEST_F(RigidbodyTest, ABodyItsScriptDrivesEveryStepStaysAwake) {
  std::vector<std::string> log;
  MakeBox("floor", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
  // This ball has no script and shows that a resting body does fall asleep in the time given.
  // Without it, the two checks for staying awake could pass for want of time.
  Rigidbody& idle = MakeBall("idle", Vector3(-5, 0.5f, 0), 0.5f);
  Rigidbody& pulled = MakeBall("pulled", Vector3(0, 0.5f, 0), 0.5f);
  pulled.SetUseGravity(false);
  pulled.gameObject().AddComponent<PullDown>();
  Rigidbody& driven = MakeBall("driven", Vector3(5, 0.5f, 0), 0.5f);
  driven.gameObject().AddComponent<PullDown>().setVelocity = true;
  driven.gameObject().AddComponent<EventLog>(&log);
  tw.Step(64 * 4);  // well past the time a body at rest takes to fall asleep
  EXPECT_TRUE(idle.IsSleeping());
  EXPECT_FALSE(pulled.IsSleeping());
  EXPECT_FALSE(driven.IsSleeping());
  // Drops the landing events, so the count below covers exactly the 64 steps that follow, one Stay
  // for each.
  log.clear();
  tw.Step(64);
  EXPECT_EQ(Only(log, "driven:CollisionStay:floor").size(), 64u);
}

// Positions of a small pile after a few seconds, exactly.
std::vector<Vector3> RunPile() {
  // A fresh world for each call, so the second run starts with nothing left over from the first.
  engine::testing::TestWorld tw;
  UseOneStepPerFrame();
  MakeBox("floor", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 24; ++i) {
    // The offsets repeat every 3 and 4 boxes and the turn grows by 10 degrees each time, so the
    // stack is uneven and topples: box 5 starts at (0.6, 6.5, 0.2), turned by 50.
    GameObject& box = MakeBox("box", Vector3(0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i), 0.2f * static_cast<float>(i % 4)),
                              Vector3(1));
    box.transform().SetEulerAngles(Vector3(0, 10.0f * static_cast<float>(i), 5));
    bodies.push_back(&box.AddComponent<Rigidbody>());
  }
  tw.Step(240);
  std::vector<Vector3> out;
  // Positions are copied out by value, since the bodies should not be used once this world is
  // gone.
  for (Rigidbody* rb : bodies) out.push_back(rb->transform().position());
  return out;
}

TEST(RigidbodyDeterminism, TheSameSceneSteppedTwiceEndsInTheSamePlace) {
  const std::vector<Vector3> first = RunPile();
  const std::vector<Vector3> second = RunPile();
  ASSERT_EQ(first.size(), second.size());
  // Compared without a tolerance: even a small difference in rounding or contact order counts as a
  // failure.
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
  // The pile really moved.
  EXPECT_LT(first.back().y, 20.0f);
}

}  // namespace
}  // namespace engine::test3d
