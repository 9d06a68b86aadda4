// The snake as it is drawn: the head is drawn between physics steps, and the
// followers must be drawn from that same moment of its path, or the gaps on
// screen change from frame to frame. Frames of uneven length, a dragged head,
// a hit that costs two balls and a pickup that adds three.

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/snake/snake_world.h"

namespace {

using engine::Vector3;
using snake::testing::SnakeWorld;

snake::SceneOptions Fixture() { return {.adPlacements = false, .rateManager = true, .spawner = false}; }

// Frame lengths of a device that does not keep its pace, against the 50 Hz step.
constexpr double kFrames[] = {1.0 / 60, 1.0 / 45, 1.0 / 90, 1.0 / 60, 1.0 / 35, 1.0 / 120, 1.0 / 75, 1.0 / 50};

// Steady steering bends the trail gently, so a strung-out pair stands nearly the spacing apart.
constexpr float kStrung = 0.74f;

struct GapWatch {
  int frames = 0;
  int headDrawnApart = 0;  // frames whose drawn head was away from its simulated pose
  float worstStrungError = 0;
  float worstStretch = 0;
  float worstCounterError = 0;

  void Check(const Vordle::BallSnake& snake) {
    const auto& balls = snake.Balls();
    const size_t n = balls.size();
    if (n < 2) return;
    ++frames;
    std::vector<Vector3> simulated, drawn;
    for (const auto& b : balls) {
      simulated.push_back(b->transform().position());
      drawn.push_back(b->transform().drawnPosition());
    }
    headDrawnApart += glm::length(drawn[0] - simulated[0]) > 0.02f;
    float trail = 0;
    for (size_t i = 1; i < snake.Points().size(); ++i) trail += glm::length(snake.Points()[i] - snake.Points()[i - 1]);
    const bool tailStacked = snake.spacing * static_cast<float>(n - 1) > trail + 1e-4f;
    auto apart = [](const std::vector<Vector3>& p, size_t k) { return glm::length(p[k - 1] - p[k]); };
    for (size_t k = 1; k < n; ++k) {
      const float onScreen = apart(drawn, k);
      worstStretch = std::max(worstStretch, onScreen - snake.spacing);
      // A pair strung out along the trail shows the gap the layout gives it. Not so a
      // ball of a stack on the trail's last point, which stays there on screen too.
      const bool placed = k + 1 < n ? apart(simulated, k + 1) > kStrung : !tailStacked;
      const bool strung = apart(simulated, k) > kStrung && placed;
      if (strung) worstStrungError = std::max(worstStrungError, std::abs(onScreen - apart(simulated, k)));
    }
    if (const engine::GameObject* counter = engine::GameObject::Find("BallCounter")) {
      const auto* c = counter->GetComponent<Vordle::BallSnake_BallCounter>();
      const Vector3 expected = drawn[0] + c->offset;
      worstCounterError = std::max(worstCounterError, glm::length(counter->transform().drawnPosition() - expected));
    }
  }
};

class DrawnBody : public ::testing::Test {
 protected:
  void Frame() {
    w.tw.clock().SetStep(kFrames[frame++ % std::size(kFrames)]);
    w.tw.Step();
    watch.Check(w.Snake());
  }
  // Drags the head left and right about where it is, for `frames` frames.
  void Steer(int frames) {
    w.MouseDown(270, 300);
    Frame();
    for (int i = 0; i < frames; ++i) {
      w.MouseMove(270 + 40 * std::sin(static_cast<float>(i) * 0.03f), 300);
      Frame();
    }
    w.MouseUp(270, 300);
    Frame();
  }
  bool FramesUntil(const std::function<bool()>& done, int most) {
    for (int i = 0; i < most; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  SnakeWorld w{Fixture()};
  GapWatch watch;
  size_t frame = 0;
};

TEST_F(DrawnBody, GapsOnScreenKeepTheSpacingThroughSteeringHitsAndPickups) {
  w.Start();
  SnakeWorld::Tap();
  Steer(150);
  ASSERT_EQ(w.Snake().BallCount(), 5);

  // Straight into a block worth two: two heads lost.
  SnakeWorld::PlaceBlock(2, 2.0f);
  ASSERT_TRUE(FramesUntil([&] { return w.Snake().BallCount() == 3; }, 300));
  Steer(100);

  // A pickup worth three, taken with the body strung out: three balls stacked on the tail.
  Vordle::BallItem& item = *Vordle::BallItemFactory::Instance()->CreateBallItem();
  item.SetValue(3);
  item.transform().SetPosition(w.Head().transform().position() + Vector3(0, 1.5f, 0));
  ASSERT_TRUE(FramesUntil([&] { return w.Snake().BallCount() == 6; }, 300));
  Steer(150);

  EXPECT_EQ(w.Score().Score(), 2);
  EXPECT_FALSE(w.Game().IsGameOver());
  EXPECT_GT(watch.frames, 350);
  // The drawn head really was between steps most of the time, so the gaps were tested.
  EXPECT_GT(watch.headDrawnApart, watch.frames / 2);
  EXPECT_LT(watch.worstStrungError, 0.02f);
  EXPECT_LT(watch.worstStretch, 0.02f);
  EXPECT_LT(watch.worstCounterError, 1e-4f);
  EXPECT_FALSE(w.log.ContainsError());
}

TEST_F(DrawnBody, ABallBackFromThePoolIsDrawnWhereItStands) {
  w.Start();
  SnakeWorld::Tap();
  auto followerDrawnAway = [&] {
    const auto& balls = w.Snake().Balls();
    return std::any_of(balls.begin() + 1, balls.end(), [](const engine::Ref<Vordle::Ball>& b) {
      return glm::length(b->transform().drawnPosition() - b->transform().position()) > 0.02f;
    });
  };
  ASSERT_TRUE(FramesUntil([&] { return w.Snake().BallCount() == 5 && frame > 60 && followerDrawnAway(); }, 400));
  std::vector<const Vordle::Ball*> before;
  for (const auto& b : w.Snake().Balls()) before.push_back(b.get());

  // A relaunch sends every ball back to the pool and takes them out again.
  w.Snake().LaunchSnake({0, 0, 0});
  int reused = 0;
  for (const auto& b : w.Snake().Balls()) {
    reused += std::count(before.begin(), before.end(), b.get()) > 0;
    EXPECT_LT(glm::length(b->transform().drawnPosition() - b->transform().position()), 1e-5f);
  }
  EXPECT_EQ(reused, 5);

  // A ball lost to a block and handed out again by a pickup.
  SnakeWorld::PlaceBlock(1, 2.0f);
  ASSERT_TRUE(FramesUntil([&] { return w.Snake().BallCount() == 4; }, 300));
  w.Snake().CreateBalls(1);
  const Vordle::Ball& added = *w.Snake().Balls().back();
  EXPECT_LT(glm::length(added.transform().drawnPosition() - added.transform().position()), 1e-5f);
}

}  // namespace
