/*
 * Checks where the row, column and grid layout groups put their children, and how a fitter sizes a
 * list to its content. Each test builds a small tree under an 800 x 600 canvas, sets the group's
 * options, forces an update and compares screen rectangles worked out by hand. Canvas and screen
 * have the same size, so one unit is one pixel. Y points up, so lists and grids that fill from the
 * top count down from the upper edge.
 */
#include <gtest/gtest.h>

#include "engine/testing/test_world.h"
#include "tests/engine/ui/ui_test_helpers.h"

namespace engine {
namespace {

using namespace ui_test;

class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetScreen(800, 600);
    canvas = &MakeCanvas("Canvas", {800, 600});
  }
  // Sets only the size. The position is left to the layout group, and groups that control their
  // children replace the size as well.
  RectTransform& Child(RectTransform& parent, const char* name, Vector2 size) {
    RectTransform& rt = CreateUiObject(name, parent);
    rt.SetSizeDelta(size);
    return rt;
  }
  // Compares in screen space with a small tolerance, since shares such as 200/3 are not exact in
  // floating point. The trace names the rectangle that failed.
  void ExpectRect(const RectTransform& rt, Rect expected) {
    const Rect r = WorldRect(rt);
    SCOPED_TRACE(rt.name());
    EXPECT_NEAR(r.x, expected.x, 1e-3f);
    EXPECT_NEAR(r.y, expected.y, 1e-3f);
    EXPECT_NEAR(r.width, expected.width, 1e-3f);
    EXPECT_NEAR(r.height, expected.height, 1e-3f);
  }

  testing::TestWorld tw;
  Canvas* canvas = nullptr;
};

TEST_F(LayoutTest, AHorizontalRowPlacesChildrenWithPaddingSpacingAndAlignment) {
  RectTransform& row = CreateUiObject("Row", canvas->rectTransform());
  Place(row, {0, 0}, {400, 100});
  HorizontalLayoutGroup& h = row.gameObject().AddComponent<HorizontalLayoutGroup>();
  h.SetPadding({10, 10, 5, 5});
  h.SetSpacing(20);
  // With control and expansion off on both axes, children keep their own sizes, so only placement
  // is tested here.
  h.SetChildControlWidth(false);
  h.SetChildControlHeight(false);
  h.SetChildForceExpandWidth(false);
  h.SetChildForceExpandHeight(false);
  h.SetChildAlignment(TextAnchor::MiddleCenter);
  RectTransform& a = Child(row, "A", {50, 40});
  RectTransform& b = Child(row, "B", {100, 60});
  RectTransform& hidden = Child(row, "Hidden", {500, 500});
  // At 500 wide this child would upset the sum if it were counted; inactive children must take
  // neither room nor spacing.
  hidden.gameObject().SetActive(false);
  Canvas::ForceUpdateCanvases();
  // Content 50 + 20 + 100 = 170 centred in 400: starts at 115. Heights centred in 100.
  ExpectRect(a, {115, 30, 50, 40});
  // B follows A after the spacing: 115 + 50 + 20 = 185. Its height is centred between the
  // paddings: 5 + (90 - 60) / 2 = 20.
  ExpectRect(b, {185, 20, 100, 60});

  h.SetChildAlignment(TextAnchor::UpperLeft);
  Canvas::ForceUpdateCanvases();
  ExpectRect(a, {10, 55, 50, 40});  // top padding 5 from the top edge at 100
}

