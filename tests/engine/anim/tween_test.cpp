/*
 * Runs tweens and sequences in a test world that advances by whole frames, then checks the values
 * they wrote and the frames on which their callbacks fired. A tween comes from a static factory,
 * takes its settings through chained setters and moves when the world steps. Callbacks append to a
 * log shared through the fixture, so order and timing are checked together. Settings have to be
 * made before the first step, since a running tween refuses them.
 */
#include "engine/anim/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/tween_sequence.h"
#include "engine/anim/tween_system.h"
#include "engine/log/log.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

// Frames are 1/64 s: every duration below is a whole number of frames.
class TweenTest : public ::testing::Test {
 protected:
  // Stamps the event with the current frame. The first step runs as frame 0, so something due
  // after n frames is logged at n - 1: a 0.125 s delay is 8 frames and ends at "@7".
  void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount())); }
  testing::TestWorld tw;
  std::vector<std::string> log;
};

TEST_F(TweenTest, DelayLoopsAndCallbacksRunInOrder) {
  // -1 lies outside the tween's 0 to 1 range, so a setter call during the delay would show.
  float value = -1;
  Tween::Float(0, 1, 0.25f, [&](float v) { value = v; })
      .SetEase(Ease::Linear)
      .SetDelay(0.125f)
      .SetLoops(3, LoopType::Yoyo)
      .OnStart([&] { Note("start"); })
      .OnStepComplete([&] { Note("loop"); })
      .OnComplete([&] { Note("complete"); })
      .OnKill([&] { Note("kill"); });
  tw.Step(7);
  EXPECT_EQ(value, -1) << "nothing happens during the delay";
  tw.Step();  // frame 7 ends the delay
  EXPECT_EQ(value, 0);
  // 24 frames over 16-frame loops is 1.5 loops, and the second loop runs from 1 back to 0.
  tw.Step(24);  // 0.375 s after the delay: halfway back in the second (yoyo) loop
  EXPECT_FLOAT_EQ(value, 0.5f);
  tw.Step(30);
  EXPECT_FLOAT_EQ(value, 1) << "three yoyo loops end at the far end";
  // The loops end 16 frames apart after the delay. On the last frame the order is fixed: step
  // complete, then complete, then kill.
  const std::vector<std::string> expected = {"start@7", "loop@23", "loop@39", "loop@55", "complete@55", "kill@55"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(Tween::ActiveTweenCount(), 0);
}

TEST_F(TweenTest, IncrementalLoopsContinueAndDefaultEaseIsOutQuad) {
  float x = 0;
  // Each incremental loop starts where the last one ended, so three loops of +1 reach 3 after 48
  // frames; the test steps 56.
  Tween::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.25f)
      .SetEase(Ease::Linear)
      .SetLoops(3, LoopType::Incremental);
  float y = 0;
  // No ease is set here, so the default shows: 1 - (1 - 0.5)² = 0.75 after 16 of 32 frames.
  Tween::Float(0, 1, 0.5f, [&](float v) { y = v; });
  tw.Step(16);
  EXPECT_FLOAT_EQ(y, 0.75f) << "OutQuad at half time";
  tw.Step(40);
  EXPECT_FLOAT_EQ(x, 3);
}

TEST_F(TweenTest, CurveEaseReadsTheCurveOverItsKeys) {
  float v = 0;
  // The curve's keys span 0 to 2 while the tween lasts 1 s, so progress has to be stretched over
  // the key range. A quarter of the way reads the curve at 0.5, giving 3·0.25² - 2·0.25³ =
  // 0.15625, times 10.
  Tween::Float(0, 10, 1.0f, [&](float f) { v = f; }).SetEase(AnimationCurve::EaseInOut(0, 0, 2, 1));
  tw.Step(16);
  EXPECT_NEAR(v, 1.5625f, 1e-4f);  // the Hermite S at a quarter
}

