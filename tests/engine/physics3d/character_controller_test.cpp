#include <gtest/gtest.h>

#include "tests/engine/physics3d/physics3d_scene.h"

namespace engine::test3d {
namespace {

// Walks at `walk` under gravity every physics step and counts the touches of each move.
class Walker final : public Component, public IControllerColliderHitHandler {
 public:
  Vector3 walk{0};
  float vy = 0;
  int touches = 0;  // during the last move
  CollisionFlags flags = CollisionFlags::None;
  ControllerColliderHit last;

  void FixedUpdate() override {
    CharacterController& cc = *GetComponent<CharacterController>();
    vy = cc.isGrounded() ? -1.0f : vy - 9.81f * Time::deltaTime();
    touches = 0;
    flags = cc.Move((walk + Vector3(0, vy, 0)) * Time::deltaTime());
  }
  void OnControllerColliderHit(const ControllerColliderHit& hit) override {
    ++touches;
    last = hit;
  }
};

// Moves its object at a constant velocity every physics step.
class Conveyor final : public Component {
 public:
  Vector3 velocity{0};
  void FixedUpdate() override { transform().SetPosition(transform().position() + velocity * Time::deltaTime()); }
};

class CharacterControllerTest : public ::testing::Test {
 protected:
  CharacterControllerTest() { UseOneStepPerFrame(); }
  engine::testing::TestWorld tw;

