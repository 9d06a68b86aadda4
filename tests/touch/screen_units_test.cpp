// Screen distances and docked rectangles in pixel and percent units.

#include <gtest/gtest.h>

#include "touch/screen_units.h"

namespace {

using namespace UniButton;
using engine::Rect;

// Verifies how sizes and rectangles given in screen units become pixels, and how touch zones
// answer for screen points. The first tests need no world: they pass a viewport and compare the
// result with hand-worked pixels. The later ones set up an orthographic camera, because zones
// placed on a transform must be projected before a screen point can be tested against them. The
// last test covers zones that have been given nothing to test against.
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
  // Orientation matters only for ScreenPercent: 50 is 400 of the 800 width or 300 of the 600
  // height. The other percent units name their own side, so 10 percent of the height stays 192 on
  // a 1080 x 1920 screen even when Width is asked for.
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
  // All four numbers are percentages of the 1000 pixel width, the vertical ones too: margins 100
  // and 50, size 200 x 100. Docking right or top measures the margin inward from that side: 1000 -
  // 100 - 200 = 700 and 500 - 50 - 100 = 350. Center subtracts the margin from the centred place:
  // 400 - 100 = 300 and 200 - 50 = 150.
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
  // Half-open edges let rectangles that lie side by side share a border without both claiming a
  // point on it.
  const Rect r{0, 0, 10, 10};
  EXPECT_TRUE(r.Contains({0, 0}));
  EXPECT_TRUE(r.Contains({0, 9.99f}));
  EXPECT_FALSE(r.Contains({10, 5}));
  EXPECT_FALSE(r.Contains({5, 10}));
}

}  // namespace

#include "engine/render/camera.h"
#include "engine/testing/test_world.h"
#include "touch/touch_zones.h"

namespace {

TEST(TransformedRectangle, ScaledTransformAndItsPlaceOnScreen) {
  engine::testing::TestWorld tw;
  engine::GameObject& camObject = tw.Create("Main Camera");
  camObject.SetTag("MainCamera");
  camObject.transform().SetPosition({0, 0, -10});
  engine::Camera& cam = camObject.AddComponent<engine::Camera>();
  cam.SetOrthographic(true);
  engine::GameObject& zoneObject = tw.Create("Zone");
  zoneObject.transform().SetLocalScale({2, 2, 1});
  auto& zone = zoneObject.AddComponent<UniButton::TouchZone_TransformedRectangle>();
  // A 1 x 1 rectangle on a transform scaled by 2 covers 2 x 2 world units.
  auto screen = [&](float x, float y) {
    const engine::Vector3 p = cam.WorldToScreenPoint({x, y, 0});
    return engine::Vector2(p.x, p.y);
  };
  EXPECT_TRUE(zone.ContainsScreenPoint(screen(0.9f, -0.9f)));
  EXPECT_FALSE(zone.ContainsScreenPoint(screen(1.1f, 0)));
  // An orthographic camera shows twice its orthographic size from bottom to top, so this is the
  // number of pixels that one world unit covers.
  const float pixelsPerUnit = static_cast<float>(cam.pixelRect().height) / (2 * cam.orthographicSize());
  // No camera is passed, yet the result must be in the pixels of the camera tagged MainCamera, the
  // only one in this world.
  const engine::Rect r = zone.rectangle.GetScreenAlignedRectangle(zoneObject.transform(), nullptr);
  EXPECT_NEAR(r.width, 2 * pixelsPerUnit, 0.05f);
  EXPECT_NEAR(r.height, 2 * pixelsPerUnit, 0.05f);
  EXPECT_NEAR(r.x + r.width / 2, screen(0, 0).x, 0.05f);
  const engine::Rect v = zone.rectangle.GetViewportAlignedRectangle(zoneObject.transform(), &cam);
  EXPECT_NEAR(v.x + v.width / 2, 0.5f, 1e-4f);
  // Viewport sizes are fractions of the view: 2 world units out of the visible height of twice the
  // orthographic size.
  EXPECT_NEAR(v.height, 2 / (2 * cam.orthographicSize()), 1e-4f);
}

TEST(ZonesWithoutTargets, ContainNothingBeforeInversion) {
  engine::testing::TestWorld tw;
  engine::GameObject& camObject = tw.Create("Main Camera");
  camObject.SetTag("MainCamera");
  camObject.AddComponent<engine::Camera>().SetOrthographic(true);
  engine::GameObject& go = tw.Create("Zones");
  auto& collider = go.AddComponent<UniButton::TouchZone_Collider>();
  // Inversion would turn a plain "not contained" into true. A zone without a target must answer
  // false before inversion is applied, or it would claim the whole screen.
  collider.invertZone = true;
  auto& ui = go.AddComponent<UniButton::TouchZone_UIRect>();
  auto& shape = go.AddComponent<UniButton::TouchZone_RectangleShape>();
  auto& screen = go.AddComponent<UniButton::TouchZone_ScreenRectangle>();
  // Asked through the base class, so the one check covers four different zone types, none of which
  // has been given a target.
  for (const UniButton::TouchZoneBase* z : std::initializer_list<const UniButton::TouchZoneBase*>{&collider, &ui, &shape, &screen})
    EXPECT_FALSE(z->ContainsScreenPoint({10, 10}));
}

}  // namespace
