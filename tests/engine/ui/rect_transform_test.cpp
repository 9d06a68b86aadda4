/*
 * Checks how anchors, pivots, offsets and the canvas scale turn into screen rectangles, and how
 * screen points are turned back into local ones. Tests set a screen size, build rectangles under a
 * scaled canvas, force an update and compare with numbers worked out by hand. The canvas is laid
 * out for 1080 x 1920, so a 540 x 1200 screen gives a scale of 0.5 and a canvas of 1080 x 2400
 * units. The scale rule itself is tested at the end with plain screen sizes as input.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/testing/test_world.h"
#include "tests/engine/ui/ui_test_helpers.h"

namespace engine {
namespace {

using namespace ui_test;

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// One rectangle described by its layout values, with the screen pixels it must cover on two
// screens of different shape.
struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot;
  bool byOffsets;     // when set, a and b are offsetMin and offsetMax; else anchoredPosition and sizeDelta
  Vector2 a, b;
  Rect onPortrait;    // 1080 x 1920 screen: scale 1, canvas 1080 x 1920
  Rect onTallSmall;   // 540 x 1200 screen: scale 0.5, canvas 1080 x 2400
};

// For example, the top-right corner on the tall screen: the right edge is at 1080 - 10 = 1070 and
// the top at 2400 - 20 = 2380 units. Taking off 100 x 50 gives (970, 2330), and halving gives
// (485, 1165).
const LayoutCase kCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, false, {0, 0}, {200, 100}, {440, 910, 200, 100}, {220, 575, 100, 50}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, false, {10, 20}, {100, 50}, {10, 20, 100, 50}, {5, 10, 50, 25}},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, false, {-10, -20}, {100, 50}, {970, 1850, 100, 50}, {485, 1165, 50, 25}},
    {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, true, {10, 20}, {-30, -40}, {10, 20, 1040, 1860}, {5, 10, 520, 1170}},
    {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, false, {0, -50}, {-100, 200}, {50, 1670, 980, 200}, {25, 1075, 490, 100}},
    {"off-centre pivot on the bottom edge", {0.5f, 0}, {0.5f, 0}, {0.25f, 0.75f}, false, {0, 300}, {400, 200},
     {440, 150, 400, 200}, {220, 75, 200, 100}},
};

// Holds no canvas, because the tests pick their own screen size before they make one.
class RectTransformTable : public ::testing::Test {
 protected:
  testing::TestWorld tw;
};

TEST_F(RectTransformTable, AnchorsAndPivotsGiveTheseScreenRectsOnTwoScreens) {
  SetScreen(1080, 1920);
  Canvas& canvas = MakeCanvas();
  std::vector<RectTransform*> rects;
  for (const LayoutCase& c : kCases) {
    RectTransform& rt = CreateUiObject(c.name, canvas.rectTransform());
    // Anchors and pivot come first, because the offsets and the anchored position are measured
    // from them.
    rt.SetAnchorMin(c.anchorMin);
    rt.SetAnchorMax(c.anchorMax);
    rt.SetPivot(c.pivot);
    if (c.byOffsets) {
      rt.SetOffsetMin(c.a);
      rt.SetOffsetMax(c.b);
    } else {
      rt.SetAnchoredPosition(c.a);
      rt.SetSizeDelta(c.b);
    }
    rects.push_back(&rt);
  }
  // A child centred in the stretched one follows its parent's rectangle.
  RectTransform& nested = CreateUiObject("nested", *rects[3]);
  // Left at its centred defaults. The stretched parent's centre is (530, 950) on the first screen,
  // so a 100 x 100 child starts at (480, 900).
  nested.SetSizeDelta({100, 100});

  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
  for (size_t i = 0; i < rects.size(); ++i) ExpectRect(WorldRect(*rects[i]), kCases[i].onPortrait, kCases[i].name);
  ExpectRect(WorldRect(nested), {480, 900, 100, 100}, "nested");

  // The same objects are laid out again for the second screen, so this also shows that a changed
  // screen size reaches existing rectangles.
  SetScreen(540, 1200);
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
  // The rectangle is measured from the pivot in the middle and in canvas units, hence half of 1080
  // x 2400 on the negative side.
  ExpectRect(canvas.rectTransform().rect(), {-540, -1200, 1080, 2400}, "canvas in its own units");
  for (size_t i = 0; i < rects.size(); ++i) ExpectRect(WorldRect(*rects[i]), kCases[i].onTallSmall, kCases[i].name);
  ExpectRect(WorldRect(nested), {240, 570, 50, 50}, "nested");
  // The transform follows the layout: world position is the pivot in screen pixels.
  EXPECT_NEAR(rects[5]->transform().position().x, 270.0f, 1e-3f);
  // The pivot is 300 units above the bottom edge, which is 150 pixels at scale 0.5.
  EXPECT_NEAR(rects[5]->transform().position().y, 150.0f, 1e-3f);
}

TEST_F(RectTransformTable, OffsetsAndSizeDeltaAreTwoViewsOfOneLayout) {
  SetScreen(1080, 1920);
  Canvas& canvas = MakeCanvas();
  RectTransform& rt = CreateUiObject("panel", canvas.rectTransform());
  rt.SetAnchorMin({0.2f, 0.1f});
  rt.SetAnchorMax({0.8f, 0.3f});
  rt.SetPivot({0.25f, 0.5f});
  rt.SetOffsetMin({5, 6});
  rt.SetOffsetMax({-7, 8});
  EXPECT_EQ(rt.offsetMin(), Vector2(5, 6));
  EXPECT_EQ(rt.offsetMax(), Vector2(-7, 8));
  // The size delta is the upper offset less the lower one: -7 - 5 = -12 and 8 - 6 = 2. It is what
  // the rectangle adds to the span between its anchors.
  EXPECT_EQ(rt.sizeDelta(), Vector2(-12, 2));
  // 0.6 x 1080 - 12 wide, 0.2 x 1920 + 2 tall.
  EXPECT_NEAR(rt.rect().width, 636.0f, 1e-3f);
  EXPECT_NEAR(rt.rect().height, 386.0f, 1e-3f);
  // The anchors span 648 units here, so reaching a width of 300 takes a size delta of -348 while
  // the anchors stay put.
  rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  EXPECT_NEAR(rt.rect().width, 300.0f, 1e-3f);
}

TEST_F(RectTransformTable, ContainsScreenPointAndLocalPointFollowTheScaledRect) {
  SetScreen(540, 1200);
  Canvas& canvas = MakeCanvas();
  RectTransform& rt = CreateUiObject("corner", canvas.rectTransform());
  rt.SetAnchorMin({1, 1});
  rt.SetAnchorMax({1, 1});
  rt.SetPivot({1, 1});
  rt.SetAnchoredPosition({-10, -20});
  rt.SetSizeDelta({100, 50});
  // On screen: x 485..535, y 1165..1190.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {485.5f, 1165.5f}));
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {534.9f, 1189.9f}));
  // The test points lie a fraction of a pixel either side of the edges, so a wrong scale or pivot
  // shows up at once.
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {535.1f, 1170}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {500, 1164.9f}));
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {535, 1190}, nullptr, local));
  // The screen point (535, 1190) is the pivot corner itself, so the local point is the origin.
  EXPECT_NEAR(local.x, 0.0f, 1e-3f);  // the pivot, top-right
  EXPECT_NEAR(local.y, 0.0f, 1e-3f);
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {485, 1165}, nullptr, local));
  EXPECT_NEAR(local.x, -100.0f, 1e-3f);  // canvas units: twice the pixels
  EXPECT_NEAR(local.y, -50.0f, 1e-3f);
}

TEST_F(RectTransformTable, AFlattenedRectangleStillFindsItsLocalPoints) {
  // List items are often given a z scale of 0; a 3D inverse of such a transform is all NaN.
  SetScreen(540, 1200);
  Canvas& canvas = MakeCanvas();
  RectTransform& rt = Place(CreateUiObject("item", canvas.rectTransform()), {10, 20}, {100, 50});
  // Only z is flat. The rectangle still has an area on screen, so its points must still be found
  // using x and y alone.
  rt.transform().SetLocalScale({2, 1, 0});
  rt.transform().SetLocalEulerAngles({0, 0, 90});
  // Turned a quarter about the pivot at (5, 10) on screen: x covers 5 - 25..5, y covers 10..10 + 100.
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {0, 60}, nullptr, local));
  // Local x now runs up the screen at 2 * 0.5 = 1 pixel per unit, so 50 pixels above the pivot is
  // 50. Local y runs to the left at 0.5 pixels per unit, so 5 pixels is 10.
  EXPECT_NEAR(local.x, 50, 1e-3f);
  EXPECT_NEAR(local.y, 10, 1e-3f);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {0, 60}));
  // Right of the pivot, local y would be -10, below the rectangle's lower edge.
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {10, 60}));

  rt.transform().SetLocalScale({0, 1, 1});
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {5, 60}, nullptr, local))
      << "squashed to a line, nothing lies under a point";
  // The result is reset to zero on failure and does not keep the point from the earlier call.
  EXPECT_EQ(local, Vector2(0));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {5, 60}));
}

TEST_F(RectTransformTable, MovingTheTransformDirectlyMovesTheAnchoredPosition) {
  SetScreen(1080, 1920);
  Canvas& canvas = MakeCanvas();
  RectTransform& rt = CreateUiObject("panel", canvas.rectTransform());
  rt.SetAnchoredPosition({10, 20});
  // As a tween or a "hide far away" would do it.
  rt.transform().SetLocalPosition({10000, 10000, 0});
  // Read before any update runs: the anchored position has to follow a direct move at once.
  EXPECT_EQ(rt.anchoredPosition(), Vector2(10000, 10000));
  Canvas::ForceUpdateCanvases();
  // The update must accept the moved position and not put the old layout back.
  EXPECT_EQ(rt.transform().localPosition(), Vector3(10000, 10000, 0));
  rt.transform().SetLocalPosition({0, 0, 0});
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(rt.anchoredPosition(), Vector2(0, 0));
  // Zero is the middle of the canvas for centred anchors, 540 of 1080 pixels.
  EXPECT_NEAR(rt.transform().position().x, 540.0f, 1e-3f);
}

TEST_F(RectTransformTable, ReparentingWithoutKeepingWorldPositionKeepsTheLocalLayout) {
  SetScreen(1080, 1920);
  Canvas& canvas = MakeCanvas();
  RectTransform& holder = CreateUiObject("holder", canvas.rectTransform());
  Place(holder, {100, 100}, {400, 200});
  // The part gets its size and pivot while it has no parent, so these values must survive being
  // attached later.
  GameObject& loose = GameObject::Create("part");
  RectTransform& part = loose.AddComponent<RectTransform>();
  part.SetPivot({1, 0.5f});
  part.SetSizeDelta({50, 20});
  // Passing false keeps the local layout values and lets the place on screen change with the new
  // parent.
  loose.transform().SetParent(&holder.transform(), false);
  Canvas::ForceUpdateCanvases();
  // Centre anchors in the holder: its centre is at (300, 200); the pivot (right edge) sits there.
  ExpectRect(WorldRect(part), {250, 190, 50, 20}, "part");
}

// One scaling rule with a screen size and the scale expected for the reference of 1080 x 1920. The
// match value matters only for the width-or-height mode; the other rows leave it at 0.
struct ScalerCase {
  CanvasScaler::ScreenMatchMode mode;
  float match;
  Vector2 screen;
  float expected;
};

TEST(CanvasScalerTest, ScaleFollowsTheMatchRule) {
  // On 2160 x 960 the width ratio is 2 and the height ratio 0.5. Expand takes the smaller, so the
  // whole reference area fits, and Shrink takes the larger. With a match of 0 or 1 just the width
  // or just the height counts.
  const ScalerCase cases[] = {
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, {540, 2000}, 0.5f},
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, {540, 2000}, 2000.0f / 1920.0f},
      // Twice as wide, as tall: halfway in log space is the square root of two.
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, {2160, 1920}, std::sqrt(2.0f)},
      {CanvasScaler::ScreenMatchMode::Expand, 0, {2160, 960}, 0.5f},
      {CanvasScaler::ScreenMatchMode::Shrink, 0, {2160, 960}, 2.0f},
      // A broken screen size leaves the scale at 1 rather than infinity.
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, {0, 0}, 1.0f},
  };
  testing::TestWorld tw;
  GameObject& go = tw.Create("Canvas");
  go.AddComponent<Canvas>();
  CanvasScaler& scaler = go.AddComponent<CanvasScaler>();
  scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution({1080, 1920});
  for (const ScalerCase& c : cases) {
    scaler.SetScreenMatchMode(c.mode);
    scaler.SetMatchWidthOrHeight(c.match);
    // The screen size is passed in directly, so one scaler serves the whole table and no canvas
    // update is needed. The size is printed on failure to tell the rows apart.
    EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen, 0), c.expected, 1e-4f) << c.screen.x << "x" << c.screen.y;
  }
}

}  // namespace
}  // namespace engine
