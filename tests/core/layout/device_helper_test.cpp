/*
 * Checks how the screen's shape is classified and how layout components act on it. DeviceHelper
 * measures the current screen once and keeps the answer, so the fixture clears it around each
 * test. A screen without size is not kept and is measured again at the next query.
 */
#include "core/layout/device_helper.h"

#include <gtest/gtest.h>

#include "core/layout/layout_by_device.h"
#include "engine/input/input.h"
#include "engine/testing/test_world.h"

namespace {

// Replaces the current input snapshot directly, so no world or frame is needed.
void SetScreen(int width, int height) {
  engine::InputSnapshot snapshot;
  snapshot.screenWidth = width;
  snapshot.screenHeight = height;
  engine::InputState::SetCurrent(snapshot);
}

class DeviceHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { DeviceHelper::ResetForTesting(); }
  void TearDown() override {
    DeviceHelper::ResetForTesting();
    engine::InputState::Reset();
  }
};

TEST_F(DeviceHelperTest, TallScreenTable) {
  struct Case {
    int width, height;
    bool tall;
    // Ratios are height x 100 / width in whole numbers, over 216: 1920 / 1080 gives 177 and 2340 /
    // 1080 gives 216. In this table, tall begins at 216; 211 is not enough.
    float ratio;
  } cases[] = {
      {1080, 1920, false, 177.0f / 216}, {720, 1520, false, 211.0f / 216}, {1080, 2280, false, 211.0f / 216},
      {1080, 2160, false, 200.0f / 216}, {1080, 2340, true, 1.0f},          {1125, 2436, true, 1.0f},
      {1080, 2400, true, 222.0f / 216},  {2340, 1080, false, 46.0f / 216},
  };
  for (const Case& c : cases) {
    // Without this, every row would repeat the first row's answer.
    DeviceHelper::ResetForTesting();
    SetScreen(c.width, c.height);
    EXPECT_EQ(DeviceHelper::IsIPhoneX(), c.tall) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(DeviceHelper::GetActualRatioToIPhoneX(), c.ratio) << c.width << "x" << c.height;
  }
}

TEST_F(DeviceHelperTest, ComputedOncePerRun) {
  SetScreen(1080, 2340);
  EXPECT_TRUE(DeviceHelper::IsIPhoneX());
  SetScreen(2340, 1080);  // rotated
  // A fresh measurement would give 46 / 216 and not tall.
  EXPECT_TRUE(DeviceHelper::IsIPhoneX());
  EXPECT_FLOAT_EQ(DeviceHelper::GetActualRatioToIPhoneX(), 1.0f);
}

TEST_F(DeviceHelperTest, ScreenWithoutSizeIsNotTallAndIsMeasuredAgainLater) {
  SetScreen(0, 0);
  EXPECT_FALSE(DeviceHelper::IsIPhoneX());
  EXPECT_EQ(DeviceHelper::GetActualRatioToIPhoneX(), 0.0f);
  SetScreen(1080, 2400);
  EXPECT_TRUE(DeviceHelper::IsIPhoneX());
}

TEST_F(DeviceHelperTest, LayoutComponentsApplyTheirVariantOnTheFirstFrame) {
  engine::testing::TestWorld tw;
  // Queued for frame 0, so the tall screen is in place when the components choose during the first
  // Step.
  tw.input().Queue(0, engine::ScreenEvent{1080, 2340, 400});
  auto& normalObject = tw.Create("normal");
  auto& tallObject = tw.Create("tall");
  tallObject.SetActive(false);
  auto& holder = tw.Create("holder");
  auto& activate = holder.AddComponent<ActivateByDevice>();
  activate.normal = {&normalObject};
  activate.iphoneXGO = {&tallObject};
  auto& position = holder.AddComponent<PositionByDevice>();
  position.iphoneXPosition = {1, 2, 3};
  auto& scale = holder.AddComponent<ScaleByDevice>();
  scale.iphoneXScale = {2, 2, 2};
  tw.Step();
  EXPECT_FALSE(normalObject.activeSelf());
  EXPECT_TRUE(tallObject.activeSelf());
  EXPECT_EQ(holder.transform().position(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(holder.transform().localScale(), engine::Vector3(2, 2, 2));
}

}  // namespace
