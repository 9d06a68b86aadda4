/*
 * Checks that the camera turns orthographic and its half-height follows the screen height again
 * after a resize: 1920 / 15 and 1280 / 10 both come to 128 pixels per unit.
 */
#include "core/layout/pixel_art_camera.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/testing/test_world.h"

namespace {

TEST(PixelArtCameraTest, HalfHeightFollowsTheScreenInPixels) {
  engine::testing::TestWorld tw;
  tw.input().Queue(0, engine::ScreenEvent{1080, 1920, 0});
  auto& go = tw.Create("Camera");
  auto& camera = go.AddComponent<engine::Camera>();
  go.AddComponent<PixelArtCamera>();
  tw.Step();
  EXPECT_TRUE(camera.orthographic());
  EXPECT_FLOAT_EQ(camera.orthographicSize(), 15.0f);
  tw.input().Queue(1, engine::ScreenEvent{720, 1280, 0});
  tw.Step();
  EXPECT_FLOAT_EQ(camera.orthographicSize(), 10.0f);
}

}  // namespace
