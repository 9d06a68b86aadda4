/*
 * Drives the shake and orbit cameras through direct calls and queued input, steps the world and
 * reads the components' public fields. A shake is described by its power, its remaining time and a
 * flag that marks it as big and holds off small ones. The orbit turns drags into pitch and the
 * wheel into zoom, both kept within limits. The expected numbers depend on a frame lasting 1/64 s
 * and on the first Step running frame 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/camera/camera_orbit.h"
#include "core/camera/camera_shake.h"
#include "engine/testing/test_world.h"

namespace {

using engine::Vector2;
using engine::Vector3;

TEST(CameraShakeTest, PresetsAndBigShakes) {
  engine::testing::TestWorld tw;
  auto& go = tw.Create("Camera");
  auto& shake = go.AddComponent<CameraShake>();
  EXPECT_EQ(CameraShake::GetInstance(), &shake);  // before any physics step

  shake.PlayFailShake();
  EXPECT_TRUE(shake.isDoingBigShake);
  EXPECT_FLOAT_EQ(shake.shakeTime, 0.5f);
  shake.PlaySmallShake();  // ignored during a big shake
  EXPECT_FLOAT_EQ(shake.shakeTime, 0.5f);
  EXPECT_FLOAT_EQ(shake.shakePower, 0.5f);
  shake.OrderShake(0.3f, 1.5f);  // never skipped
  EXPECT_FLOAT_EQ(shake.shakeTime, 1.5f);
  EXPECT_FLOAT_EQ(shake.targetTime(), 1.5f);
}

TEST(CameraShakeTest, OffsetFadesWithTheRemainingTimeAndReturnsHome) {
  engine::testing::TestWorld tw;
  auto& go = tw.Create("Camera");
  // Set before the component is added, so that this is the rest position the shake moves around
  // and returns to.
  go.transform().SetLocalPosition({1, 2, 3});
  auto& shake = go.AddComponent<CameraShake>();
  tw.Step();
  shake.PlayFailShake();
  float largest = 0;
  for (int i = 0; i < 32; ++i) {  // 0.5 s
    tw.Step();
    largest = std::max(largest, engine::Distance(go.transform().localPosition(), Vector3(1, 2, 3)));
  }
  // The offset never leaves a sphere of 0.5 x sqrt(0.5) around the rest position.
  EXPECT_LE(largest, 0.5f * std::sqrt(0.5f) + 1e-4f);
  // The upper bound alone would also accept a camera that never moved.
  EXPECT_GT(largest, 0.0f);
  tw.StepSeconds(1);
  EXPECT_EQ(shake.shakeTime, 0.0f);
  EXPECT_FALSE(shake.isDoingBigShake);
  EXPECT_LT(engine::Distance(go.transform().localPosition(), Vector3(1, 2, 3)), 1e-3f);
}

TEST(CameraShakeTest, DragonShakeTurnsBigAfterADelay) {
  engine::testing::TestWorld tw;
  auto& shake = tw.Create("Camera").AddComponent<CameraShake>();
  tw.Step();
  shake.PlayDragonShake();
  // Two frames in, the shake is still at its first power of 0.7. By about 0.88 s it must have
  // switched to the big one at 1.0.
  tw.Step(2);
  EXPECT_FLOAT_EQ(shake.shakePower, 0.7f);
  tw.StepSeconds(0.85);
  EXPECT_FLOAT_EQ(shake.shakePower, 1.0f);
  EXPECT_TRUE(shake.isDoingBigShake);
}

TEST(CameraOrbitTest, DraggingUpCannotLowerThePitchBelowItsLimit) {
  engine::testing::TestWorld tw;
  auto& targetObject = tw.Create("Target");
  targetObject.transform().SetEulerAngles({50, 90, 0});
  auto& camera = tw.Create("Camera");
  auto& orbit = camera.AddComponent<CameraOrbit>();
  orbit.target = &targetObject.transform();
  tw.Step();
  EXPECT_FLOAT_EQ(orbit._horizontalRotationY, 45);
  EXPECT_NEAR(orbit._verticalRotationX, 50, 1e-3f);
  EXPECT_FLOAT_EQ(orbit._zoom, 15);  // clamped by the first zoom step

  tw.input().Queue(2, engine::MouseButtonEvent{0, true, Vector2(100, 100)});
  tw.input().Queue(3, engine::MouseMoveEvent{Vector2(100, 300)});
  tw.input().Queue(4, engine::MouseMoveEvent{Vector2(100, 600)});
  tw.Step(4);
  EXPECT_FLOAT_EQ(orbit._verticalRotationX, 50);
  // Dragging down raises it: 20 px x 12 x 1/64 s x 3.6.
  tw.input().Queue(6, engine::MouseMoveEvent{Vector2(100, 580)});
  tw.Step(2);
  // 20 x 12 x 3.6 / 64 = 13.5, giving 63.5. The full amount counts although the pointer was
  // dragged 500 px the other way before: movement past the limit is discarded, not saved up.
  EXPECT_NEAR(orbit._verticalRotationX, 50 + 20 * 12 * 3.6f / 64, 1e-3f);
}

TEST(CameraOrbitTest, WheelZoomsWithinLimitsAndAnglesWrap) {
  EXPECT_FLOAT_EQ(CameraOrbit::ClampAngle(-10), 350);
  // An angle past 360 is reset to 0; a remainder would give 1.
  EXPECT_FLOAT_EQ(CameraOrbit::ClampAngle(361), 0);
  EXPECT_FLOAT_EQ(CameraOrbit::ClampAngle(200), 200);

  engine::testing::TestWorld tw;
  auto& targetObject = tw.Create("Target");
  auto& orbit = tw.Create("Camera").AddComponent<CameraOrbit>();
  orbit.target = &targetObject.transform();
  tw.input().Queue(1, engine::AxisEvent{"Mouse ScrollWheel", 1});
  tw.Step(2);
  // Frame 0 clamps the zoom to 15 and frame 1 adds 12 for the wheel.
  EXPECT_FLOAT_EQ(orbit._zoom, 15 + 12);
  tw.Step(3);
  // The axis keeps its value of 1 until another event changes it, so zooming goes on: 27, 39, then
  // 51, which is held at the limit of 50.
  EXPECT_FLOAT_EQ(orbit._zoom, 50);
}

}  // namespace