TEST_F(TweenTest, SequencePlaysItsTimelineAndCompletesLast) {
  auto& box = tw.Create("Box");
  Transform& t = box.transform();
  Sequence& s = Sequence::Create();
  s.Append(Tween::MoveX(t, 5, 0.25f).SetEase(Ease::Linear).OnComplete([&] { Note("A"); }));
  // Join starts together with the move appended before it, at time 0, so B fires halfway through
  // that move and adds nothing to the duration.
  s.Join(Tween::DelayedCall(0.125f, [&] { Note("B"); }));
  s.AppendInterval(0.125f);
  s.AppendCallback([&] { Note("callback"); });
  s.Append(Tween::MoveX(t, 10, 0.25f).SetEase(Ease::Linear).OnComplete([&] { Note("C"); }));
  s.OnComplete([&] { Note("sequence"); });
  // 0.25 move + 0.125 interval + 0.25 move; the callback takes no time.
  EXPECT_FLOAT_EQ(s.Duration(), 0.625f);

  tw.Step(32);
  // At 0.5 s the second move is half done. Its start is read when it begins, at x = 5; read at
  // append time it would be 0 and give 5 here.
  EXPECT_FLOAT_EQ(t.position().x, 7.5f) << "the second move started from where the first one ended";
  tw.Step(20);
  EXPECT_FLOAT_EQ(t.position().x, 10);
  const std::vector<std::string> expected = {"B@7", "A@15", "callback@23", "C@39", "sequence@39"};
  EXPECT_EQ(log, expected);
}

TEST_F(TweenTest, LoopingSequenceReplaysItsTweens) {
  float v = 0;
  int completions = 0;
  Sequence& s = Sequence::Create();
  // The child's own OnComplete fires once per pass of the sequence, while the sequence's
  // OnComplete waits for the last pass.
  s.Append(Tween::Float(0, 1, 0.25f, [&](float f) { v = f; }).SetEase(Ease::Linear).OnComplete([&] { ++completions; }));
  s.SetLoops(2).OnComplete([&] { Note("done"); });
  tw.Step(24);
  EXPECT_FLOAT_EQ(v, 0.5f);
  tw.Step(8);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(log, std::vector<std::string>({"done@31"}));
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
  auto& a = tw.Create("A");
  auto& b = tw.Create("B");
  Tween::Move(a.transform(), {10, 0, 0}, 1).SetEase(Ease::Linear);
  Tween::Scale(a.transform(), 3, 1);
  Tween::Move(b.transform(), {10, 0, 0}, 1).SetEase(Ease::Linear);
  tw.Step(32);
  EXPECT_TRUE(Tween::IsTweening(&a.transform()));
  // Kill returns how many tweens it stopped: the move and the scale. Without the second argument
  // they stay where they are and do not complete.
  EXPECT_EQ(Tween::Kill(&a.transform()), 2);
  EXPECT_FALSE(Tween::IsTweening(&a.transform()));
  tw.Step(32);
  EXPECT_FLOAT_EQ(a.transform().position().x, 5) << "stopped where it was killed";
  EXPECT_FLOAT_EQ(b.transform().position().x, 10);

  bool completed = false;
  Tween::Move(a.transform(), {-4, 0, 0}, 1).OnComplete([&] { completed = true; });
  tw.Step();
  EXPECT_EQ(Tween::Kill(&a.transform(), true), 1);
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(a.transform().position().x, -4) << "killing with complete jumps to the end";
}

TEST_F(TweenTest, TweenOfADeadTargetDiesWithoutCompleting) {
  auto& a = tw.Create("A");
  bool completed = false;
  bool killed = false;
  // A Ref does not keep the tween alive, which lets the test see it being freed.
  Ref<Tween> tween =
      Tween::LocalMoveY(a.transform(), 3, 0.5f).OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
  Sequence& s = Sequence::Create();
  s.Append(Tween::PunchScale(a.transform(), {1, 1, 1}, 0.25f));
  s.AppendCallback([&] { Note("after punch"); });
  tw.Step(4);
  Destroy(a);
  tw.Step(40);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(killed);
  EXPECT_EQ(tween, nullptr) << "the handle reads null once the tween is freed";
  // The punch still occupies its 16 frames after its target is destroyed, so the following
  // callback comes at frame 15 as planned.
  EXPECT_EQ(log, std::vector<std::string>({"after punch@15"})) << "a sequence outlives its dead child";
}