TEST_F(LayoutTest, ControlledChildrenShareTheSpareRoomByFlexibility) {
  RectTransform& row = CreateUiObject("Row", canvas->rectTransform());
  Place(row, {0, 0}, {300, 50});
  row.gameObject().AddComponent<HorizontalLayoutGroup>();  // controls and expands both axes
  // Both start with no size, so whatever width they end up with comes from the group.
  RectTransform& a = Child(row, "A", {0, 0});
  RectTransform& b = Child(row, "B", {0, 0});
  LayoutElement& e = b.gameObject().AddComponent<LayoutElement>();
  e.SetPreferredWidth(100);
  e.SetFlexibleWidth(2);  // 2 shares against A's 1
  Canvas::ForceUpdateCanvases();
  // 200 spare: A gets 200/3, B 100 + 400/3.
  ExpectRect(a, {0, 0, 200.0f / 3.0f, 50});
  // The two widths add up to the row: 66.7 + 233.3 = 300, with no gap or overlap.
  ExpectRect(b, {200.0f / 3.0f, 0, 100 + 400.0f / 3.0f, 50});
}

TEST_F(LayoutTest, AVerticalListWithAFitterGrowsToItsRows) {
  RectTransform& list = CreateUiObject("List", canvas->rectTransform());
  list.SetAnchorMin({0, 1});
  list.SetAnchorMax({1, 1});
  // With the pivot on the top edge, the list grows downwards as the fitter makes it taller.
  list.SetPivot({0.5f, 1});
  list.SetSizeDelta({0, 0});
  VerticalLayoutGroup& v = list.gameObject().AddComponent<VerticalLayoutGroup>();
  v.SetSpacing(10);
  v.SetPadding({0, 0, 20, 0});
  // Without expansion the rows stay at their preferred 50 instead of sharing out spare height.
  v.SetChildForceExpandHeight(false);
  // The group reports the height its rows need, and the fitter makes that the list's own height.
  list.gameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  for (const char* name : {"R0", "R1", "R2"}) {
    RectTransform& row = Child(list, name, {0, 0});
    row.gameObject().AddComponent<LayoutElement>().SetPreferredHeight(50);
  }
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(list.rect().height, 20 + 3 * 50 + 2 * 10, 1e-3f);
  ExpectRect(*list.transform().GetChild(0)->gameObject().GetComponent<RectTransform>(), {0, 600 - 20 - 50, 800, 50});
  // The third row ends 3 * 50 + 2 * 10 = 170 below the top padding.
  ExpectRect(*list.transform().GetChild(2)->gameObject().GetComponent<RectTransform>(), {0, 600 - 20 - 170, 800, 50});
}

TEST_F(LayoutTest, AGridFillsRowsOfAFixedColumnCount) {
  RectTransform& grid = CreateUiObject("Grid", canvas->rectTransform());
  Place(grid, {0, 0}, {400, 400});
  GridLayoutGroup& g = grid.gameObject().AddComponent<GridLayoutGroup>();
  g.SetCellSize({100, 50});
  g.SetSpacing({10, 20});
  g.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  g.SetConstraintCount(3);
  // The tiny size shows that the grid sets the cell size and ignores the child's own. Five
  // children in three columns make a full row and a second one with two cells.
  for (int i = 0; i < 5; ++i) Child(grid, ("C" + std::to_string(i)).c_str(), {1, 1});
  Canvas::ForceUpdateCanvases();
  auto cell = [&](int i) -> RectTransform& { return *grid.transform().GetChild(i)->gameObject().GetComponent<RectTransform>(); };
  ExpectRect(cell(0), {0, 350, 100, 50});
  // Two steps of 100 + 10 to the right.
  ExpectRect(cell(2), {220, 350, 100, 50});
  ExpectRect(cell(3), {0, 280, 100, 50});  // second row, 20 below
  // Axis 1 is the vertical one: two rows and one gap.
  EXPECT_NEAR(g.Measure(1).preferred, 2 * 50 + 20, 1e-3f);

  g.SetStartCorner(GridLayoutGroup::Corner::UpperRight);
  Canvas::ForceUpdateCanvases();
  // Starting from the right, the first child takes the third column at 220. The block of cells
  // itself stays at the left of the grid and does not move to its far edge.
  ExpectRect(cell(0), {220, 350, 100, 50});
}

}  // namespace
}  // namespace engine
