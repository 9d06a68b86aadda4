// Who hears 2D contact messages: components that turned out not to handle a
// message are passed by, without anyone who does handle it missing one.

#include <gtest/gtest.h>

#include "tests/engine/physics2d/physics2d_scene.h"

namespace engine {
namespace {

using test2d::EventLog;
using test2d::MakeBall;
using test2d::MakeBox;
using test2d::Only;

// Hears enters and exits, and leaves stays to the base.
class EnterCounter final : public Component {
 public:
  int enters = 0, exits = 0;
  void OnCollisionEnter2D(const Collision2D&) override { ++enters; }
  void OnCollisionExit2D(const Collision2D&) override { ++exits; }
};

// Counts stays and what they say about their points.
class StayReader final : public Component {
 public:
  int stays = 0;
  int* alsoCounted = nullptr;  // outlives the component
  int lastCount = -1, lastListed = -1;
  std::function<void()> onStay;
  void OnCollisionStay2D(const Collision2D& c) override {
    ++stays;
    if (alsoCounted) ++*alsoCounted;
    lastCount = c.contactCount();
    lastListed = static_cast<int>(c.contacts().size());
    if (onStay) onStay();
  }
};

class Listeners2DTest : public ::testing::Test {
 protected:
  Listeners2DTest() { test2d::UseOneStepPerFrame(); }
  // A ball resting on the ground, long enough for every component to have heard its stays.
  GameObject& RestingBall() {
    MakeBox("ground", {0, 0}, {10, 1});
    GameObject& ball = MakeBall("ball", {0, 1.2f}, 0.5f);
    tw.Step(60);
    return ball;
  }
  testing::TestWorld tw;
  std::vector<std::string> log;
};

TEST_F(Listeners2DTest, AComponentAddedToAQuietObjectHearsTheNextStay) {
  GameObject& ball = RestingBall();
  ball.AddComponent<EventLog>(&log);
  tw.Step();
  EXPECT_EQ(Only(log, "ball"), std::vector<std::string>{"ball:CollisionStay:ground"});
}

TEST_F(Listeners2DTest, EntersStillArriveAfterStaysWentUnheard) {
  GameObject& ball = RestingBall();
  auto& counter = ball.AddComponent<EnterCounter>();
  tw.Step(30);  // resting: only stays, which the counter leaves to the base
  EXPECT_EQ(counter.enters, 0);
  // Lifted clear, it leaves the ground, falls and lands again.
  ball.transform().SetPosition({0, 4, 0});
  tw.Step(90);
  EXPECT_EQ(counter.exits, 1);
  EXPECT_EQ(counter.enters, 1);
}

TEST_F(Listeners2DTest, CopiesHearWhatTheirOriginalHears) {
  GameObject& ball = RestingBall();
  ball.AddComponent<EnterCounter>();
  tw.Step(5);
  GameObject& copy = Instantiate(ball, Vector3(3, 4, 0), Quaternion(1, 0, 0, 0));
  tw.Step(90);
  EXPECT_EQ(copy.GetComponent<EnterCounter>()->enters, 1);
  EXPECT_EQ(ball.GetComponent<EnterCounter>()->enters, 0);
}

TEST_F(Listeners2DTest, PointCountsReadInAStayMatchThePointsListed) {
  MakeBox("ground", {0, 0}, {10, 1});
  GameObject& box = MakeBox("box", {0, 1.1f}, {1, 1});
  box.AddComponent<Rigidbody2D>();
  auto& reader = box.AddComponent<StayReader>();
  tw.Step(60);
  ASSERT_GT(reader.stays, 0);
  EXPECT_EQ(reader.lastCount, 2);  // a box flat on the ground touches at two corners
  EXPECT_EQ(reader.lastListed, reader.lastCount);
}

TEST_F(Listeners2DTest, AComponentDestroyedByAnEarlierOneOfItsObjectHearsNothingMore) {
  GameObject& ball = RestingBall();
  auto& first = ball.AddComponent<StayReader>();
  int secondStays = 0;
  ball.AddComponent<StayReader>().alsoCounted = &secondStays;
  tw.Step();
  ASSERT_EQ(secondStays, 1);
  StayReader& second = *ball.GetComponents<StayReader>().back();
  first.onStay = [&] {
    if (auto* doomed = ball.GetComponents<StayReader>().back(); doomed != &first) DestroyImmediate(doomed);
  };
  Ref<StayReader> secondRef(&second);
  tw.Step();
  EXPECT_EQ(first.stays, 2);
  EXPECT_EQ(secondStays, 1);
  EXPECT_TRUE(secondRef == nullptr);
  EXPECT_EQ(ball.GetComponents<StayReader>().size(), 1u);
}

}  // namespace
}  // namespace engine
