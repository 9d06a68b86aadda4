/*
 * Checks the draw list a canvas builds from its widgets: order, inherited alpha, clipping, change
 * counting and hit tests. The fixture makes one 800 x 600 canvas on a screen of the same size, so
 * expected numbers read directly as pixels from the lower-left corner. Tests change widgets first
 * and then run ForceUpdateCanvases or a world step, because list and version are compared after
 * that rebuild. The last test instead casts rays between destroying objects and the next step.
 */
#include <gtest/gtest.h>

#include "engine/testing/test_world.h"
#include "tests/engine/ui/ui_test_helpers.h"

namespace engine {
namespace {

using namespace ui_test;

class DrawListTest : public ::testing::Test {
 protected:
  // The screen size is set before the canvas is made, so the first layout already sees 800 x 600.
  // GoogleTest builds a new fixture for each test, so no widgets carry over.
  void SetUp() override {
    SetScreen(800, 600);
    canvas = &MakeCanvas("Canvas", {800, 600});
  }
  testing::TestWorld tw;
  Canvas* canvas = nullptr;
};

TEST_F(DrawListTest, WidgetsComeInHierarchyOrderWithInheritedGroupAlpha) {
  Image& back = AddWidget<Image>(canvas->rectTransform(), "Back", {0, 0}, {800, 600});
  RectTransform& panel = CreateUiObject("Panel", canvas->rectTransform());
  Place(panel, {100, 100}, {200, 200});
  panel.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  Text& label = AddWidget<Text>(panel, "Label", {10, 10}, {100, 30});
  label.SetColor(Color(1, 0, 0, 0.8f));
  label.SetText("<color=yellow>3</color> left");
  RectTransform& inner = CreateUiObject("Inner", panel);
  Place(inner, {0, 0}, {10, 10});
  inner.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  Image& dot = AddWidget<Image>(inner, "Dot", {0, 0}, {10, 10});
  // An inactive object must add no item, which is why three items are expected below and not four.
  AddWidget<Image>(canvas->rectTransform(), "Off", {0, 0}, {1, 1}).gameObject().SetActive(false);
  Canvas::ForceUpdateCanvases();

  const std::vector<UiDrawItem>& items = canvas->drawList();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].graphic, &back);
  EXPECT_EQ(items[1].graphic, &label);
  EXPECT_EQ(items[2].graphic, &dot);
  EXPECT_EQ(items[1].kind, UiDrawKind::Text);
  // The label's own alpha 0.8 times the panel's 0.5 gives 0.4.
  EXPECT_FLOAT_EQ(items[1].color.a, 0.4f);
  // Nested groups multiply: 0.5 from Panel times 0.5 from Inner.
  EXPECT_FLOAT_EQ(items[2].groupAlpha, 0.25f);
  // The panel starts at (100, 100) and the label lies 10 further in on both axes.
  EXPECT_EQ(items[1].bounds, Rect(110, 110, 100, 30));
  // The coloured "3" and the plain " left" are separate runs.
  EXPECT_EQ(label.runs().size(), 2u);
  EXPECT_EQ(back.depth(), 0);
  EXPECT_EQ(dot.depth(), 2);
}

TEST_F(DrawListTest, TheVersionMovesOnlyWhenSomethingDrawnChanged) {
  Image& image = AddWidget<Image>(canvas->rectTransform(), "Image", {0, 0}, {100, 100});
  Canvas::ForceUpdateCanvases();
  const uint64_t v0 = canvas->version();
  // A second update with nothing changed must leave the version alone, or a reader comparing
  // versions would redo its work every frame.
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(canvas->version(), v0);
  image.SetFillAmount(0.5f);
  Canvas::ForceUpdateCanvases();
  const uint64_t v1 = canvas->version();
  EXPECT_GT(v1, v0);
  image.rectTransform().SetAnchoredPosition({5, 0});
  Canvas::ForceUpdateCanvases();
  EXPECT_GT(canvas->version(), v1);
}

