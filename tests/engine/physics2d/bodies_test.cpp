/*
 * Checks how 2D bodies, their colliders and the transforms of their objects follow each other, and
 * that the simulation is repeatable. A test sets up a scene, steps the world and reads the result
 * from both the body and the object. The fixture ties one physics step of 1/64 second to each
 * frame, so Step(64) is one simulated second and expected distances can be worked out by hand.
 * Exact comparisons mark values the simulation must leave untouched; tolerances mark integrated
 * ones.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/engine/physics2d/physics2d_scene.h"

namespace engine {
namespace {

using test2d::MakeBall;
using test2d::MakeBox;

class Bodies2DTest : public ::testing::Test {
 protected:
  Bodies2DTest() { test2d::UseOneStepPerFrame(); }
  testing::TestWorld tw;
};

TEST_F(Bodies2DTest, DefaultsMatchTheReturnPathsPhysicsDefaults) {
  EXPECT_EQ(Physics2D::gravity(), Vector2(0, -9.81f));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 0));
  EXPECT_EQ(PhysicsWorld2D::Current().order(), 200);
}

TEST_F(Bodies2DTest, BodyMovesItsObjectInThePlaneAndKeepsDepth) {
  GameObject& ball = MakeBall("ball", {0, 10}, 0.5f);
  // Depth 3 is set on the object after creation. The body knows only x and y, so writing its pose
  // back must keep z exactly.
  ball.transform().SetPosition({0, 10, 3});
  auto& rb = *ball.GetComponent<Rigidbody2D>();
  rb.SetGravityScale(0);
  // Without this, drag could slow the spin and one second at 90 degrees a second would fall short
  // of 90.
  rb.SetAngularDrag(0);
  rb.SetVelocity({2, 0});
  rb.SetAngularVelocity(90);
  tw.Step(64);  // one second
  const Vector3 p = ball.transform().position();
  EXPECT_NEAR(p.x, 2.0f, 1e-3f);
  EXPECT_NEAR(p.y, 10.0f, 1e-5f);
  EXPECT_EQ(p.z, 3.0f);
  EXPECT_NEAR(ball.transform().eulerAngles().z, 90.0f, 0.05f);
  EXPECT_NEAR(rb.rotation(), 90.0f, 0.05f);
}

TEST_F(Bodies2DTest, MovingTheObjectByHandTeleportsTheBodyKeepingItsVelocity) {
  GameObject& ball = MakeBall("ball", {0, 0}, 0.5f);
  auto& rb = *ball.GetComponent<Rigidbody2D>();
  rb.SetGravityScale(0);
  rb.SetVelocity({0, 1});
  tw.Step(1);
  ball.transform().SetPosition({10, 10, 0});
  ball.transform().SetEulerAngles({0, 0, 30});
  tw.Step(1);
  EXPECT_NEAR(rb.position().x, 10.0f, 1e-5f);
  // The step first takes over the pose set by hand and then moves on from it: 10 + 1 * 1/64 =
  // 10.015625.
  EXPECT_NEAR(rb.position().y, 10.0f + 1.0f / 64, 1e-4f);
  EXPECT_NEAR(rb.rotation(), 30.0f, 1e-3f);
  EXPECT_NEAR(rb.velocity().y, 1.0f, 1e-5f);
}

TEST_F(Bodies2DTest, SettingTheBodyPositionMovesTheObjectAfterTheStep) {
  GameObject& ball = MakeBall("ball", {0, 0}, 0.5f);
  auto& rb = *ball.GetComponent<Rigidbody2D>();
  rb.SetBodyType(RigidbodyType2D::Static);
  rb.SetPosition({4, 5});
  // The body reports the new position at once; the object's transform is checked only after a step
  // has written it back.
  EXPECT_EQ(rb.position(), Vector2(4, 5));
  tw.Step(1);
  EXPECT_EQ(ball.transform().position(), Vector3(4, 5, 0));
}

TEST_F(Bodies2DTest, ChildCollidersRideTheParentsBodyAndLoneCollidersStayStatic) {
  GameObject& cart = GameObject::Create("cart");
  cart.transform().SetPosition({0, 5, 0});
  auto& rb = cart.AddComponent<Rigidbody2D>();
  GameObject& wheel = GameObject::Create("wheel", cart.transform());
  wheel.transform().SetLocalPosition({2, 0, 0});
  auto& wheelShape = wheel.AddComponent<CircleCollider2D>();
  GameObject& post = MakeBox("post", {20, 0}, {1, 1});
  tw.Step(1);
  EXPECT_EQ(wheelShape.attachedRigidbody(), &rb);
  EXPECT_EQ(rb.attachedColliderCount(), 1);
  EXPECT_EQ(post.GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
  // Only the post counts as static; the wheel's collider belongs to the cart's body.
  EXPECT_EQ(PhysicsWorld2D::Current().staticColliderCount(), 1);
  EXPECT_FLOAT_EQ(rb.mass(), 1.0f);
  tw.Step(32);
  const Vector3 w = wheel.transform().position();
  // After 33 steps, about 0.52 seconds, free fall covers roughly 1.3 units, so the wheel is near
  // 3.7. The two overlap checks below show that its shape moved along and left the old place.
  EXPECT_LT(w.y, 4.0f);
  EXPECT_TRUE(wheelShape.OverlapPoint({w.x, w.y}));
  EXPECT_FALSE(wheelShape.OverlapPoint({2, 5}));
  EXPECT_EQ(post.transform().position(), Vector3(20, 0, 0));
}

TEST_F(Bodies2DTest, BodiesAddedAndRemovedAtRunTimeTakeTheirCollidersAlong) {
  GameObject& ball = GameObject::Create("ball");
  ball.AddComponent<CircleCollider2D>();
  tw.Step(5);
  EXPECT_EQ(ball.transform().position().y, 0.0f);
  auto& rb = ball.AddComponent<Rigidbody2D>();
  // Checked without a step in between: adding the body takes over the existing collider
  // immediately.
  EXPECT_EQ(ball.GetComponent<Collider2D>()->attachedRigidbody(), &rb);
  EXPECT_EQ(PhysicsWorld2D::Current().staticColliderCount(), 0);
  tw.Step(10);
  const float fallen = ball.transform().position().y;
  EXPECT_LT(fallen, -0.05f);
  Destroy(rb);
  // Destroy is not checked until a step has passed, after which the collider is static again.
  tw.Step(1);
  EXPECT_EQ(ball.GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
  EXPECT_EQ(PhysicsWorld2D::Current().staticColliderCount(), 1);
  // Read after the step that removed the body, so movement up to that point does not count against
  // the collider staying put.
  const float resting = ball.transform().position().y;
  tw.Step(10);
  EXPECT_EQ(ball.transform().position().y, resting);
}

TEST_F(Bodies2DTest, DeactivationTakesBodyAndShapesOutAndReactivationPutsThemBack) {
  GameObject& ball = MakeBall("ball", {0, 0}, 0.5f);
  auto& rb = *ball.GetComponent<Rigidbody2D>();
  rb.SetGravityScale(0);
  rb.SetVelocity({1, 0});
  tw.Step(1);
  ball.SetActive(false);
  EXPECT_EQ(PhysicsWorld2D::Current().bodyCount(), 0);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  ball.SetActive(true);
  EXPECT_EQ(PhysicsWorld2D::Current().bodyCount(), 1);
  // The body moved 1/64 before it was deactivated, so the query uses its current position. No step
  // has run since reactivation, so the shape has to be back at once.
  EXPECT_NE(Physics2D::OverlapPoint(rb.position()), nullptr);
  EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-6f);
}

TEST_F(Bodies2DTest, GravityScaleKinematicAndSimulatedGovernWhatFalls) {
  GameObject& a = MakeBall("normal", {0, 0}, 0.5f);
  GameObject& b = MakeBall("floating", {5, 0}, 0.5f);
  GameObject& c = MakeBall("kinematic", {10, 0}, 0.5f);
  GameObject& d = MakeBall("paused", {15, 0}, 0.5f);
  GameObject& e = MakeBall("heavy", {20, 0}, 0.5f);
  b.GetComponent<Rigidbody2D>()->SetGravityScale(0);
  c.GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  d.GetComponent<Rigidbody2D>()->SetSimulated(false);
  e.GetComponent<Rigidbody2D>()->SetGravityScale(2);
  tw.Step(64);
  // One second of fall is 9.81 / 2 = 4.905. The tolerance covers stepping: if velocity is updated
  // before position, the sum is 9.81 * 2080 / 4096, about 4.98.
  EXPECT_NEAR(a.transform().position().y, -4.905f, 0.1f);
  EXPECT_EQ(b.transform().position().y, 0.0f);
  EXPECT_EQ(c.transform().position().y, 0.0f);
  EXPECT_EQ(d.transform().position().y, 0.0f);
  EXPECT_NEAR(e.transform().position().y, -9.81f, 0.2f);
  // A body that is not simulated takes its collider out of queries as well, although the object
  // stays active.
  EXPECT_EQ(Physics2D::OverlapPoint({15, 0}), nullptr);
  EXPECT_FALSE(d.GetComponent<Collider2D>()->OverlapPoint({15, 0}));
  Physics2D::SetGravity({0, 0});
  const float y = a.transform().position().y;
  const float v = a.GetComponent<Rigidbody2D>()->velocity().y;
  tw.Step(64);
  // With gravity gone the ball keeps its speed, so one more second adds exactly v to its height,
  // within rounding.
  EXPECT_NEAR(a.transform().position().y, y + v, 1e-3f);
}

TEST_F(Bodies2DTest, KinematicMovePositionArrivesInOneStepAndPushesDynamicBodies) {
  GameObject& paddle = MakeBox("paddle", {0, 0}, {1, 1});
  auto& rb = paddle.AddComponent<Rigidbody2D>();
  rb.SetBodyType(RigidbodyType2D::Kinematic);
  GameObject& ball = MakeBall("ball", {1.6f, 0}, 0.5f);
  ball.GetComponent<Rigidbody2D>()->SetGravityScale(0);
  // The paddle's right edge goes from 0.5 to 1.0 and the ball's left edge is at 1.1, so this first
  // move is free of contact.
  rb.MovePosition({0.5f, 0});
  tw.Step(1);
  EXPECT_EQ(rb.position(), Vector2(0.5f, 0));
  EXPECT_EQ(paddle.transform().position(), Vector3(0.5f, 0, 0));
  // The move must not leave a velocity behind, or the paddle would drift on without further calls.
  EXPECT_EQ(rb.velocity(), Vector2(0, 0));
  for (int i = 0; i < 20; ++i) {
    rb.MovePosition(rb.position() + Vector2(0.1f, 0));
    tw.Step(1);
  }
  // Twenty moves of 0.1 bring the paddle's centre to 2.5, past the ball's start at 1.6, so the
  // ball must have been pushed ahead.
  EXPECT_GT(ball.transform().position().x, 2.5f);
}

TEST_F(Bodies2DTest, FrozenRotationAndAxesHold) {
  GameObject& a = MakeBall("a", {0, 0}, 0.5f);
  auto& ra = *a.GetComponent<Rigidbody2D>();
  ra.SetFreezeRotation(true);
  // Set after freezing on purpose: the freeze has to hold against a spin requested later.
  ra.SetAngularVelocity(180);
  ra.SetGravityScale(0);
  GameObject& b = MakeBall("b", {5, 0}, 0.5f);
  auto& rbb = *b.GetComponent<Rigidbody2D>();
  rbb.SetConstraints(RigidbodyConstraints2D::FreezePositionY);
  rbb.SetVelocity({1, 0});
  tw.Step(64);
  EXPECT_EQ(ra.rotation(), 0.0f);
  // Gravity still acts on b, so only the frozen axis keeps y at 0, while x travels freely from 5
  // to 6.
  EXPECT_EQ(b.transform().position().y, 0.0f);
  EXPECT_NEAR(b.transform().position().x, 6.0f, 1e-3f);
}

// Same scene, two worlds, bit-identical results.
static std::vector<float> RunPile() {
  testing::TestWorld tw;
  test2d::UseOneStepPerFrame();
  MakeBox("floor", {0, -1}, {20, 1});
  MakeBox("left", {-6, 4}, {1, 10});
  MakeBox("right", {6, 4}, {1, 10});
  std::vector<GameObject*> bodies;
  for (int i = 0; i < 30; ++i) {
    // Rows of eight, 1.1 apart and 1.3 high: i = 9 is column 1, row 1, at (-2.9, 3.3). The last
    // column is at 3.7, inside the walls' inner faces at -5.5 and 5.5.
    const Vector2 at(-4.0f + static_cast<float>(i % 8) * 1.1f, 2.0f + static_cast<float>(i / 8) * 1.3f);
    if (i % 2) {
      bodies.push_back(&MakeBall("ball", at, 0.45f));
    } else {
      GameObject& box = MakeBox("crate", at, {0.8f, 0.8f});
      // Crates start at different tilts, so the pile exercises uneven contacts. The angle is set
      // before the body is added.
      box.transform().SetEulerAngles({0, 0, static_cast<float>(i) * 7});
      box.AddComponent<Rigidbody2D>();
      bodies.push_back(&box);
    }
  }
  tw.Step(300);
  std::vector<float> state;
  for (GameObject* go : bodies) {
    const Vector3 p = go->transform().position();
    // Three floats per body, x, y and rotation; the test's final loop relies on this layout when
    // it steps by 3 and reads y at i + 1.
    state.insert(state.end(), {p.x, p.y, go->GetComponent<Rigidbody2D>()->rotation()});
  }
  return state;
}

TEST(Determinism2DTest, TheSameSceneSteppedTwiceEndsBitIdentical) {
  const std::vector<float> first = RunPile();
  const std::vector<float> second = RunPile();
  ASSERT_EQ(first.size(), second.size());
  // Compares bytes, not values, so even 0.0 against -0.0 would count as a difference.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // The pile did settle inside its walls rather than fall out.
  for (size_t i = 0; i < first.size(); i += 3) EXPECT_GT(first[i + 1], -1.0f);
}

}  // namespace
}  // namespace engine