TEST_F(TweenTest, KilledSequenceStopsItsChildren) {
  float v = 0;
  bool sequenceKilled = false;
  Sequence& s = Sequence::Create();
  s.AppendInterval(0.25f).Append(Tween::Float(0, 1, 0.25f, [&](float f) { v = f; })).OnKill([&] {
    sequenceKilled = true;
  });
  s.SetId("intro");
  tw.Step(8);
  // The count is 1 because the sequence's child is not counted separately. The kill comes at frame
  // 8, before the child's start at frame 16, so v stays at 0.
  EXPECT_EQ(Tween::KillById("intro"), 1);
  tw.Step(40);
  EXPECT_EQ(v, 0);
  EXPECT_TRUE(sequenceKilled);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsStopped) {
  float scaled = 0, unscaled = 0;
  Tween::Float(0, 1, 0.5f, [&](float f) { scaled = f; }).SetEase(Ease::Linear);
  // SetUpdate(true) makes the tween follow unscaled time, so a time scale of 0 does not hold it.
  Tween::Float(0, 1, 0.5f, [&](float f) { unscaled = f; }).SetEase(Ease::Linear).SetUpdate(true);
  Time::SetTimeScale(0);
  tw.Step(16);
  EXPECT_EQ(scaled, 0);
  EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

TEST_F(TweenTest, TransformTweensReachTheirEnds) {
  auto& go = tw.Create("Piece");
  Transform& t = go.transform();
  Tween::Rotate(t, {0, 90, 0}, 0.25f);
  Tween::LocalMoveZ(t, 4, 0.25f).SetRelative();
  auto& spinner = tw.Create("Spinner");
  // FastBeyond360 keeps the full 720° instead of the shortest turn, which would be no turn at all.
  Tween::Rotate(spinner.transform(), {0, 720, 0}, 0.5f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  tw.Step(8);
  EXPECT_NEAR(spinner.transform().eulerAngles().y, 180, 1e-2f) << "a quarter of two turns";
  tw.Step(24);
  EXPECT_TRUE(RotationsEqual(t.rotation(), Euler(0, 90, 0)));
  EXPECT_FLOAT_EQ(t.localPosition().z, 4);

  // The second tween is created inside the first one's callback. It must not move in that same
  // frame, or the zero scale checked below would already be gone.
  Tween::ScaleX(t, 0, 0.125f).OnComplete([&t] { Tween::ScaleX(t, 1, 0.125f); });  // a card flip
  tw.Step(8);
  EXPECT_FLOAT_EQ(t.localScale().x, 0);
  EXPECT_FLOAT_EQ(t.localScale().y, 1);
  tw.Step(8);
  EXPECT_FLOAT_EQ(t.localScale().x, 1);

  Tween::PunchPosition(t, {0, 1, 0}, 0.25f);
  Tween::ShakePosition(spinner.transform(), 0.25f, {1, 1, 1});
  tw.Step(4);
  EXPECT_NE(t.localPosition().y, 0);
  tw.Step(12);
  EXPECT_NEAR(t.localPosition().y, 0, 1e-5f) << "a punch ends where it began";
  EXPECT_NEAR(glm::length(spinner.transform().localPosition()), 0, 1e-5f) << "so does a shake";
}

TEST_F(TweenTest, SettingsOnARunningTweenAreRefused) {
  Tween& t = Tween::Float(0, 1, 1, [](float) {});
  // One step makes the tween running; from then on SetDelay only warns and leaves the elapsed time
  // alone.
  tw.Step();
  ScopedLogCapture capture;
  t.SetDelay(5);
  EXPECT_TRUE(capture.ContainsWarning("SetDelay"));
  EXPECT_FLOAT_EQ(t.Elapsed(), 1.0f / 64);
}

}  // namespace
}  // namespace engine
