// Ladders, ziplines and poles on micro-courses, and on the authored course that has them.
#include <gtest/gtest.h>

#include "micro_course.h"
#include "race/attached_controls.h"
#include "race/collision_manager.h"
#include "race_fixture.h"

namespace race::testing {
namespace {

// Builds a platform of type T that runs between two marker objects. The platform keeps pointers to
// the markers' transforms, so all three live in the micro-course's world and the returned
// reference is good only while that course exists.
template <class T>
T& Line(MicroCourse& m, const char* name, Vector3 from, Vector3 to) {
  engine::GameObject& go = m.tw.Create(name);
  T& line = go.AddComponent<T>();
  engine::GameObject& a = m.tw.Create("A");
  engine::GameObject& b = m.tw.Create("B");
  a.transform().SetPosition(from);
  b.transform().SetPosition(to);
  line.startPosition = &a.transform();
  line.finishPosition = &b.transform();
  return line;
}

TEST(AttachedMovement, ClosestPointIsTheFootOfThePerpendicular) {
  const struct {
    Vector3 start, finish, p, foot;
  } cases[] = {
      {{0, 0, 0}, {10, 0, 0}, {3, 4, 0}, {3, 0, 0}},
      {{0, 0, 2}, {0, 10, 2}, {1, 5, 0}, {0, 5, 2}},  // the start's depth kept
      {{0, 0, 0}, {4, 4, 0}, {0, 4, 7}, {2, 2, 0}},
      {{0, 0, 0}, {10, 0, 0}, {14, 1, 0}, {14, 0, 0}},  // beyond the end: the line, not the segment
  };
  // The foot is start + t * (finish - start), with t left unclamped. For the third row t = (0 * 4
  // + 4 * 4) / 32 = 0.5, which gives (2, 2, 0) and drops the point's depth of 7; for the last row
  // t = 1.4, which gives x 14.
  for (const auto& c : cases) {
    const Vector3 f = ClosestPointOnLine(c.start, c.finish, c.p);
    EXPECT_NEAR(engine::Distance(f, c.foot), 0, 1e-4f);
  }
}

TEST(AttachedMovement, ZiplineRideTimeAndRefusals) {
  MicroCourse m;
  m.Floor(-10, 100);
  Zipline& zip = Line<Zipline>(m, "Zipline", {0, 5, 0}, {19, 5, 0});
  m.Start(0, 1.05f);
  ZiplineControl& control = *m.runner->GetComponent<ZiplineControl>();
  const struct {
    Vector3 at;
    bool taken;
    float time;
  } cases[] = {
      {{0, 6, 0}, false, 0},      // above the line
      {{0, 4, 0}, false, 0},      // closer than 1.3
      {{0, 1.05f, 0}, true, 2},   // from the start: 19 units at 9.5 a second
      {{9.5f, 1.05f, 0}, true, 1},  // from the middle: half the time
  };
  for (const auto& c : cases) {
    // Rows share one runner and one zipline. Without this reset the last row would be refused,
    // because the row before it has already taken the same zipline.
    m.runner->ResetLastPlatform();
    m.runner->UpdateState(PlayerState::OnGround);
    m.body().SetPosition(c.at);
    EXPECT_EQ(control.StartZipline(&zip), c.taken) << c.at.x << "," << c.at.y;
    if (!c.taken) continue;
    EXPECT_EQ(m.runner->GetState(), PlayerState::OnZipline);
    EXPECT_NEAR(control.rideTime(), c.time, 1e-4f);
    EXPECT_NEAR(m.runner->transform().position().y, 5 - ZiplineControl::kHang, 1e-4f);
    // Taken once: the same zipline refuses until the runner lands.
    EXPECT_FALSE(control.StartZipline(&zip));
    // The predicted ride time is compared with the world's own clock; two frames of slack cover
    // the steps on which the ride begins and ends.
    const float start = m.now();
    ASSERT_TRUE(m.StepUntil([&] { return m.runner->GetState() != PlayerState::OnZipline; }, 300));
    EXPECT_NEAR(m.now() - start, c.time, 2.0f / 60.0f);
    // Wherever the runner got on, the ride ends at the finish marker, so both accepted rows end
    // near x 19.
    EXPECT_NEAR(m.runner->transform().position().x, 19, 0.4f);
    control.StopControl();
  }
}

TEST(AttachedMovement, JumpOnAZiplineLiftsAndJumps) {
  MicroCourse m;
  m.Floor(-10, 100);
  // At 9.5 a second a line of 40 lasts about four seconds, so the runner is still hanging from it
  // when the jump comes ten steps later.
  Zipline& zip = Line<Zipline>(m, "Zipline", {0, 5, 0}, {40, 5, 0});
  m.Start(0, 1.05f);
  ASSERT_TRUE(m.runner->GetComponent<ZiplineControl>()->StartZipline(&zip));
  m.tw.Step(10);
  EXPECT_TRUE(m.runner->Jump());
  m.tw.Step(2);
  // The 3.5 lift and a normal jump of 15, less two steps of gravity at most.
  EXPECT_GT(m.body().velocity().y, 15 + 3.5f - 35 * 0.05f);
  EXPECT_EQ(m.runner->GetState(), PlayerState::OnAir);
}

TEST(AttachedMovement, LadderRefusalDistanceAndAVerticalExit) {
  MicroCourse m;
  m.Floor(-10, 100);
  LadderPlatform& ladder = Line<LadderPlatform>(m, "Ladder", {5, 0, 0}, {5, 10, 0});
  ladder.exitDirection = Vector3(1, 0, 0);
  m.Start(4.5f, 1.05f);
  LadderControl& control = *m.runner->GetComponent<LadderControl>();
  EXPECT_FALSE(control.StartLadder(&ladder));  // 0.5 from the line: too close
  // Now 1.1 from the ladder's line, which is far enough. The refusal above did not use the ladder
  // up: the next call succeeds with no landing in between.
  m.body().SetPosition({3.9f, 1.05f, 0});
  EXPECT_TRUE(control.StartLadder(&ladder));
  // Getting on moves the runner sideways to 0.9 from the line, on the side it came from: 5 - 0.9 =
  // 4.1. The climb must then hold that x, which is checked again after 30 steps.
  EXPECT_NEAR(m.runner->transform().position().x, 4.1f, 1e-4f);
  EXPECT_EQ(m.runner->moveDirection, Vector3(0, 1, 0));
  m.tw.Step(30);
  EXPECT_GT(m.runner->transform().position().y, 4);
  EXPECT_NEAR(m.runner->transform().position().x, 4.1f, 0.01f);
  // A tap lets go; off a vertical ladder the runner runs on forwards, not straight up.
  EXPECT_TRUE(m.runner->Jump());
  EXPECT_EQ(m.runner->GetState(), PlayerState::OnAir);
  EXPECT_EQ(m.runner->moveDirection, Vector3(1, 0, 0));
  EXPECT_FALSE(control.StartLadder(&ladder));  // not again before landing
}

TEST(AttachedMovement, PoleSlidesDownToTheGround) {
  MicroCourse m;
  m.Floor(-10, 100);
  engine::GameObject& go = m.tw.Create("Pole");
  // A pole has no end markers; its own position gives the x that the runner is moved to.
  go.transform().SetPosition({6, 5, 0});
  PolePlatform& pole = go.AddComponent<PolePlatform>();
  pole.downGravity = 40;
  pole.exitDirection = Vector3(-1, 0, 0);
  m.Start(5.5f, 8);
  ASSERT_TRUE(m.runner->GetComponent<PoleControl>()->StartPole(&pole));
  // Compared exactly: the runner is put on the pole's x at once, from 5.5 to 6, not eased towards
  // it.
  EXPECT_EQ(m.runner->transform().position().x, 6);
  EXPECT_EQ(m.runner->moveDirection, Vector3(0, -1, 0));
  ASSERT_TRUE(m.StepUntil([&] { return m.runner->GetState() == PlayerState::OnGround; }, 300));
  // The slide direction gives way to the pole's exit direction on landing, so the runner leaves to
  // the left here.
  EXPECT_EQ(m.runner->moveDirection, Vector3(-1, 0, 0));
  EXPECT_LT(m.runner->transform().position().y, 1.2f);
}

TEST(AttachedMovement, TheTowerCourseRidesItsZiplineAndClimbsItsLadder) {
  RaceFixture f(5);
  Values::SetCompletedMapIDs("_0_1");
  ASSERT_TRUE(f.StartRace());
  bool zipped[4] = {}, climbed[4] = {};
  f.RunWithBot(
      [&] {
        // A runner is on the zipline or ladder for only part of the race, so the stop condition
        // also records what it sees. The flags are only ever set, never cleared, and survive until
        // the checks after the run.
        for (int r = 0; r < 4; ++r) {
          zipped[r] |= f.runner(r).GetState() == PlayerState::OnZipline;
          climbed[r] |= f.runner(r).GetState() == PlayerState::OnLadder;
        }
        return f.manager().finishedPlayers.size() == 4;
      },
      60 * 300);
  for (int r = 0; r < 4; ++r) {
    EXPECT_TRUE(zipped[r]) << r;
    EXPECT_TRUE(climbed[r]) << r;
  }
}


TEST(AttachedMovement, AirBootsLiftToTheHoverLineAndThrowOnAJump) {
  MicroCourse m;
  m.Floor(-10, 100);
  engine::GameObject& go = m.tw.Create("Boots");
  go.transform().SetPosition({6, 1, 0});
  go.transform().SetLocalScale({3, 2, 4});
  AirBootsPlatform& boots = go.AddComponent<AirBootsPlatform>();
  boots.airForce = 45;
  boots.forceAcceleration = 40;
  boots.maxAirForce = 70;
  boots.exitDirection = Vector3(8, 9, 0);
  // A platform at height 0 with a vertical scale of 2 hovers at 2.2. The one built here stands at
  // height 1, so its line below is 3.2.
  EXPECT_FLOAT_EQ(AirBootsControl::HoverLine(0, 2), 2.2f);
  m.Start(4, 1.05f);
  // Faces the runner against the exit, so the check on exitDirection shows that the side comes
  // from the platform: (8, 9, 0) becomes (1, 0, 0), whatever way the runner was heading.
  m.runner->moveDirection = Vector3(-1, 0, 0);
  AirBootsControl& control = *m.runner->GetComponent<AirBootsControl>();
  ASSERT_TRUE(control.StartAirBoots(&boots));
  EXPECT_FLOAT_EQ(control.exitPosition, 3.2f);
  EXPECT_EQ(control.exitDirection, Vector3(1, 0, 0));
  // Lifted to the line and held around it; steered over the platform.
  m.tw.Step(150);
  const Vector3 p = m.runner->transform().position();
  EXPECT_NEAR(p.y, 3.2f, 0.8f);
  EXPECT_EQ(m.runner->GetState(), PlayerState::OnAirBoots);
  // The hover swings about its line, so one sample could miss a drift. The lowest and highest
  // points over 60 steps must both stay in the band; the start values are far outside it, so the
  // first sample replaces them.
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 60; ++i) {
    m.tw.Step();
    low = std::min(low, m.runner->transform().position().y);
    high = std::max(high, m.runner->transform().position().y);
  }
  EXPECT_GT(low, 2.0f);
  EXPECT_LT(high, 4.5f);
  // A jump throws the runner off with the platform's exit impulse.
  EXPECT_TRUE(m.runner->Jump());
  EXPECT_EQ(m.runner->GetState(), PlayerState::OnAir);
  EXPECT_EQ(m.runner->moveDirection, Vector3(1, 0, 0));
  m.tw.Step(2);
  // The bound of 5 lies well under the upward 9 of the exit direction, which leaves room for
  // gravity over the two steps.
  EXPECT_GT(m.body().velocity().y, 5);
  EXPECT_FALSE(control.StartAirBoots(&boots));  // not again before landing
}

TEST(AttachedMovement, TheSpringsCourseUsesItsAirBoots) {
  RaceFixture f(8);
  Values::SetCompletedMapIDs("_0");
  ASSERT_TRUE(f.StartRace());
  bool hovered[4] = {};
  f.RunWithBot(
      [&] {
        for (int r = 0; r < 4; ++r) hovered[r] |= f.runner(r).GetState() == PlayerState::OnAirBoots;
        return f.manager().finishedPlayers.size() == 4;
      },
      60 * 300);
  // The run can also end by using up its step limit, so the number of finishers is checked
  // separately.
  EXPECT_EQ(f.manager().finishedPlayers.size(), 4u);
  for (int r = 0; r < 4; ++r) EXPECT_TRUE(hovered[r]) << r;
}

}  // namespace
}  // namespace race::testing
