// Bodies, colliders and poses changed from inside contact callbacks, and the
// contact normal each side of a pair reads, for every approach and creation order.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics2d/physics2d_scene.h"

namespace engine {
namespace {

using test2d::EventLog;

class Callbacks2DTest : public ::testing::Test {
 protected:
  Callbacks2DTest() { test2d::UseOneStepPerFrame(); }
  testing::TestWorld tw;
  std::vector<std::string> log;
};

struct Approach {
  const char* name;
  Vector2 start;     // where the ball starts, the box being a 2 x 2 square at the origin
  Vector2 velocity;  // kept up every step, as a steered body is
  Vector2 boxSees;   // the first contact's normal on the box's side
};

// Keeps a body's velocity set every physics step.
class Driver final : public Component {
 public:
  Rigidbody2D* body = nullptr;
  Vector2 velocity{0};
  void FixedUpdate() override {
    if (body) body->SetVelocity(velocity);
  }
};

class Normal2DTest : public ::testing::TestWithParam<std::tuple<Approach, bool>> {};

TEST_P(Normal2DTest, EachSideSeesTheNormalPointingFromTheOtherColliderTowardsItself) {
  testing::TestWorld tw;
  test2d::UseOneStepPerFrame();
  const auto& [approach, ballFirst] = GetParam();
  std::vector<std::string> log;
  GameObject* ball = nullptr;
  GameObject* box = nullptr;
  // Creation order decides which collider is the pair's first, and the solver's own order differs per shape type.
  if (ballFirst) ball = &test2d::MakeBall("ball", approach.start, 0.3f);
  box = &test2d::MakeBox("box", {0, 0}, {2, 2});
  if (!ballFirst) ball = &test2d::MakeBall("ball", approach.start, 0.3f);
  auto& rb = *ball->GetComponent<Rigidbody2D>();
  rb.SetGravityScale(0);
  rb.SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
  auto& driver = ball->AddComponent<Driver>();
  driver.body = &rb;
  driver.velocity = approach.velocity;
  auto& boxLog = box->AddComponent<EventLog>(&log);
  auto& ballLog = ball->AddComponent<EventLog>(&log);
  ASSERT_TRUE(tw.StepUntil([&] { return !log.empty(); }, 200));
  tw.Step(3);  // stays carry contact points too
  EXPECT_NE(log.back().find("CollisionStay"), std::string::npos) << log.back();
  EXPECT_NEAR(boxLog.lastNormal.x, approach.boxSees.x, 1e-3f);
  EXPECT_NEAR(boxLog.lastNormal.y, approach.boxSees.y, 1e-3f);
  EXPECT_NEAR(ballLog.lastNormal.x, -approach.boxSees.x, 1e-3f);
  EXPECT_NEAR(ballLog.lastNormal.y, -approach.boxSees.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Normal2DTest,
    ::testing::Combine(::testing::Values(Approach{"FromBelow", {0, -3}, {0, 5}, {0, 1}},
                                         Approach{"FromAbove", {0, 3}, {0, -5}, {0, -1}},
                                         Approach{"FromLeft", {-3, 0}, {5, 0}, {1, 0}},
                                         Approach{"FromRight", {3, 0}, {-5, 0}, {-1, 0}}),
                       ::testing::Bool()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "BallFirst" : "BoxFirst");
    });

// A chain of balls below a solid box: only the front ball has a body and a live
// shape; when it touches the box's underside it is dropped from inside the
// callback and the next ball is given a body there, as chains of pooled
// objects do. Touches while the cool-down runs are ignored, so the next hit
// comes from a stay once it ends.
class Chain final : public Component {
 public:
  std::vector<GameObject*> balls;
  int front = 0;
  int hits = 0;
  int cooldown = 20;  // steps
  int cooldownSteps = 0;
  std::vector<float> hitSteps;
  std::vector<Vector2> normals;

  void FixedUpdate() override {
    if (cooldownSteps > 0) --cooldownSteps;
    if (front < static_cast<int>(balls.size()))
      if (auto* rb = balls[front]->GetComponent<Rigidbody2D>()) rb->SetVelocity({0, 6});
  }
  // The others trail the front ball by their objects alone.
  void LateUpdate() override {
    if (front >= static_cast<int>(balls.size())) return;
    const Vector3 head = balls[front]->transform().position();
    for (size_t i = front + 1; i < balls.size(); ++i)
      balls[i]->transform().SetPosition(head - Vector3(0, 0.75f * static_cast<float>(i - front), 0));
  }
  void OnCollisionEnter2D(const Collision2D& c) override { Touch(c); }
  void OnCollisionStay2D(const Collision2D& c) override { Touch(c); }

