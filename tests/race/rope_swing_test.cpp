// The rope (built from jointed segments, climbed while it swings) and the swing
// (rocking, its travel-time prediction, the carry and the hang), on micro-courses.
#include <gtest/gtest.h>

#include "engine/physics3d/joints.h"
#include "engine/physics3d/rigidbody.h"
#include "micro_course.h"
#include "race/rope.h"
#include "race/swing.h"

namespace race::testing {
namespace {

TEST(Rope, SegmentCountAndDragStart) {
  const struct {
    float distance, scale;
    int segments;
  } counts[] = {{2.0f, 0.5f, 5}, {1.9f, 0.5f, 4}, {0, 0.5f, 1}, {3, 1, 4}, {2, 0, 1}};
  for (const auto& c : counts)
    EXPECT_EQ(RunS2RopeSpawn::SegmentCount(c.distance, c.scale), c.segments) << c.distance << " / " << c.scale;
  // From k - 7 once 0.3 k passes 7, else from 0.7 k.
  const struct {
    int k, start;
  } drags[] = {{5, 3}, {10, 7}, {23, 16}, {24, 17}, {30, 23}};
  for (const auto& d : drags) EXPECT_EQ(RunS2RopeSpawn::DragStartIndex(d.k), d.start) << d.k;
}

TEST(Rope, BuiltFromJointedSegmentsWithAFixedTop) {
  MicroCourse m;
  m.Floor(-5, 40);
  // rope_platform at the top, the lower end 5 below: a distance of 0.5 x 4 = 2, segments of 0.5.
  engine::GameObject& root = m.course->RopeAt(10, 9, 4, Vector3(6, 10, 0));
  m.tw.Step(2);
  RunS2RopeSpawn& spawn = *root.GetComponent<RunS2RopeSpawn>();
  EXPECT_NEAR(spawn.ropeDistance, 2, 1e-4f);
  ASSERT_EQ(spawn.rigids.size(), 5u);
  EXPECT_TRUE(spawn.rigids[0]->isKinematic());
  for (size_t i = 1; i < spawn.rigids.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(spawn.rigids[i]->isKinematic());
    auto* joint = spawn.rigids[i]->GetComponent<engine::CharacterJoint>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->connectedBody(), spawn.rigids[i - 1].get());
    EXPECT_GE(spawn.rigids[i]->drag(), 0);
    Rope* part = spawn.rigids[i]->GetComponent<Rope>();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetParentRope(), spawn.rope.get());
  }
  const Vector3 top = spawn.rigids[0]->position();
  m.tw.Step(120);
  // The top stays put; the rest swings under gravity, hung from it.
  EXPECT_NEAR(engine::Distance(spawn.rigids[0]->position(), top), 0, 1e-3f);
  EXPECT_LT(spawn.rigids.back()->position().y, top.y - 2);
  EXPECT_EQ(spawn.GetClosestRopePart(spawn.rigids[3]->position()), spawn.rigids[3]->GetComponent<Rope>());
}

TEST(Rope, RunnerGrabsClimbsFasterAndLetsGoAtTheExit) {
  MicroCourse m;
  m.Floor(-5, 12);
  m.Floor(16, 60, 2);
  m.course->RopeAt(12.5f, 10, 1.5f, Vector3(7, 9, 0));
  m.Start(0);
  auto* rope = m.runner->GetComponent<RopeControl>();
  ASSERT_TRUE(m.StepUntil([&] { return m.runner->GetState() == PlayerState::OnRope; }, 240));
  // The climb starts at a fifth of the rope's speed and approaches it.
  m.tw.Step(2);
  EXPECT_LT(rope->climbFactor, 0.35f);
  const float y0 = m.runner->transform().position().y;
  m.tw.Step(20);
  EXPECT_GT(rope->climbFactor, 0.5f);
  EXPECT_GT(m.runner->transform().position().y, y0 + 1);
  ASSERT_TRUE(m.StepUntil([&] { return m.runner->GetState() != PlayerState::OnRope; }, 300));
  EXPECT_EQ(m.runner->GetState(), PlayerState::OnAir);
  ASSERT_TRUE(m.StepUntil([&] { return m.runner->GetState() == PlayerState::OnGround; }, 300));
  EXPECT_GT(m.runner->transform().position().x, 16);
  EXPECT_GT(m.runner->transform().position().y, 2.5f);
}

// --- the swing -------------------------------------------------------------

SwingRotate& Rocker(MicroCourse& m, float speed = 90) {
  SwingRotate& r = m.tw.Create("Rocker").AddComponent<SwingRotate>();
  r.startEular = Vector3(0, 0, 60);
  r.finishEular = Vector3(0, 0, -60);
  r.speed = speed;
  return r;
}

TEST(Swing, PositionAcrossTheRocking) {
  MicroCourse m;
  SwingRotate& r = Rocker(m);
  const struct {
    float z, position;
  } cases[] = {{30, 0.5f}, {330, -0.5f}, {0, 0}, {60, 1}, {300, -1}};
  for (const auto& c : cases) {
    r.transform().SetLocalEulerAngles(Vector3(0, 0, c.z));
    EXPECT_NEAR(r.GetSwingPosition(), c.position, 1e-4f) << c.z;
  }
  EXPECT_EQ(SwingControl::Remap(0.5f, -1, 1, 0, 1), 0.75f);
}

