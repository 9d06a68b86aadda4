// The jump-path tracer: its stepping by hand, its path and stop rules, and the
// course check it makes possible: every marker's jump on every authored course lands.
#include <gtest/gtest.h>

#include "content/scenes/race/course_kit.h"
#include "engine/object/prefab.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics_queries.h"
#include "micro_course.h"
#include "race/ai_player_new.h"
#include "race/course_objects.h"
#include "race/attached_controls.h"
#include "race/physics_simulation.h"
#include "race/rope.h"
#include "race/swing.h"

namespace race::testing {
namespace {

// A tracer and its test runner (a runner that is not racing: no dispatch acts on it).
struct Tracer {
  explicit Tracer(MicroCourse& m) {
    m.tw.Step();
    check = &m.runner->gameObject().AddComponent<CollisionCheck>();
    sim = &m.tw.Create("Simulator").AddComponent<PhysicsSimulation>();
    sim->testPlayer = check;
  }
  CollisionCheck* check = nullptr;
  PhysicsSimulation* sim = nullptr;
  void Place(float x, float y) {
    check->SetPlayerPosition({x, y, 0});
    check->SetPlayerState(PlayerState::OnGround);
    engine::Physics::SyncTransforms();
  }
  Vector3 End() const { return sim->movePoints.back(); }
};

TEST(JumpPath, SteppedByHandWithAutomaticSteppingOffAndBackOn) {
  MicroCourse m;
  m.Floor(-5, 60);
  Tracer t(m);
  t.Place(0, 1.05f);
  // Stepping by hand is refused while the world steps itself, so a trace that moved proves it was off.
  t.sim->JumpSimulation();
  EXPECT_TRUE(engine::Physics::autoSimulation());
  ASSERT_TRUE(t.sim->lastStopped);
  // A plain jump on flat ground: about 0.86 s in the air, 8 units on at 9.5 units a second.
  EXPECT_NEAR(t.sim->lastSteps * 0.02f, 0.86f, 0.1f);
  EXPECT_NEAR(t.End().x, 8.2f, 1.0f);
  float apex = 0;
  for (const Vector3& p : t.sim->movePoints) apex = std::max(apex, p.y);
  EXPECT_NEAR(apex - 1.05f, 3.2f, 0.4f);
  // Moved back to where it started, at rest, the race's frame clock untouched.
  EXPECT_NEAR(engine::Distance(m.runner->transform().position(), Vector3(0, 1.05f, 0)), 0, 1e-3f);
  EXPECT_EQ(m.runner->GetRigidbody()->velocity(), Vector3(0));
}

TEST(JumpPath, StopRules) {
  struct Case {
    const char* name;
    float wallX;  // a wall ahead, or none (0)
    PhysicsSimulation::Direction direction;
    bool onWall;
  };
  const Case cases[] = {
      {"open ground", 0, PhysicsSimulation::Direction::right, false},
      {"wall ahead", 4, PhysicsSimulation::Direction::right, true},
      {"run left", 0, PhysicsSimulation::Direction::left, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MicroCourse m;
    m.Floor(-30, 30);
    if (c.wallX != 0) m.course->Box("Wall", c.wallX, 0, c.wallX + 1, 12);
    Tracer t(m);
    t.sim->startDirection = c.direction;
    t.Place(0, 1.05f);
    t.sim->JumpSimulation();
    ASSERT_TRUE(t.sim->lastStopped);
    EXPECT_EQ(t.check->PlayerOnWall(), c.onWall);
    const float dx = t.End().x;
    if (c.direction == PhysicsSimulation::Direction::left) {
      EXPECT_LT(dx, -6);
    } else {
      EXPECT_GT(dx, c.onWall ? 2.5f : 6);
    }
  }
}

TEST(JumpPath, PathPointAlongThePolyline) {
  const std::vector<Vector3> path{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
  const struct {
    float range;
    Vector3 point;
  } cases[] = {{0, {0, 0, 0}}, {0.25f, {1, 0, 0}}, {0.75f, {2, 1, 0}}, {1, {2, 2, 0}}, {1.5f, {0, 0, 0}}};
  for (const auto& c : cases) EXPECT_EQ(PhysicsSimulation::PathPoint(path, c.range), c.point) << c.range;
  EXPECT_EQ(PhysicsSimulation::PathPoint({{3, 3, 3}}, 0.5f), Vector3(0));
}

TEST(JumpPath, DoubleJumpGoesFurtherThanTheFirstJumpAlone) {
  MicroCourse m;
  m.Floor(-5, 80);
  Tracer t(m);
  t.Place(0, 1.05f);
  t.sim->JumpSimulation();
  const float single = t.End().x;
  ASSERT_TRUE(t.sim->doubleJumpEnable);
  t.sim->doubleJumpRange = 0.5f;
  t.sim->DoubleJump();
  EXPECT_FALSE(t.sim->doubleJumpEnable);
  ASSERT_TRUE(t.sim->lastStopped);
  EXPECT_GT(t.End().x, single + 3);
  // The kept part of the first path ends near the second jump's start, then the second path follows.
  EXPECT_NEAR(t.sim->movePoints.front().x, 0, 1e-3f);
}

TEST(JumpPath, ClimbWallGoesUpAShaftToTheHighFloor) {
  MicroCourse m;
  m.Floor(-10, 10);
  // A shaft between x 10 and 14: a hanging left wall, the high floor's side on the right.
  m.course->Box("Left", 9, 3.2f, 10, 14);
  m.Floor(14, 40, 6);
  m.Floor(10, 14, 0);
  Tracer t(m);
  t.Place(10.6f, 1.05f);
  t.sim->ClimbWall();
  ASSERT_TRUE(t.sim->lastStopped);
  EXPECT_EQ(t.check->GetPlayerState(), PlayerState::OnGround);
  EXPECT_GT(t.End().y, 6.5f);
  EXPECT_GT(t.End().x, 14);
}

TEST(JumpPath, BreakForceActsOncePerTrace) {
  MicroCourse m;
  m.Floor(-5, 60);
  engine::GameObject& zone = m.course->Trigger("Break", 1, 0, 6, 8);
  zone.AddComponent<BreakForce>();
  auto& b = *zone.GetComponent<BreakForce>();
  b.breakDirection = Vector3(-1, 0, 0);
  b.breakPower = 5;
  Tracer t(m);
  t.Place(0, 1.05f);
  t.sim->JumpSimulation();
  const float stopped = t.End().x;
  ASSERT_EQ(t.check->usedCollisions.size() >= 1, true);
  // One velocity change of 5 back: the jump ends short of the 8 units, but far from a standstill.
  EXPECT_LT(stopped, 7.5f);
  EXPECT_GT(stopped, 3.0f);
}

// --- the course check --------------------------------------------------------

struct MarkerJump {
  std::string name;
  Vector3 exit;
  bool twice;
  bool climb;
};

// Every marker a runner stands in when it leaves it (the jump fires there), with its exit point.
std::vector<MarkerJump> StandingMarkers(engine::GameObject& course, int groundMask) {
  std::vector<MarkerJump> jumps;
  for (TriggerInfo* info : course.GetComponentsInChildren<TriggerInfo>()) {
    const auto* box = info->GetComponent<engine::Collider>();
    if (!box) continue;
    const engine::Bounds b = box->bounds();
    const Vector3 exit = info->isClimbingUp ? Vector3(b.min().x + 0.6f, b.min().y + 1.05f, 0)
                                            : Vector3(b.max().x, b.min().y + 1.05f, 0);
    const auto floor = engine::Physics::Raycast(exit, engine::Vec3::down, 1.2f,
                                                engine::QueryFilter{groundMask, engine::QueryTriggerInteraction::Ignore});
    if (!floor) continue;  // a marker in the air (the hover over air boots) is no take-off
    jumps.push_back({info->gameObject().name(), exit, info->isDoubleJump, info->isClimbingUp});
  }
  return jumps;
}

class EveryCourseJump : public ::testing::TestWithParam<int> {};

TEST_P(EveryCourseJump, EveryMarkersJumpLandsOnGround) {
  MicroCourse m;
  const auto courses = content::MakeCourses();
  engine::GameObject& course = engine::Instantiate(courses[static_cast<size_t>(GetParam())]);
  Tracer t(m);
  t.sim->updatePlayerPosition = true;  // the check reads where each jump ended
  const int mask = m.runner->groundLayerMask;
  const auto jumps = StandingMarkers(course, mask);
  ASSERT_FALSE(jumps.empty());
  const engine::QueryFilter ground{mask, engine::QueryTriggerInteraction::Ignore};
  for (const MarkerJump& j : jumps) {
    SCOPED_TRACE(course.name() + ": " + j.name);
    t.Place(j.exit.x, j.exit.y);
    const auto takeOff = engine::Physics::Raycast(j.exit, engine::Vec3::down, 1.2f, ground);
    if (j.climb) {
      t.sim->ClimbWall();
    } else {
      t.sim->JumpSimulation();
      if (j.twice) {
        t.sim->doubleJumpRange = 0.3f;
        t.sim->DoubleJump();
      }
    }
    ASSERT_TRUE(t.sim->lastStopped) << "never came down";
    EXPECT_EQ(t.check->GetPlayerState(), PlayerState::OnGround) << "ended on a wall";
    const Vector3 end = t.check->transform().position();
    const auto landing = engine::Physics::Raycast(end, engine::Vec3::down, 1.2f, ground);
    ASSERT_TRUE(landing);
    // Markers stand before gaps and walls: the jump takes the runner to another floor.
    EXPECT_NE(landing.collider.get(), takeOff.collider.get()) << "landed at " << end.x << ", " << end.y;
    if (j.climb) {
      EXPECT_GT(end.y, j.exit.y + 1);
    }
    t.sim->ResetPlayer();
  }
}

// Every object a runner rides or is thrown by (trampolines, slides, poles, ropes, swings): the
// path the tracer draws off it ends standing on a floor.
TEST_P(EveryCourseJump, EveryAttachedObjectsPathEndsOnAFloor) {
  MicroCourse m;
  const auto courses = content::MakeCourses();
  engine::GameObject& course = engine::Instantiate(courses[static_cast<size_t>(GetParam())]);
  Tracer t(m);
  m.tw.Step();
  t.sim->updatePlayerPosition = true;
  const engine::QueryFilter ground{m.runner->groundLayerMask, engine::QueryTriggerInteraction::Ignore};
  int proven = 0;
  auto endsOnAFloor = [&](const std::vector<Vector3>& path, const std::string& what) {
    ASSERT_FALSE(path.empty()) << course.name() << ": " << what << " has no path";
    const Vector3 end = path.back();
    EXPECT_TRUE(engine::Physics::Raycast(end + Vector3(0, 0.5f, 0), engine::Vec3::down, 2.0f, ground))
        << course.name() << ": " << what << " ends at " << end.x << ", " << end.y;
    ++proven;
  };
  for (Trampoline* trampoline : course.GetComponentsInChildren<Trampoline>()) {
    trampoline->CalculatePaths();
    ASSERT_EQ(trampoline->paths.size(), 3u);
    for (const auto& path : trampoline->paths) endsOnAFloor(path, "a trampoline");
    trampoline->ResetPath();
    EXPECT_TRUE(trampoline->paths.empty());
  }
  for (SlidePlatform* slide : course.GetComponentsInChildren<SlidePlatform>()) {
    slide->GetEnterPosition();
    EXPECT_TRUE(slide->simulationEnabled) << "no slide under its entry point";
    slide->CalculateJumpPath();
    endsOnAFloor(slide->jumpPath, "a slide");
  }
  for (PolePlatform* pole : course.GetComponentsInChildren<PolePlatform>()) {
    EXPECT_GT(pole->GetFinishPosition().y, pole->GetStartPosition().y);
    pole->CalculateJumpPath();
    endsOnAFloor(pole->jumpPath, "a pole");
  }
  for (Rope* rope : course.GetComponentsInChildren<Rope>()) {
    if (rope->GetParentRope()) continue;  // the segments ride with their template
    rope->CalculateJumpPath();
    endsOnAFloor(rope->jumpPath, "a rope");
  }
  for (SwingRotate* swing : course.GetComponentsInChildren<SwingRotate>()) {
    swing->CalculateJumpPath();
    endsOnAFloor(swing->jumpPath, "a swing");
    swing->ResetPath();
  }
  EXPECT_GT(proven, 0) << course.name() << " has nothing to ride";
}

INSTANTIATE_TEST_SUITE_P(Courses, EveryCourseJump, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace race::testing
