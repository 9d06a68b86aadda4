/*
 * Feeds pointer events to a touch tracker and checks the list of touches it returns for a frame.
 * Events gather between calls to EndFrame, which settles a phase and a movement for each touch;
 * one that has ended or been cancelled is listed once more and then dropped. The tracker carries
 * state from frame to frame, so the order of calls matters and each test makes its own.
 */
#include "engine/input/touch_tracker.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Cuts a touch down to id and phase, so a whole list can be compared at once, order included.
struct Seen {
  int fingerId;
  TouchPhase phase;
  friend bool operator==(const Seen&, const Seen&) = default;
};

std::vector<Seen> Summary(const std::vector<Touch>& touches) {
  std::vector<Seen> out;
  for (const Touch& t : touches) out.push_back({t.fingerId, t.phase});
  return out;
}

// GoogleTest finds this by argument lookup, so it has to stay in the same namespace as Seen.
void PrintTo(const Seen& s, std::ostream* os) { *os << "{" << s.fingerId << ", " << static_cast<int>(s.phase) << "}"; }

using P = TouchPhase;

TEST(TouchTrackerTest, FingerIdsAreLowestFreeAndNotReusedInTheFrameTheyEnd) {
  TouchTracker tracker;
  tracker.Down(100, {10, 10});
  tracker.Down(101, {20, 20});
  tracker.Down(102, {30, 30});
  EXPECT_EQ(Summary(tracker.EndFrame(0.1f)),
            (std::vector<Seen>{{0, P::Began}, {1, P::Began}, {2, P::Began}}));

  // 101 lifts; a finger arriving in the same frame must not take its id.
  tracker.Up(101);
  tracker.Down(103, {40, 40});
  EXPECT_EQ(Summary(tracker.EndFrame(0.1f)),
            (std::vector<Seen>{{0, P::Stationary}, {1, P::Ended}, {2, P::Stationary}, {3, P::Began}}));

  // Now id 1 is free again, and the ended touch has left the list.
  tracker.Down(104, {50, 50});
  // The list keeps the order of arrival, so the reused id 1 comes last.
  EXPECT_EQ(Summary(tracker.EndFrame(0.1f)),
            (std::vector<Seen>{{0, P::Stationary}, {2, P::Stationary}, {3, P::Stationary}, {1, P::Began}}));
  EXPECT_EQ(tracker.activeCount(), 4);
}

TEST(TouchTrackerTest, ATapWithinOneFrameBeginsThenEndsNextFrame) {
  TouchTracker tracker;
  tracker.Down(7, {5, 5});
  tracker.Move(7, {8, 9});
  tracker.Up(7);
  // The lift waits a frame. The move shows in the position, but a touch that has just begun
  // reports no movement.
  const auto first = tracker.EndFrame(0.02f);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].phase, P::Began);
  EXPECT_EQ(first[0].position, Vector2(8, 9));
  EXPECT_EQ(first[0].deltaPosition, Vector2(0, 0));

  tracker.Down(8, {1, 1});  // id 0 is still taken by the tap's Ended frame
  EXPECT_EQ(Summary(tracker.EndFrame(0.02f)), (std::vector<Seen>{{0, P::Ended}, {1, P::Began}}));
  EXPECT_EQ(Summary(tracker.EndFrame(0.02f)), (std::vector<Seen>{{1, P::Stationary}}));
}

TEST(TouchTrackerTest, MovedCarriesTheDeltaAndStillIsStationary) {
  TouchTracker tracker;
  tracker.Down(1, {10, 10});
  tracker.EndFrame(0.02f);
  auto still = tracker.EndFrame(0.02f);
  EXPECT_EQ(still[0].phase, P::Stationary);
  EXPECT_EQ(still[0].deltaPosition, Vector2(0, 0));

  tracker.Move(1, {13, 6});
  tracker.Move(1, {15, 7});
  auto moved = tracker.EndFrame(0.02f);
  EXPECT_EQ(moved[0].phase, P::Moved);
  // Both moves add up against the last frame: (15, 7) - (10, 10) = (5, -3).
  EXPECT_EQ(moved[0].deltaPosition, Vector2(5, -3));
  EXPECT_FLOAT_EQ(moved[0].deltaTime, 0.02f);

  tracker.Move(1, {15, 7});  // moving onto the same spot is no motion
  EXPECT_EQ(tracker.EndFrame(0.02f)[0].phase, P::Stationary);

  // A lift can carry a final position, and its movement is reported with Ended.
  tracker.Up(1, Vector2(20, 7));
  auto ended = tracker.EndFrame(0.02f);
  EXPECT_EQ(ended[0].phase, P::Ended);
  EXPECT_EQ(ended[0].deltaPosition, Vector2(5, 0));
  EXPECT_TRUE(tracker.EndFrame(0.02f).empty());
}

TEST(TouchTrackerTest, CancelAndLostFocusEndAsCanceled) {
  TouchTracker tracker;
  tracker.Down(1, {0, 0});
  tracker.Down(2, {0, 0});
  tracker.EndFrame(0);
  tracker.Cancel(1);
  tracker.Up(99);  // unknown pointers are ignored
  EXPECT_EQ(Summary(tracker.EndFrame(0)), (std::vector<Seen>{{0, P::Canceled}, {1, P::Stationary}}));
  // Finger 0 has already been reported as cancelled, so it isn't listed again.
  tracker.CancelAll();
  EXPECT_EQ(Summary(tracker.EndFrame(0)), (std::vector<Seen>{{1, P::Canceled}}));
  EXPECT_EQ(tracker.activeCount(), 0);
}

}  // namespace
}  // namespace engine
