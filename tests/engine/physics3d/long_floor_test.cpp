// Long floors and walls: queries, resting bodies and the mover a few hundred
// units from a box's centre behave as they do near it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/engine/physics3d/physics3d_scene.h"

namespace engine::test3d {
namespace {

// Pulls its body down and drives it along +x at `speed`, as a side-scrolling runner does.
class RunAlong final : public Component {
 public:
  float speed = 9.5f;
  void FixedUpdate() override {
    Rigidbody& rb = *GetComponent<Rigidbody>();
    rb.AddForce(Vector3(0, -35, 0));
    const Vector3 v = rb.velocity();
    rb.SetVelocity(Vector3(Lerp(v.x, speed, 3.3f * Time::deltaTime()), v.y, 0));
  }
};

class LongFloorTest : public ::testing::Test {
 protected:
  LongFloorTest() {
    Time::SetFixedDeltaTime(0.02f);
    // 600 long, top face at y = 0, from x = -300 to 300.
    MakeBox("floor", Vector3(0, -0.5f, 0), Vector3(600, 1, 4));
  }
  engine::testing::TestWorld tw;
};

TEST_F(LongFloorTest, QueriesFindTheFloorAnywhereAlongIt) {
  for (float x = -290; x <= 290; x += 14.5f) {
    RaycastHit hit = Physics::Raycast(Vector3(x, 1, 0.3f), Vec3::down, 1.1f);
    ASSERT_TRUE(hit) << x;
    EXPECT_NEAR(hit.distance, 1.0f, 1e-3f) << x;
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f) << x;
    ASSERT_TRUE(hit = Physics::Linecast(Vector3(x, 0.2f, -0.3f), Vector3(x, -0.2f, -0.3f))) << x;
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f) << x;
    ASSERT_TRUE(hit = Physics::SphereCast(Vector3(x, 1, 0), 0.4f, Vec3::down, 1.1f)) << x;
    EXPECT_NEAR(hit.distance, 0.6f, 1e-3f) << x;
    // The thin upright box a runner sweeps ahead of itself.
    ASSERT_TRUE(hit = Physics::BoxCast(Vector3(x, 2, 0), Vector3(0, 0.8f, 0), Vec3::down, IdentityQuaternion(), 2))
        << x;
    EXPECT_NEAR(hit.distance, 1.2f, 2e-3f) << x;
    EXPECT_TRUE(Physics::CheckCapsule(Vector3(x, 0.45f, 0), Vector3(x, 1.45f, 0), 0.5f)) << x;
    EXPECT_FALSE(Physics::CheckCapsule(Vector3(x, 0.55f, 0), Vector3(x, 1.55f, 0), 0.5f)) << x;
  }
}

TEST_F(LongFloorTest, ARunningCapsuleBodyStaysOnTheFloorTheWholeWay) {
  GameObject& runner = GameObject::Create("runner");
  runner.transform().SetPosition(Vector3(-295, 1, 0));
  PhysicMaterial slick;
  slick.dynamicFriction = slick.staticFriction = 0;
  slick.frictionCombine = PhysicMaterialCombine::Minimum;
  runner.AddComponent<CapsuleCollider>().SetMaterial(slick);
  Rigidbody& rb = runner.AddComponent<Rigidbody>();
  rb.SetUseGravity(false);
  rb.SetConstraints(RigidbodyConstraints::FreezeRotation);
  rb.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
  runner.AddComponent<RunAlong>();
  float worstSpeed = 0, lowest = 1, highest = 1;
  int steps = 0;
  while (runner.transform().position().x < 290 && steps < 5000) {
    tw.Step();
    ++steps;
    worstSpeed = std::max(worstSpeed, std::abs(rb.velocity().y));
    lowest = std::min(lowest, runner.transform().position().y);
    highest = std::max(highest, runner.transform().position().y);
  }
  EXPECT_GE(runner.transform().position().x, 290.0f);
  // A ground probe asks for a vertical speed under 0.1; the floor must not shake it.
  EXPECT_LT(worstSpeed, 0.01f);
  EXPECT_GT(lowest, 0.99f);
  EXPECT_LT(highest, 1.01f);
  EXPECT_NEAR(runner.transform().position().z, 0.0f, 1e-5f);
}

// Walks at a constant speed under a steady downward push, counting the touches of each move.
class Walk final : public Component, public IControllerColliderHitHandler {
 public:
  int touches = 0;
  void FixedUpdate() override {
    touches = 0;
    GetComponent<CharacterController>()->Move(Vector3(6, -10, 0) * Time::deltaTime());
  }
  void OnControllerColliderHit(const ControllerColliderHit&) override { ++touches; }
};

TEST_F(LongFloorTest, TheMoverWalksTheWholeFloorGrounded) {
  GameObject& player = GameObject::Create("player");
  player.transform().SetPosition(Vector3(-295, 0.05f, 0));
  CharacterController& cc = player.AddComponent<CharacterController>();
  cc.SetCenter(Vector3(0, 1, 0));
  Walk& walk = player.AddComponent<Walk>();
  tw.Step(10);
  int steps = 0;
  while (player.transform().position().x < 290 && steps < 10000) {
    tw.Step();
    ++steps;
    ASSERT_TRUE(cc.isGrounded()) << player.transform().position().x;
    ASSERT_GE(walk.touches, 1) << player.transform().position().x;
    ASSERT_GE(player.transform().position().y, 0.0f) << player.transform().position().x;
    ASSERT_LT(player.transform().position().y, 0.1f) << player.transform().position().x;
  }
  EXPECT_GE(player.transform().position().x, 290.0f);
}

}  // namespace
}  // namespace engine::test3d
