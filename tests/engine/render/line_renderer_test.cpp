/*
 * Steps a test world in 1/64 s frames to check how TrailRenderer lays, ages and drops points
 * behind a moving object, and how it can remove its own object. LineRenderer is then checked
 * without stepping, for the space its points live in, its width and colour ramps, and its bounds
 * check.
 */
#include "engine/render/line_renderer.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

// The step of 1/16 is exact in binary floating point, so two frames add up to exactly 0.125 and
// the spacing threshold is met without rounding trouble.
class MovesRight : public Component {
 public:
  void Update() override { transform().Translate(Vector3(0.0625f, 0, 0), Space::World); }
};

TEST(TrailRendererTest, LaysPointsAsTheObjectMovesAndAgesThemOut) {
  testing::TestWorld tw;
  GameObject& go = tw.Create("Ball");
  auto& trail = go.AddComponent<TrailRenderer>();
  trail.SetTime(0.25f);                // 16 frames
  trail.SetMinVertexDistance(0.125f);  // every second frame at 1/16 per frame
  go.AddComponent<MovesRight>();
  // One second is four trail lifetimes, so laying and ageing have reached a steady state.
  tw.Step(64);
  // The newest point is where the object was when it was laid; none is older than 0.25 s.
  ASSERT_GT(trail.positionCount(), 0);
  const auto& points = trail.points();
  // The object may have moved one frame, 0.0625, since the last point was laid. The rest is
  // rounding slack.
  EXPECT_NEAR(points.back().position.x, go.transform().position().x, 0.0626f);
  EXPECT_GE(points.front().time, tw.world().time().time - 0.25 - 1e-9);
  // 16 frames of lifetime with a point every second frame leaves 8.
  EXPECT_EQ(trail.positionCount(), 8);
  for (size_t i = 1; i < points.size(); ++i) EXPECT_GE(Distance(points[i].position, points[i - 1].position), 0.125f);

  trail.SetEmitting(false);
  // Eight frames is half the lifetime, so half of the 8 points expire and none replace them.
  tw.Step(8);
  EXPECT_EQ(trail.positionCount(), 4) << "old points still age out";
  trail.Clear();
  EXPECT_EQ(trail.positionCount(), 0);
  tw.Step(20);
  EXPECT_EQ(trail.positionCount(), 0);
  trail.SetEmitting(true);
  // After a Clear there is no earlier point to measure from, so one frame is enough to lay the
  // first.
  tw.Step();
  EXPECT_EQ(trail.positionCount(), 1);
}

TEST(TrailRendererTest, AutodestructRemovesTheObjectOnceItsTrailIsGone) {
  testing::TestWorld tw;
  GameObject& go = tw.Create("Spark");
  auto& trail = go.AddComponent<TrailRenderer>();
  trail.SetTime(0.1f);
  trail.SetAutodestruct(true);
  Ref<GameObject> ref(&go);
  // Emission runs first so that there is a trail whose end can trigger the removal.
  tw.Step(2);
  trail.SetEmitting(false);
  // 0.1 s is 6.4 frames, so 12 frames outlast every point. The reference go must not be used after
  // this; ref compares equal to null instead of dangling.
  tw.Step(12);
  EXPECT_EQ(ref, nullptr);
}

TEST(LineRendererTest, LocalPointsFollowTheTransform) {
  testing::TestWorld tw;
  auto& line = tw.Create("Rope").AddComponent<LineRenderer>();
  // The count comes first, since SetPosition refuses an index beyond it, as the end of this test
  // shows.
  line.SetPositionCount(3);
  line.SetPosition(1, {1, 0, 0});
  line.SetPosition(2, {1, 2, 0});
  line.transform().SetPosition({0, 0, 5});
  EXPECT_EQ(line.GetWorldPosition(2), Vector3(1, 2, 0)) << "world space by default";
  line.SetUseWorldSpace(false);
  EXPECT_EQ(line.GetWorldPosition(2), Vector3(1, 2, 5));
  line.SetStartWidth(0.2f);
  line.SetEndWidth(0.6f);
  line.SetStartColor(Color::red());
  line.SetEndColor(Color::blue());
  // Halfway between 0.2 and 0.6.
  EXPECT_FLOAT_EQ(line.style().WidthAt(0.5f), 0.4f);
  EXPECT_EQ(line.style().ColorAt(1), Color::blue());
  {
    ScopedLogCapture log;
    // With three positions the last valid index is 2. The call logs an error and must not grow the
    // line.
    line.SetPosition(3, {9, 9, 9});
    EXPECT_TRUE(log.ContainsError("out of bounds"));
  }
  EXPECT_EQ(line.positionCount(), 3);
}

}  // namespace
}  // namespace engine
