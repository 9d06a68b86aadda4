/*
 * Checks curve evaluation against hand-computed values, then the rules that keep the key list in
 * order. Evaluation is one table covering key hits, Hermite segments and times outside the key
 * range, compared within 1e-5. The key test is a single sequence in which each call depends on the
 * list left by the one before it.
 */
#include "engine/anim/animation_curve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

struct CurveCase {
  const char* what;
  AnimationCurve curve;
  float time;
  float expected;
};

// The ramp runs from 0 to 1 over one second, so the value returned equals the wrapped local time.
// A loop sampled at 1.25 therefore reads 0.25, and a ping-pong reads 0.75.
AnimationCurve Wrapped(WrapMode pre, WrapMode post) {
  AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
  c.preWrapMode = pre;
  c.postWrapMode = post;
  return c;
}

TEST(AnimationCurveTest, EvaluatesKeysSegmentsAndWrapModes) {
  const float inf = std::numeric_limits<float>::infinity();
  // Keys given as time and value alone have flat tangents. Halfway from 10 to -2 the segment is
  // then at the plain average, 4.
  const AnimationCurve threeKeys{{0, 0}, {1, 10}, {3, -2}};
  // The ease at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625. In the bent segment both values are
  // 0, so only the out tangent counts: its basis weight at 0.5 is 0.125, times 2 gives 0.25.
  const CurveCase cases[] = {
      {"empty curve", AnimationCurve(), 0.5f, 0.0f},
      {"single key anywhere", AnimationCurve{{2, 7}}, -5.0f, 7.0f},
      {"on the first key", threeKeys, 0.0f, 0.0f},
      {"on a middle key", threeKeys, 1.0f, 10.0f},
      {"on the last key", threeKeys, 3.0f, -2.0f},
      {"middle of a flat-tangent segment", threeKeys, 2.0f, 4.0f},
      {"ease in-out at a quarter (Hermite basis)", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
      {"linear with its slopes as tangents", AnimationCurve::Linear(0, 0, 2, 4), 1.0f, 2.0f},
      {"an out tangent bends the segment", AnimationCurve{{0, 0, 0, 2}, {1, 0, 0, 0}}, 0.5f, 0.25f},
      {"infinite tangent holds the value (step)", AnimationCurve{{0, 3, 0, inf}, {1, 9, 0, 0}}, 0.99f, 3.0f},
      {"constant", AnimationCurve::Constant(0, 1, 3), 0.4f, 3.0f},
      {"clamp after the end", Wrapped(WrapMode::Clamp, WrapMode::Clamp), 5.0f, 1.0f},
      {"clamp before the start", Wrapped(WrapMode::Clamp, WrapMode::Clamp), -3.0f, 0.0f},
      {"loop after the end", Wrapped(WrapMode::Clamp, WrapMode::Loop), 1.25f, 0.25f},
      {"loop at a whole cycle restarts", Wrapped(WrapMode::Clamp, WrapMode::Loop), 2.0f, 0.0f},
      {"loop before the start", Wrapped(WrapMode::Loop, WrapMode::Clamp), -0.25f, 0.75f},
      {"ping-pong after the end", Wrapped(WrapMode::Clamp, WrapMode::PingPong), 1.25f, 0.75f},
      {"ping-pong a cycle and a half on", Wrapped(WrapMode::Clamp, WrapMode::PingPong), 2.5f, 0.5f},
      {"ping-pong before the start", Wrapped(WrapMode::PingPong, WrapMode::Clamp), -0.25f, 0.25f},
  };
  for (const CurveCase& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurveTest, KeysStaySortedAndUnique) {
  AnimationCurve c;
  // AddKey returns the index at which the key lands after sorting, so time 0 goes in front of time
  // 1 and also gets 0.
  EXPECT_EQ(c.AddKey(1, 10), 0);
  EXPECT_EQ(c.AddKey(0, 0), 0);
  EXPECT_EQ(c.AddKey(2, 20), 2);
  EXPECT_EQ(c.AddKey(1, 99), -1) << "a second key at the same time is refused";
  EXPECT_EQ(c.length(), 3);
  EXPECT_EQ(c[1].value, 10);
  // The key at time 0 moves to 5, which turns the times 0, 1, 2 into 1, 2, 5, so its new index is
  // 2.
  EXPECT_EQ(c.MoveKey(0, Keyframe(5, 50)), 2);
  EXPECT_EQ(c.keys().front().time, 1);
  EXPECT_EQ(c.MoveKey(0, Keyframe(2, 0)), -1) << "moving onto another key is refused and changes nothing";
  EXPECT_EQ(c.keys().front().time, 1);
  c.RemoveKey(0);
  EXPECT_EQ(c.length(), 2);
  EXPECT_EQ(c.StartTime(), 2);
  EXPECT_EQ(c.EndTime(), 5);
}

}  // namespace
}  // namespace engine