  // A player of height 2 and radius 0.5 with its feet at `feet` (centre one unit up).
  Walker& Player(Vector3 feet) {
    GameObject& go = GameObject::Create("player");
    go.transform().SetPosition(feet);
    go.AddComponent<CharacterController>().SetCenter(Vector3(0, 1, 0));
    return go.AddComponent<Walker>();
  }
  static float Feet(const Walker& w) { return w.transform().position().y; }
  static GameObject& Ramp(float degrees) {
    GameObject& ramp = MakeBox("ramp", Vector3(0, 0, 0), Vector3(40, 1, 40));
    ramp.transform().SetRotation(Euler(0, 0, degrees));
    return ramp;
  }
};

TEST_F(CharacterControllerTest, RestsJustAboveTheGroundAndTouchesItEveryStep) {
  MakeBox("floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
  Walker& w = Player(Vector3(0, 1, 0));
  tw.Step(60);
  for (int i = 0; i < 30; ++i) {
    tw.Step();
    EXPECT_TRUE(w.GetComponent<CharacterController>()->isGrounded()) << i;
    EXPECT_EQ(w.flags, CollisionFlags::Below);
    EXPECT_GE(w.touches, 1) << i;
    EXPECT_GE(Feet(w), 0.0f);
    EXPECT_LT(Feet(w), 0.1f);
  }
  EXPECT_EQ(w.last.collider->name(), "floor");
  EXPECT_NEAR(w.last.normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(w.last.point.y, 0.0f, 1e-3f);
  EXPECT_LT(w.last.moveDirection.y, -0.99f);
  // The capsule's bounds sit on the ground too.
  EXPECT_NEAR(w.GetComponent<CharacterController>()->bounds().min().y, Feet(w), 1e-4f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWall) {
  MakeBox("floor", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
  MakeBox("wall", Vector3(2, 2, 0), Vector3(1, 4, 40));  // face at x = 1.5
  Walker& w = Player(Vector3(0, 0.05f, 0));
  w.walk = Vector3(3, 0, 3);
  tw.Step(64);
  const Vector3 p = w.transform().position();
  EXPECT_NEAR(p.x, 1.0f, 0.03f);   // against the wall, radius and a small gap away
  EXPECT_GT(p.z, 2.8f);            // kept its speed along the wall
  EXPECT_TRUE(HasFlag(w.flags, CollisionFlags::Sides));
  EXPECT_TRUE(HasFlag(w.flags, CollisionFlags::Below));
  const CharacterController& cc = *w.GetComponent<CharacterController>();
  EXPECT_NEAR(cc.velocity().z, 3.0f, 0.1f);
  EXPECT_NEAR(cc.velocity().x, 0.0f, 0.1f);
}

TEST_F(CharacterControllerTest, StandsOnAWalkableSlopeAndSlidesOffASteepOne) {
  struct Case {
    float degrees;
    bool slides;
  };
  for (const Case c : {Case{20, false}, Case{55, true}}) {
    engine::testing::TestWorld world;
    UseOneStepPerFrame();
    Ramp(c.degrees);
    Walker& w = Player(Vector3(0, 3, 0));
    world.Step(60);  // landed
    const Vector3 before = w.transform().position();
    world.Step(60);
    const Vector3 after = w.transform().position();
    if (c.slides) {
      EXPECT_LT(after.y, before.y - 0.3f) << c.degrees;
    } else {
      EXPECT_NEAR(after.x, before.x, 0.01f) << c.degrees;
      EXPECT_NEAR(after.y, before.y, 0.01f) << c.degrees;
      EXPECT_TRUE(w.GetComponent<CharacterController>()->isGrounded());
    }
  }
}

TEST_F(CharacterControllerTest, ClimbsLowStepsButNotHighOnes) {
  MakeBox("floor", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
  MakeBox("step", Vector3(4, 0.1f, -3), Vector3(4, 0.2f, 2));   // 0.2 high: within the step offset
  MakeBox("ledge", Vector3(4, 0.3f, 3), Vector3(4, 0.6f, 2));   // 0.6 high: a wall
  Walker& low = Player(Vector3(0, 0.05f, -3));
  Walker& high = Player(Vector3(0, 0.05f, 3));
  low.walk = high.walk = Vector3(2, 0, 0);
  tw.Step(128);
  EXPECT_NEAR(Feet(low), 0.2f, 0.05f);
  EXPECT_GT(low.transform().position().x, 3.5f);
  EXPECT_NEAR(Feet(high), 0.0f, 0.05f);
  EXPECT_NEAR(high.transform().position().x, 1.5f, 0.05f);
  // Pressing against the ledge it holds still and feels it at its side.
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 10; ++i) {
    tw.Step();
    lo = std::min(lo, high.transform().position().x);
    hi = std::max(hi, high.transform().position().x);
    EXPECT_EQ(high.flags, CollisionFlags::Sides | CollisionFlags::Below);
  }
  EXPECT_LT(hi - lo, 1e-3f);
}

TEST_F(CharacterControllerTest, RidesAMovingPlatformItSteppedOnto) {
  MakeBox("floor", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
  GameObject& platform = MakeBox("platform", Vector3(3, 0.1f, 0), Vector3(3, 0.2f, 3));
  Conveyor& conveyor = platform.AddComponent<Conveyor>();
  Walker& w = Player(Vector3(0, 0.05f, 0));
  w.walk = Vector3(2, 0, 0);
  tw.Step(64);  // onto the platform, which stands still for now
  ASSERT_NEAR(Feet(w), 0.2f, 0.05f);
  w.walk = Vector3(0);
  conveyor.velocity = Vector3(0, 0, 1);
  const Vector3 before = w.transform().position();
  tw.Step(64);
  const Vector3 after = w.transform().position();
  EXPECT_NEAR(after.z - before.z, 1.0f, 0.05f);
  EXPECT_NEAR(after.x, before.x, 0.02f);
  EXPECT_NEAR(Feet(w), 0.2f, 0.05f);
  EXPECT_NEAR(w.GetComponent<CharacterController>()->velocity().z, 1.0f, 0.05f);
  // Parented to the platform, the hierarchy carries it and the ride is not added twice.
  w.transform().SetParent(&platform.transform());
  const float z = w.transform().position().z;
  tw.Step(64);
  EXPECT_NEAR(w.transform().position().z - z, 1.0f, 0.05f);
}

TEST_F(CharacterControllerTest, ReportsTheCeilingAndStaysUprightWhenTurned) {
  MakeBox("floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
  MakeBox("ceiling", Vector3(0, 3, 0), Vector3(20, 1, 20));  // underside at 2.5
  Walker& w = Player(Vector3(0, 0.05f, 0));
  w.SetEnabled(false);
  CharacterController& cc = *w.GetComponent<CharacterController>();
  const CollisionFlags flags = cc.Move(Vector3(0, 2, 0));
  EXPECT_EQ(flags, CollisionFlags::Above);
  EXPECT_NEAR(cc.bounds().max().y, 2.5f, 0.03f);
  // Turned on its side, the capsule is still upright.
  w.transform().SetEulerAngles(Vector3(0, 0, 90));
  cc.Move(Vector3(0, -0.1f, 0));
  EXPECT_NEAR(cc.bounds().size().y, 2.0f, 1e-4f);
  EXPECT_NEAR(cc.bounds().size().x, 1.0f, 1e-4f);
}

TEST_F(CharacterControllerTest, ResizingChangesTheCapsule) {
  MakeBox("floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
  MakeBox("tunnel roof", Vector3(3, 2.1f, 0), Vector3(2, 1, 4));  // underside at 1.6
  Walker& w = Player(Vector3(0, 0.05f, 0));
  CharacterController& cc = *w.GetComponent<CharacterController>();
  w.walk = Vector3(2, 0, 0);
  tw.Step(64);
  EXPECT_LT(w.transform().position().x, 2.0f);  // too tall for the tunnel
  cc.SetHeight(1.4f);
  cc.SetCenter(Vector3(0, 0.7f, 0));
  tw.Step(64);
  EXPECT_GT(w.transform().position().x, 3.0f);
  EXPECT_NEAR(cc.bounds().size().y, 1.4f, 1e-4f);
}

TEST_F(CharacterControllerTest, TriggersSeeTheMoverAndADisabledMoverDoesNotMove) {
  std::vector<std::string> log;
  MakeBox("floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
  MakeTrigger("water", Vector3(3, 1, 0), Vector3(2, 2, 2)).AddComponent<EventLog>(&log);
  Walker& w = Player(Vector3(0, 0.05f, 0));
  w.gameObject().AddComponent<EventLog>(&log);
  w.walk = Vector3(2, 0, 0);
  tw.Step(64);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "water:TriggerEnter:player");
  EXPECT_EQ(log[1], "player:TriggerEnter:water");
  EXPECT_FALSE(Only(log, "player:TriggerStay:water").empty());
  // Triggers never block the mover.
  EXPECT_GT(w.transform().position().x, 1.9f);

  CharacterController& cc = *w.GetComponent<CharacterController>();
  cc.SetEnabled(false);
  ScopedLogCapture capture;
  const Vector3 before = w.transform().position();
  EXPECT_EQ(cc.Move(Vector3(1, 0, 0)), CollisionFlags::None);
  EXPECT_EQ(w.transform().position(), before);
  EXPECT_TRUE(capture.ContainsWarning("inactive controller"));
  // And a disabled mover no longer stands in the way.
  EXPECT_FALSE(Physics::CheckSphere(cc.transform().position() + Vector3(0, 1, 0), 0.2f,
                                    {Physics::AllLayers, QueryTriggerInteraction::Ignore}));
}

TEST_F(CharacterControllerTest, AMoverAndABodyOnOneObjectIgnoreEachOther) {
  // Switching a character between the mover and a body: for a moment both are on the object.
  std::vector<std::string> log;
  MakeBox("floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
  Walker& w = Player(Vector3(0, 0.02f, 0));
  w.SetEnabled(false);
  w.gameObject().AddComponent<EventLog>(&log);
  CharacterController& cc = *w.GetComponent<CharacterController>();
  Rigidbody& rb = w.gameObject().AddComponent<Rigidbody>();
  rb.SetUseGravity(false);
  rb.SetConstraints(RigidbodyConstraints::FreezeRotation);
  CapsuleCollider& capsule = w.gameObject().AddComponent<CapsuleCollider>();
  capsule.SetCenter(cc.center());
  tw.Step(10);
  // The body stays where it was put: the mover does not push it out of itself.
  EXPECT_NEAR(Distance(w.transform().position(), Vector3(0, 0.02f, 0)), 0.0f, 1e-4f);
  // Nor does the body's capsule stand in the mover's way.
  EXPECT_EQ(cc.Move(Vector3(0.1f, 0, 0)), CollisionFlags::None);
  EXPECT_NEAR(w.transform().position().x, 0.1f, 1e-4f);
  EXPECT_NEAR(w.transform().position().y, 0.02f, 1e-4f);
  tw.Step(10);
  EXPECT_NEAR(w.transform().position().x, 0.1f, 1e-4f);
  EXPECT_TRUE(Only(log, ":player").empty());  // no contact of the character with itself
  // Once the body has gone, the mover moves as before.
  Destroy(&capsule);
  Destroy(&rb);
  tw.Step();
  w.SetEnabled(true);
  w.walk = Vector3(2, 0, 0);
  tw.Step(32);
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_NEAR(w.transform().position().x, 1.1f, 0.05f);
}

TEST_F(CharacterControllerTest, BodiesBumpIntoTheMover) {
  Walker& w = Player(Vector3(0, 0, 0));
  w.SetEnabled(false);  // stands still, no gravity
  Rigidbody& ball = MakeBall("ball", Vector3(-3, 1, 0), 0.25f);
  ball.SetUseGravity(false);
  ball.SetVelocity(Vector3(4, 0, 0));
  tw.Step(64);
  EXPECT_LT(ball.transform().position().x, -0.7f);
}

}  // namespace
}  // namespace engine::test3d