  void GiveBody(GameObject& ball) {
    auto& rb = ball.AddComponent<Rigidbody2D>();
    rb.SetGravityScale(0);
    rb.SetInterpolation(RigidbodyInterpolation2D::Interpolate);
    rb.SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
    rb.SetFreezeRotation(true);
    ball.GetComponentInChildren<CircleCollider2D>(true)->SetEnabled(true);
    rb.SetVelocity({0, 0});
  }

 private:
  void Touch(const Collision2D& c) {
    ASSERT_GT(c.contactCount(), 0);
    const Vector2 n = c.GetContact(0).normal;
    if (!(n.y > 0 && std::fabs(n.y) > std::fabs(n.x)) || cooldownSteps > 0) return;
    GameObject& lost = *balls[front];
    ASSERT_EQ(c.collider()->gameObject().Parent(), &lost);
    normals.push_back(n);
    hitSteps.push_back(static_cast<float>(PhysicsWorld2D::Current().stepCount()));
    ++hits;
    cooldownSteps = cooldown;
    // The lost ball is put somewhere else by body and object, loses its body at once and goes back to its pool.
    auto* rb = lost.GetComponent<Rigidbody2D>();
    const Vector2 to(rb->position().x + 1, rb->position().y - 1);
    rb->SetPosition(to);
    lost.transform().SetPosition(Vector3(to, 0));
    EXPECT_EQ(rb->position(), to);
    DestroyImmediate(rb);
    lost.GetComponentInChildren<CircleCollider2D>()->SetEnabled(false);
    lost.SetActive(false);
    if (++front < static_cast<int>(balls.size())) GiveBody(*balls[front]);
  }
};

TEST_F(Callbacks2DTest, BodiesDroppedAndGivenFromACallbackCarryOnFromTheNextStep) {
  GameObject& box = test2d::MakeBox("box", {0, 3}, {2, 2});
  auto& chain = box.AddComponent<Chain>();
  for (int i = 0; i < 3; ++i) {
    GameObject& ball = GameObject::Create("ball" + std::to_string(i));
    ball.transform().SetPosition({0, -0.75f * static_cast<float>(i), 0});
    GameObject& shape = GameObject::Create("shape", ball.transform());
    shape.AddComponent<CircleCollider2D>().SetRadius(0.3f);
    shape.GetComponent<CircleCollider2D>()->SetEnabled(i == 0);
    chain.balls.push_back(&ball);
  }
  chain.GiveBody(*chain.balls[0]);
  ScopedLogCapture capture;
  ASSERT_TRUE(tw.StepUntil([&] { return chain.hits == 3; }, 400));
  EXPECT_EQ(capture.Count(LogLevel::Error) + capture.Count(LogLevel::Warning), 0);
  for (Vector2 n : chain.normals) EXPECT_NEAR(n.y, 1.0f, 1e-3f);
  // Each next ball climbs 0.75 from its place on the trail (8 steps at 6 units a second), rests
  // against the box, and hits from a stay on the step the cool-down ends.
  ASSERT_EQ(chain.hitSteps.size(), 3u);
  for (size_t i = 1; i < 3; ++i) EXPECT_EQ(chain.hitSteps[i] - chain.hitSteps[i - 1], 20.0f);
  tw.Step(2);
  EXPECT_EQ(PhysicsWorld2D::Current().bodyCount(), 0);
  EXPECT_EQ(PhysicsWorld2D::Current().staticColliderCount(), 1);
  for (GameObject* ball : chain.balls) EXPECT_FALSE(ball->activeSelf());
}

TEST_F(Callbacks2DTest, ABodyAddedAndPlacedThisFrameReadsBackWhereItWasPut) {
  GameObject& ball = GameObject::Create("ball");
  ball.transform().SetPosition({0, 0, 2});
  GameObject& shape = GameObject::Create("shape", ball.transform());
  auto& circle = shape.AddComponent<CircleCollider2D>();
  circle.SetEnabled(false);
  tw.Step(1);
  auto& rb = ball.AddComponent<Rigidbody2D>();
  rb.SetGravityScale(0);
  circle.SetEnabled(true);
  rb.SetPosition({3, 4});
  ball.transform().SetPosition({3, 4, 2});
  EXPECT_EQ(rb.position(), Vector2(3, 4));
  EXPECT_EQ(circle.attachedRigidbody(), &rb);
  EXPECT_EQ(Physics2D::OverlapPoint({3, 4}), &circle);
  rb.SetVelocity({0, 2});
  EXPECT_EQ(rb.velocity(), Vector2(0, 2));
  tw.Step(32);
  EXPECT_NEAR(rb.position().y, 5.0f, 1e-4f);
  EXPECT_NEAR(ball.transform().position().y, 5.0f, 1e-4f);
  EXPECT_EQ(ball.transform().position().z, 2.0f);
}

}  // namespace
}  // namespace engine
