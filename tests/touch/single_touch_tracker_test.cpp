// The single-touch tracker: a still finger, two fingers handed over, no touch.

#include <gtest/gtest.h>

#include "engine/input/input_events.h"
#include "engine/render/camera.h"
#include "engine/testing/test_world.h"
#include "engine/time/time.h"
#include "touch/single_touch_tracker.h"

namespace {

using GameUI::Tools::TouchInput;
using GameUI::Tools::TouchManager;

// Records each callback as a letter (B, M or E) with the touch it carried, so a test can check
// both order and deltas. The callbacks capture this, so a Tracker must stay where it was built.
struct Tracker {
  Tracker() {
    engine::GameObject& cam = tw.Create("Camera");
    cam.transform().SetPosition({0, 0, -10});
    engine::Camera& camera = cam.AddComponent<engine::Camera>();
    camera.SetOrthographic(true);
    manager = &tw.Create("Touch").AddComponent<TouchManager>();
    manager->touchEventCamera = &camera;
    manager->onTouchBegan = [this](TouchInput t) { log.push_back({'B', t}); };
    manager->onTouchMoved = [this](TouchInput t) { log.push_back({'M', t}); };
    manager->onTouchEnded = [this](TouchInput t) { log.push_back({'E', t}); };
  }
  // Stamps the event with the current frame number; the tests then call Step to have it processed.
  void Send(engine::InputEvent e) { tw.input().Queue(engine::Time::frameCount(), std::move(e)); }
  void Down(int p, float x, float y) { Send(engine::TouchEvent{engine::TouchEvent::Kind::Down, p, engine::Vector2(x, y)}); }
  void Up(int p) { Send(engine::TouchEvent{engine::TouchEvent::Kind::Up, p, std::nullopt}); }
  engine::testing::TestWorld tw;
  TouchManager* manager;
  std::vector<std::pair<char, TouchInput>> log;
};

TEST(SingleTouchTracker, AStillFingerMovesWithZeroDeltas) {
  Tracker t;
  t.Down(1, 100, 200);
  t.tw.Step(4);
  // Four frames give four entries, one begin and three moves, so a finger that stays put still
  // reports every frame.
  ASSERT_EQ(t.log.size(), 4u);
  EXPECT_EQ(t.log[0].first, 'B');
  for (size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(t.log[i].first, 'M');
    EXPECT_EQ(t.log[i].second.DeltaScreenPosition, engine::Vector2(0));
  }
}

TEST(SingleTouchTracker, HandOverToASecondFingerWithoutANewBegin) {
  Tracker t;
  t.Down(1, 100, 100);
  t.tw.Step();
  t.Down(2, 300, 100);
  t.tw.Step();
  t.Up(1);
  t.tw.Step(2);
  // Drops the begin of the first frame and the move of the second, in which finger 2 landed, so
  // the log now opens with what the release caused.
  t.log.erase(t.log.begin(), t.log.begin() + 2);
  ASSERT_GE(t.log.size(), 2u);
  EXPECT_EQ(t.log[0].first, 'E');
  EXPECT_EQ(t.log[1].first, 'M');
  // The tracked position jumps from x = 100 to x = 300, hence a delta of 200.
  EXPECT_EQ(t.log[1].second.DeltaScreenPosition, engine::Vector2(200, 0));
}

TEST(SingleTouchTracker, NoTouchRaisesNothingAndKeepsTheRecord) {
  Tracker t;
  t.Down(1, 100, 100);
  t.tw.Step();
  t.Up(1);
  t.tw.Step(3);
  // Counted after the release has had its frames, so idle frames must add nothing.
  const size_t n = t.log.size();
  t.tw.Step(3);
  EXPECT_EQ(t.log.size(), n);
  EXPECT_EQ(t.manager->Touch().Phase, TouchInput::TouchPhase::NotActive);
  EXPECT_EQ(t.manager->Touch().ScreenPosition, engine::Vector2(100, 100));
}

}  // namespace