TEST_F(DrawListTest, MasksClipTheirBranchAndASwitchedOffCanvasDrawsNothing) {
  RectTransform& view = CreateUiObject("View", canvas->rectTransform());
  Place(view, {100, 100}, {200, 200});
  view.gameObject().AddComponent<RectMask2D>();
  // The row covers y 250 to 350 on screen while the view ends at 300, so only its lower half can
  // show.
  AddWidget<Image>(view, "Row", {0, 150}, {200, 100});
  Canvas::ForceUpdateCanvases();
  ASSERT_EQ(canvas->drawList().size(), 1u);
  const UiDrawItem& row = canvas->drawList()[0];
  EXPECT_TRUE(row.clipped);
  EXPECT_EQ(row.clipRect, Rect(100, 100, 200, 200));
  EXPECT_TRUE(UiItemContains(row, {150, 280}));
  EXPECT_FALSE(UiItemContains(row, {150, 320}));  // on the row, outside the view

  canvas->SetEnabled(false);
  Canvas::ForceUpdateCanvases();
  EXPECT_TRUE(UiSystem::Current()->canvasesInDrawOrder().empty());
  EXPECT_FALSE(UiSystem::Current()->Raycast({150, 280}).graphic);
}

TEST_F(DrawListTest, ARotatedWidgetHitsInsideItsTurnedRectangleOnly) {
  Image& diamond = AddWidget<Image>(canvas->rectTransform(), "Diamond", {0, 0}, {100, 100});
  // With the pivot in the middle, the anchored position below is the centre of the square and the
  // turn keeps that centre in place.
  diamond.rectTransform().SetPivot({0.5f, 0.5f});
  diamond.rectTransform().SetAnchoredPosition({400, 300});
  diamond.transform().SetLocalEulerAngles({0, 0, 45});
  Canvas::ForceUpdateCanvases();
  const UiDrawItem& item = canvas->drawList()[0];
  EXPECT_FALSE(item.axisAligned);
  EXPECT_TRUE(UiItemContains(item, {400, 365}));   // towards a tip: 70 from the centre
  // The turned square holds points whose x and y distances from the centre add up to at most about
  // 70.7; here they add up to 90.
  EXPECT_FALSE(UiItemContains(item, {445, 345}));  // a corner of the unturned square
}

TEST_F(DrawListTest, DestroyedWidgetsAndPartsLeaveTheListsSafely) {
  tw.Create("EventSystem").AddComponent<EventSystem>();
  Image& a = AddWidget<Image>(canvas->rectTransform(), "A", {0, 0}, {100, 100});
  Image& b = AddWidget<Image>(canvas->rectTransform(), "B", {0, 0}, {100, 100});
  RectTransform& c = CreateUiObject("C", canvas->rectTransform());
  c.gameObject().AddComponent<CanvasGroup>();
  c.gameObject().AddComponent<VerticalLayoutGroup>();
  AddWidget<Image>(c, "D", {0, 0}, {10, 10});
  Image& e = AddWidget<Image>(canvas->rectTransform(), "E", {0, 0}, {100, 100});
  tw.Step();
  EXPECT_EQ(UiSystem::Current()->Raycast({50, 50}).graphic, &e);
  DestroyImmediate(&e);  // dead at once, freed at the end of the frame
  // No step has run since the destroy, so the ray must pass over the dead E and find B, the next
  // one down.
  EXPECT_EQ(UiSystem::Current()->Raycast({50, 50}).graphic, &b) << "a dead widget takes no hits";
  Destroy(b);  // the graphic alone, at the end of the frame
  DestroyImmediate(&c.gameObject());  // a branch, at once
  // B is only queued for destruction, so it still takes hits until the frame ends.
  EXPECT_EQ(UiSystem::Current()->Raycast({5, 5}).graphic, &b);
  tw.Step(2);
  ASSERT_EQ(canvas->drawList().size(), 1u);
  EXPECT_EQ(canvas->drawList()[0].graphic, &a);
  // The graphic loses the rectangle it is laid out by, and its item must go with it.
  Destroy(*a.GetComponent<RectTransform>());  // a RectTransform under its graphic
  tw.Step(2);
  EXPECT_TRUE(canvas->drawList().empty());
}

}  // namespace
}  // namespace engine
