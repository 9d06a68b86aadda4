/*
 * Plays scripted pointer input into a SwipeRecognizer living in a TestWorld and checks what it
 * reports, and in which frame. Input is queued under a frame number before the world is stepped,
 * so a test lists its whole gesture first and then runs it. Listeners on the three swipe signals
 * append to one list in order of arrival, and the checks filter that list by kind. A plain table
 * test covers the static direction rule without a world.
 */
#include "core/layout/swipe_recognizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/layout/device_helper.h"
#include "engine/testing/test_world.h"

namespace {

using engine::MouseButtonEvent;
using engine::MouseMoveEvent;
using engine::Vector2;

// One signal as it arrived. An "ended" signal carries no delta, so its entry holds zero there and
// just the direction counts.
struct Recorded {
  int frame;
  std::string what;  // "dots", "inches", "ended"
  Vector2 delta{0};
  EDirection direction;
};

class SwipeRecognizerTest : public ::testing::Test {
 protected:
  // DeviceHelper keeps state outside the fixture, and the tests use different screen heights.
  // Clearing it on both sides keeps one test's screen from deciding the next one's result.
  void SetUp() override { DeviceHelper::ResetForTesting(); }
  void TearDown() override { DeviceHelper::ResetForTesting(); }

  // Must run before the first step: the screen size is queued for frame 0, ahead of the presses,
  // which start at frame 2. Listeners are attached here too, so no signal can be missed.
  void Build(int width, int height, float dpi) {
    tw.input().Queue(0, engine::ScreenEvent{width, height, dpi});
    auto& go = tw.Create("Swipe");
    swipe = &go.AddComponent<SwipeRecognizer>();
    swipe->OnSwipeDotsContinue.AddListener([this](Vector2 d, EDirection dir) {
      events.push_back({engine::Time::frameCount(), "dots", d, dir});
    });
    swipe->OnSwipeInchesContinue.AddListener([this](Vector2 d, EDirection dir) {
      events.push_back({engine::Time::frameCount(), "inches", d, dir});
    });
    swipe->OnSwipeEnded.AddListener(
        [this](EDirection dir) { events.push_back({engine::Time::frameCount(), "ended", Vector2(0), dir}); });
  }
  // Returns copies in arrival order, so front() is the earliest signal of that kind and back() the
  // latest. Check the size before indexing, since a kind that never fired gives an empty list.
  std::vector<Recorded> Of(const std::string& what) const {
    std::vector<Recorded> out;
    for (const auto& e : events)
      if (e.what == what) out.push_back(e);
    return out;
  }

  engine::testing::TestWorld tw;
  // Borrowed from the world's object and null until Build has run.
  SwipeRecognizer* swipe = nullptr;
  std::vector<Recorded> events;
};

// Horizontal wins only when its absolute value is strictly larger: (31, -30) is Right, while (-30,
// 30) ties and goes to the vertical axis as Up. A vertical result is Up only for y above zero,
// which is why (0, 0) gives Down.
TEST(SwipeDirectionTest, LargerAxisWinsAndTiesAreVertical) {
  struct Case {
    Vector2 delta;
    EDirection expected;
  } cases[] = {
      {{-30, 30}, EDirection::Up},  {{31, -30}, EDirection::Right}, {{30, 30}, EDirection::Up},
      {{0, 0}, EDirection::Down},   {{-31, 30}, EDirection::Left},  {{0, -5}, EDirection::Down},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SwipeRecognizer::GetSwipeDirection(c.delta), c.expected) << c.delta.x << "," << c.delta.y;
}

// Deltas are measured from the press position (100, 500), not from the previous frame: the move to
// (340, 560) gives (240, 60) and the release at (400, 440) gives (300, -60).
TEST_F(SwipeRecognizerTest, ReportsDeltasWhileHeldAndEndsOneFrameAfterRelease) {
  Build(1080, 1920, 400);
  tw.input().Queue(2, MouseButtonEvent{0, true, Vector2(100, 500)});
  tw.input().Queue(3, MouseMoveEvent{Vector2(100, 500)});
  tw.input().Queue(4, MouseMoveEvent{Vector2(340, 560)});
  tw.input().Queue(5, MouseButtonEvent{0, false, Vector2(400, 440)});
  tw.Step(8);

  const auto dots = Of("dots");
  ASSERT_EQ(dots.size(), 4u);  // frames 3, 4, 5 (release) and 6 (the frame after)
  EXPECT_EQ(dots[0].frame, 3);
  EXPECT_EQ(dots[0].delta, Vector2(0, 0));
  EXPECT_EQ(dots[0].direction, EDirection::Down);
  EXPECT_EQ(dots[1].delta, Vector2(240, 60));
  EXPECT_EQ(dots[1].direction, EDirection::Right);
  EXPECT_EQ(dots[2].frame, 5);
  EXPECT_EQ(dots[2].delta, Vector2(300, -60));
  EXPECT_EQ(dots[3].frame, 6);

  const auto inches = Of("inches");
  ASSERT_EQ(inches.size(), 4u);
  // Both axes are divided by the same 1920, the screen height, so the x value is 240 / 1920 * 24.5
  // = 3.0625. The 400 dpi passed to Build does not enter the expected value.
  EXPECT_FLOAT_EQ(inches[1].delta.x, 240.0f / 1920 * 24.5f);
  EXPECT_FLOAT_EQ(inches[1].delta.y, 60.0f / 1920 * 24.5f);

  const auto ended = Of("ended");
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].frame, 6);
  // The end takes its direction from the last delta, (300, -60), where 300 outweighs 60.
  EXPECT_EQ(ended[0].direction, EDirection::Right);
  EXPECT_EQ(swipe->swipeState(), SwipeRecognizer::SwipeState::Released);
}

