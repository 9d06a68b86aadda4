/*
 * Checks the damping formula on its own, then a camera rig that follows a target by offset or by
 * framing distance, and finally the vector form of SmoothDamp. The rig tests move the target or
 * change a setting, step the world and measure where the rig ends up.
 */
#include "engine/anim/follow_camera.h"

#include <gtest/gtest.h>

#include "engine/testing/test_world.h"

namespace engine {
namespace {

TEST(FollowCameraTest, DampingDoesNotDependOnFrameRate) {
  float gap = 1;
  // Each step leaves a share of the gap, so 64 short steps multiplied together must leave as much
  // as a single step of one second.
  for (int i = 0; i < 64; ++i) gap *= 1 - DampingFraction(0.5f, 1.0f / 64);
  EXPECT_NEAR(gap, 1 - DampingFraction(0.5f, 1.0f), 1e-5f);
  EXPECT_NEAR(1 - DampingFraction(1.0f, 1.0f), 0.01f, 1e-5f) << "the damping time leaves one hundredth";
  EXPECT_EQ(DampingFraction(0, 0.01f), 1) << "no damping follows rigidly";
}

TEST(FollowCameraTest, FollowsWithOffsetAndDampingPerAxisAndLooksAtItsTarget) {
  testing::TestWorld tw;
  auto& target = tw.Create("Ball");
  auto& rig = tw.Create("Rig");
  auto& cam = rig.AddComponent<FollowCamera>();
  cam.follow = &target.transform();
  cam.lookAt = &target.transform();
  cam.followOffset = {0, 5, -10};
  cam.damping = {0, 1, 1};
  tw.Step();
  // Damping on y and z is 1, yet the full offset is reached at once, so the first frame must skip
  // damping.
  EXPECT_EQ(rig.transform().position(), Vector3(0, 5, -10)) << "the first frame snaps";

  target.transform().SetPosition({4, 0, 0});
  tw.Step();
  EXPECT_NEAR(cam.DesiredPosition().x - rig.transform().position().x, 0, 1e-3f) << "no damping on the rig's own x axis";
  const Vector3 aim = glm::normalize(target.transform().position() - rig.transform().position());
  EXPECT_NEAR(glm::dot(rig.transform().forward(), aim), 1, 1e-4f);

  target.transform().SetPosition({4, 10, 0});
  // 64 frames are one second, the damping time on y. One hundredth of 10 units is 0.1, which lies
  // between the two bounds below.
  tw.Step(64);
  const float left = glm::length(cam.DesiredPosition() - rig.transform().position());
  EXPECT_GT(left, 0.01f);
  EXPECT_LT(left, 0.2f) << "about one hundredth of the 10-unit jump remains after the damping time";
}

TEST(FollowCameraTest, FramingKeepsTheDistanceAlongTheRigsForwardAxis) {
  testing::TestWorld tw;
  auto& board = tw.Create("Board");
  auto& rig = tw.Create("Rig");
  rig.transform().SetEulerAngles({60, 0, 0});
  auto& cam = rig.AddComponent<FollowCamera>();
  cam.body = FollowCamera::Body::Framing;
  cam.follow = &board.transform();
  cam.cameraDistance = 35;
  tw.Step();
  EXPECT_NEAR(Distance(rig.transform().position(), board.transform().position()), 35, 1e-3f);
  cam.cameraDistance = 70;
  // Without damping the new distance is reached in a single frame.
  cam.damping = Vector3(0);
  tw.Step();
  EXPECT_NEAR(Distance(rig.transform().position(), Vector3(0)), 70, 1e-3f);
  EXPECT_NEAR(glm::dot(rig.transform().forward(), glm::normalize(-rig.transform().position())), 1, 1e-4f);
}

TEST(FollowCameraTest, SmoothDampOfAVector2SettlesOnTheTarget) {
  Vector2 v(0), velocity(0);
  // The velocity is passed by reference and carries over between calls, so it must live outside
  // the loop. 200 frames are about 3.1 s, more than fifteen times the smoothing time.
  for (int i = 0; i < 200; ++i) v = SmoothDamp(v, {3, -4}, velocity, 0.2f, 1e9f, 1.0f / 64);
  EXPECT_NEAR(v.x, 3, 1e-3f);
  EXPECT_NEAR(v.y, -4, 1e-3f);
}

}  // namespace
}  // namespace engine
