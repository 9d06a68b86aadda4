/*
 * Checks that joints hold two bodies together under load and let go when one of them is destroyed.
 * Each test hangs or fixes a dynamic body to a kinematic one, which gravity and the joint cannot
 * move, then steps the world and compares positions. Bodies are placed in their intended relative
 * pose before the joint is added, since that pose is what the joint keeps.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics3d/physics3d_scene.h"

namespace engine::test3d {
namespace {

class JointsTest : public ::testing::Test {
 protected:
  JointsTest() { UseOneStepPerFrame(); }
  engine::testing::TestWorld tw;
};

TEST_F(JointsTest, FixedJointCarriesItsBodyAlong) {
  GameObject& anchorObject = MakeBox("anchor", Vector3(0, 5, 0), Vector3(1));
  Rigidbody& anchor = anchorObject.AddComponent<Rigidbody>();
  anchor.SetIsKinematic(true);
  // With centres 1.5 apart and each box 1 wide there is a gap of 0.5, so only the joint can pass
  // on the anchor's motion.
  GameObject& load = MakeBox("load", Vector3(1.5f, 5, 0), Vector3(1));
  load.AddComponent<Rigidbody>();
  load.AddComponent<FixedJoint>().SetConnectedBody(&anchor);
  for (int i = 1; i <= 64; ++i) {
    anchor.MovePosition(Vector3(0, 5, 2.0f * kStep * static_cast<float>(i)));
    tw.Step();
  }
  // Held against gravity and dragged along: still 1.5 to the side of the anchor.
  const Vector3 offset = load.transform().position() - anchorObject.transform().position();
  EXPECT_NEAR(offset.x, 1.5f, 0.05f);
  EXPECT_NEAR(offset.y, 0.0f, 0.05f);
  EXPECT_NEAR(offset.z, 0.0f, 0.05f);
}

TEST_F(JointsTest, CharacterJointKeepsTheAnchorsTogetherAndSwings) {
  // A rope segment hanging from a fixed point, pushed sideways.
  GameObject& top = MakeBox("top", Vector3(0, 10, 0), Vector3(0.2f));
  Rigidbody& topBody = top.AddComponent<Rigidbody>();
  topBody.SetIsKinematic(true);
  GameObject& segment = GameObject::Create("segment");
  segment.transform().SetPosition(Vector3(0, 9, 0));
  segment.AddComponent<CapsuleCollider>().SetRadius(0.1f);
  Rigidbody& body = segment.AddComponent<Rigidbody>();
  CharacterJoint& joint = segment.AddComponent<CharacterJoint>();
  joint.SetConnectedBody(&topBody);
  // In the segment's own space: from its centre at y = 9 this is world y = 10, the centre of the
  // top box.
  joint.SetAnchor(Vector3(0, 1, 0));
  joint.SetAxis(Vector3(0, 1, 0));
  joint.SetSwingAxis(Vector3(1, 0, 0));
  joint.SetSwing1Limit({60});
  joint.SetSwing2Limit({60});
  // VelocityChange ignores mass, so the segment starts at 3 units/s sideways whatever it weighs.
  body.AddForce(Vector3(3, 0, 0), ForceMode::VelocityChange);
  float maxSwing = 0;
  for (int i = 0; i < 128; ++i) {
    tw.Step();
    const Vector3 anchorWorld = segment.transform().TransformPoint(Vector3(0, 1, 0));
    EXPECT_LT(Distance(anchorWorld, Vector3(0, 10, 0)), 0.05f) << i;
    // The segment starts upright, so the angle of its up axis from world up is its swing. The
    // largest value must show real movement yet stay near the 60 degree limit, with 10 degrees of
    // slack.
    maxSwing = std::max(maxSwing, Angle(segment.transform().up(), Vec3::up));
  }
  EXPECT_GT(maxSwing, 10.0f);
  EXPECT_LT(maxSwing, 70.0f);
  // The joint point is the centre of the top box, hence 0 in that body's space.
  EXPECT_NEAR(joint.connectedAnchor().y, 0.0f, 1e-4f);  // worked out from the anchor when built
}

TEST_F(JointsTest, AJointWhoseConnectedBodyDiesGoesSlack) {
  GameObject& top = MakeBox("top", Vector3(0, 10, 0), Vector3(0.2f));
  Rigidbody& topBody = top.AddComponent<Rigidbody>();
  topBody.SetIsKinematic(true);
  Rigidbody& ball = MakeBall("ball", Vector3(0, 9, 0), 0.2f);
  ball.gameObject().AddComponent<FixedJoint>().SetConnectedBody(&topBody);
  tw.Step(30);
  EXPECT_NEAR(ball.transform().position().y, 9.0f, 0.05f);
  Destroy(&top);
  // Falling freely for 30 steps, about 0.47 s, drops the ball just over one unit, enough to pass y
  // = 8.
  tw.Step(30);
  EXPECT_LT(ball.transform().position().y, 8.0f);
}

}  // namespace
}  // namespace engine::test3d