// A press without movement is still a swipe: zero deltas are reported and the end gets the
// direction of (0, 0).
TEST_F(SwipeRecognizerTest, TapWithoutMovementEndsDown) {
  Build(1080, 1920, 400);
  tw.input().Queue(2, MouseButtonEvent{0, true, Vector2(50, 50)});
  tw.input().Queue(4, MouseButtonEvent{0, false, Vector2(50, 50)});
  tw.Step(7);
  const auto dots = Of("dots");
  ASSERT_EQ(dots.size(), 3u);  // frames 3, 4 and 5; none in the press frame
  EXPECT_EQ(dots.front().frame, 3);
  EXPECT_EQ(dots.back().frame, 5);
  for (const auto& d : dots) EXPECT_EQ(d.delta, Vector2(0, 0));
  ASSERT_EQ(Of("ended").size(), 1u);
  EXPECT_EQ(Of("ended")[0].direction, EDirection::Down);
}

TEST_F(SwipeRecognizerTest, FirstTouchDrivesThePointer) {
  Build(1080, 1920, 400);
  tw.input().Queue(2, engine::TouchEvent{engine::TouchEvent::Kind::Down, 7, Vector2(10, 10)});
  tw.input().Queue(3, engine::TouchEvent{engine::TouchEvent::Kind::Move, 7, Vector2(10, 90)});
  tw.input().Queue(4, engine::TouchEvent{engine::TouchEvent::Kind::Up, 7, Vector2(10, 90)});
  tw.Step(6);
  ASSERT_EQ(Of("ended").size(), 1u);
  EXPECT_EQ(Of("ended")[0].frame, 5);
  EXPECT_EQ(Of("ended")[0].direction, EDirection::Up);
  EXPECT_EQ(Of("dots").back().delta, Vector2(0, 80));
}

// The press lies 150 below the top edge of a 2340 high screen, at y = 2190. Both continue signals
// stay silent there, yet the movement is still tracked, as the end knows it went 40 to the right.
TEST_F(SwipeRecognizerTest, NearTheTopOfATallScreenOnlyTheEndIsReported) {
  Build(1080, 2340, 400);
  tw.input().Queue(2, MouseButtonEvent{0, true, Vector2(500, 2340 - 150)});
  tw.input().Queue(3, MouseMoveEvent{Vector2(520, 2340 - 150)});
  tw.input().Queue(4, MouseButtonEvent{0, false, Vector2(540, 2340 - 150)});
  tw.Step(6);
  EXPECT_TRUE(Of("dots").empty());
  EXPECT_TRUE(Of("inches").empty());
  ASSERT_EQ(Of("ended").size(), 1u);
  EXPECT_EQ(Of("ended")[0].direction, EDirection::Right);
}

// Counterpart of the tall screen test: the same distance of 150 from the top, but at a height of
// 1920, does not silence the deltas.
TEST_F(SwipeRecognizerTest, SamePositionOnANormalScreenIsReported) {
  Build(1080, 1920, 400);
  tw.input().Queue(2, MouseButtonEvent{0, true, Vector2(500, 1920 - 150)});
  tw.input().Queue(3, MouseButtonEvent{0, false, Vector2(500, 1920 - 150)});
  tw.Step(5);
  EXPECT_FALSE(Of("dots").empty());
}

// The pointer stays down across Reset, so the next frame acts as a new press at the current
// position. The later move to (0, 320) therefore counts 20 from (0, 300), not 320 from the old
// start.
TEST_F(SwipeRecognizerTest, ResetWhileHeldStartsAFreshSwipe) {
  Build(1080, 1920, 400);
  tw.input().Queue(2, MouseButtonEvent{0, true, Vector2(0, 0)});
  tw.input().Queue(3, MouseMoveEvent{Vector2(0, 300)});
  tw.input().Queue(5, MouseMoveEvent{Vector2(0, 320)});
  tw.Step(4);  // frames 0 to 3
  ASSERT_FALSE(Of("dots").empty());
  ASSERT_EQ(Of("dots").back().delta, Vector2(0, 300));
  swipe->Reset();
  tw.Step();  // frame 4: a new swipe starts at (0, 300), no event
  EXPECT_EQ(Of("dots").back().frame, 3);
  tw.Step();  // frame 5
  EXPECT_EQ(Of("dots").back().delta, Vector2(0, 20));
}

TEST_F(SwipeRecognizerTest, ResetAfterReleaseReportsNoEnd) {
  Build(1080, 1920, 400);
  tw.input().Queue(2, MouseButtonEvent{0, true, Vector2(0, 0)});
  tw.input().Queue(3, MouseButtonEvent{0, false, Vector2(0, 100)});
  // Runs frames 0 to 3, stopping just after the release. The end would come in frame 4, so Reset
  // has to be called exactly here to cancel it.
  tw.Step(4);
  swipe->Reset();
  tw.Step(3);
  EXPECT_TRUE(Of("ended").empty());
}

}  // namespace