TEST(Swing, TravelTimeEndsAlsoWhenPausedOrStopped) {
  MicroCourse m;
  SwingRotate& r = Rocker(m);
  const float dt = 0.02f;
  const struct {
    const char* name;
    float from;
    int direction;
    float target, frame, curve, seconds;
  } cases[] = {
      {"up to the top", 0, 1, 60, dt, 1, 0.68f},  // 1.8 degrees a frame: past 60 after 34 frames
      {"down to the bottom", 0, -1, -60, dt, 1, 0.68f},
      {"already past", 61, 1, 60, dt, 1, 0},
      {"paused (no frame time)", 0, 1, 60, 0, 1, 0},
      {"the speed curve at 0", 0, 1, 60, dt, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    r.speedCurve = engine::AnimationCurve::Constant(-1, 1, c.curve);
    EXPECT_NEAR(r.Simulate(Vector3(0, 0, c.from), c.direction, c.target, c.frame), c.seconds, 1e-3f);
  }
}

TEST(Swing, StopTimeAtTheSameEndOrTheOther) {
  MicroCourse m;
  SwingRotate& r = Rocker(m);
  m.tw.Step(2);  // rocking from 0 towards the top (60)
  r.SetEnabled(false);
  r.transform().SetLocalEulerAngles(Vector3(0, 0, 0));
  r.startDirection = 1;
  r.targetAngle = 60;
  const float dt = engine::Time::deltaTime();
  const float up = r.Simulate(Vector3(0), 1, 60, dt), down = r.Simulate(Vector3(0, 0, 60), -1, -60, dt);
  // Leaving to the left stops at the top, the end it heads for now; leaving right, at the bottom, after it.
  const SwingStopData left = r.CalculateStopTime(-1), right = r.CalculateStopTime(1);
  EXPECT_EQ(left.stopAngle, 60);
  EXPECT_NEAR(left.stopTime, up, 1e-4f);
  EXPECT_EQ(right.stopAngle, -60);
  EXPECT_NEAR(right.stopTime, up + down, 1e-4f);
  EXPECT_NEAR(down, 4.0f / 3.0f, 0.05f);
  EXPECT_NEAR(left.fullTurnTime, 2 * down, 0.1f);
}

TEST(Swing, RockingOvershootsOneFrameThenSnapsAndTurns) {
  MicroCourse m;
  SwingRotate& r = Rocker(m);
  float highest = 0;
  bool turned = false;
  for (int i = 0; i < 120 && !turned; ++i) {
    m.tw.Step();
    const float z = SwingRotate::GetZEuler(r.transform().localEulerAngles());
    if (r.startDirection == -1) {
      turned = true;
      // Snapped exactly to the end, then at once the first step back (1.5 degrees a frame).
      EXPECT_NEAR(z, 60 - 1.5f, 1e-3f);
    } else {
      highest = std::max(highest, z);
    }
  }
  ASSERT_TRUE(turned);
  EXPECT_GT(highest, 60);
  EXPECT_LE(highest, 60 + 2 * 1.5f + 1e-3f);  // at most a frame past the end (1.5 degrees a frame)
  EXPECT_EQ(r.targetAngle, -60);
}

TEST(Swing, AngleAroundTheBarMatchesThePlacement) {
  const Vector3 bar(3, 4, 0), offset(-0.3f, -0.5f, 0);
  for (float a : {0.0f, 45.0f, 90.0f, 200.0f, 359.0f}) {
    const Vector3 at = bar + engine::Euler(0, 0, a) * offset;
    EXPECT_NEAR(SwingControl::AngleAround(bar, at, offset), a, 0.01f) << a;
  }
}

TEST(Swing, RunnerIsCarriedHangsAndJumpsOff) {
  for (bool carry : {false, true}) {
    SCOPED_TRACE(carry ? "carried round to the stop angle" : "spun round the bar");
    MicroCourse m;
    m.Floor(-5, 60);
    engine::GameObject& rocker = m.course->SwingAt(14, 6.5f, Vector3(8, 10, 0));
    m.runner->GetComponent<SwingControl>()->useNewAnimation = carry;
    m.Start(0);
    ASSERT_TRUE(m.StepUntil([&] { return m.runner->GetState() == PlayerState::OnSwing; }, 240));
    EXPECT_TRUE(rocker.GetComponent<SwingRotate>()->enabled());
    m.tw.Step(90);
    EXPECT_EQ(m.runner->GetState(), PlayerState::OnSwing);
    // Held at the bar, off the ground.
    const Vector3 bar = rocker.transform().Find("Bar")->position();
    EXPECT_LT(engine::Distance(m.runner->transform().position(), bar), 2.5f);
    const float x = m.runner->transform().position().x;
    ASSERT_TRUE(m.runner->Jump());
    EXPECT_EQ(m.runner->GetState(), PlayerState::OnAir);
    ASSERT_TRUE(m.StepUntil([&] { return m.runner->GetState() == PlayerState::OnGround; }, 300));
    EXPECT_GT(m.runner->transform().position().x, x + 3);
    // Landing clears the swing: it may take the runner again.
    EXPECT_EQ(m.runner->GetLastPlatform(), nullptr);
  }
}

}  // namespace
}  // namespace race::testing
