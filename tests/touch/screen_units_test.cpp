// Screen distances and docked rectangles in pixel and percent units.

#include <gtest/gtest.h>

#include "touch/screen_units.h"

namespace {

using namespace UniButton;
using engine::Rect;

TEST(ScreenUnits, DistanceTable) {
  using U = EScreenScalarUnit;
  using O = EScreenScalarUseOrientation;
  struct Row {
    U unit;
    O orientation;
    float value;
    Rect viewport;
    float pixels;
  };
  const Row rows[] = {
      {U::Pixel, O::Width, 12, {0, 0, 800, 600}, 12},
      {U::ScreenPercent, O::Width, 50, {0, 0, 800, 600}, 400},
      {U::ScreenPercent, O::Height, 50, {0, 0, 800, 600}, 300},
      {U::ScreenHeightPercent, O::Width, 10, {0, 0, 1080, 1920}, 192},
      {U::ScreenWidthPercent, O::Height, 10, {0, 0, 1080, 1920}, 108},
      {U::ScreenMaxDimensionPercent, O::Width, 10, {0, 0, 1080, 1920}, 192},
      {U::ScreenMinDimensionPercent, O::Height, 10, {0, 0, 1080, 1920}, 108},
  };
  for (const Row& r : rows)
    EXPECT_FLOAT_EQ(ScreenScalarUtility::GetScreenDistanceInPixel(r.value, r.unit, r.orientation, r.viewport), r.pixels);
  EXPECT_TRUE(ScreenScalarUtility::IsUnitInPercent(U::ScreenMinDimensionPercent));
  EXPECT_FALSE(ScreenScalarUtility::IsUnitInPercent(U::Pixel));
}

TEST(ScreenUnits, DockedRectangles) {
  struct Row {
    EScreenDocking docking;
    Rect expected;
  };
  const Row rows[] = {
      {EScreenDocking::TopRight, {700, 350, 200, 100}},
      {EScreenDocking::Center, {300, 150, 200, 100}},
      {EScreenDocking::BottomLeft, {100, 50, 200, 100}},
      {EScreenDocking::TopLeft, {100, 350, 200, 100}},
      {EScreenDocking::BottomRight, {700, 50, 200, 100}},
  };
  for (const Row& r : rows) {
    const ScreenRectangle s{{10, 5, 20, 10}, EScreenScalarUnit::ScreenWidthPercent, r.docking};
    const Rect got = s.GetScreenRectangleInPixel(Rect{0, 0, 1000, 500});
    SCOPED_TRACE(static_cast<int>(r.docking));
    EXPECT_NEAR(got.x, r.expected.x, 1e-3f);
    EXPECT_NEAR(got.y, r.expected.y, 1e-3f);
    EXPECT_NEAR(got.width, r.expected.width, 1e-3f);
    EXPECT_NEAR(got.height, r.expected.height, 1e-3f);
  }
}

TEST(ScreenUnits, EdgesLeftAndBottomInRightAndTopOut) {
  const Rect r{0, 0, 10, 10};
  EXPECT_TRUE(r.Contains({0, 0}));
  EXPECT_TRUE(r.Contains({0, 9.99f}));
  EXPECT_FALSE(r.Contains({10, 5}));
  EXPECT_FALSE(r.Contains({5, 10}));
}

}  // namespace
