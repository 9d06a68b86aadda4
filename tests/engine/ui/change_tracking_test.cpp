/*
 * Checks that the UI system redoes only the work a change calls for, and that the result shows up
 * where it is read. A change can patch a draw item in place, lay out one branch or lay out whole
 * root canvases; lastPass holds the counts of the latest Rebuild. Tests change a widget or group,
 * run a pass through Rebuild, ForceUpdateCanvases or a world step, then read the counts, draw
 * items, tints or hit tests. Some checks deliberately run before any pass, where the effect has to
 * be immediate.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/testing/test_world.h"
#include "tests/engine/ui/ui_test_helpers.h"

namespace engine {
namespace {

using namespace ui_test;

// Two canvases, a group with a button in the first: what each kind of change
// costs the next pass, and that widgets learn of group changes without asking.
class ChangeTrackingTest : public ::testing::Test {
 public:
  void SetUp() override {
    SetScreen(800, 600);
    left = &MakeCanvas("Left", {800, 600});
    right = &MakeCanvas("Right", {800, 600});
    RectTransform& panel = CreateUiObject("Panel", left->rectTransform());
    Place(panel, {0, 0}, {400, 600});
    group = &panel.gameObject().AddComponent<CanvasGroup>();
    image = &AddWidget<Image>(panel, "Button", {10, 10}, {100, 40});
    button = &image->gameObject().AddComponent<Button>();
    ColorBlock colors;
    // Without a fade a new button state sets its tint at once, so tests can compare the colour
    // right after a switch.
    colors.fadeDuration = 0;
    button->SetColors(colors);
    other = &AddWidget<Image>(right->rectTransform(), "Other", {500, 10}, {100, 40});
    // The first layout has to settle before the tests count what later changes cost.
    tw.Step(2);
    ui = UiSystem::Current();
  }
  // A widget's depth is its index in its canvas's draw list. This holds only for a widget that is
  // listed, and after a pass has brought the list up to date.
  const UiDrawItem& ItemOf(const Graphic& g) const { return g.canvas()->drawList()[static_cast<size_t>(g.depth())]; }

  testing::TestWorld tw;
  Canvas* left = nullptr;
  Canvas* right = nullptr;
  CanvasGroup* group = nullptr;
  Image* image = nullptr;
  Button* button = nullptr;
  Image* other = nullptr;
  UiSystem* ui = nullptr;
};

TEST_F(ChangeTrackingTest, EachKindOfChangeLaysOutOnlyWhatItMust) {
  struct Case {
    std::string what;
    std::function<void(ChangeTrackingTest&)> change;
    int canvases;  // root canvases laid out whole
    int branches;  // branches laid out on their own
    int patched;
  };
  // The cases share one fixture and run in order, so their changes add up. That is why fill and
  // alpha get new values the second time, and why the case that switches the widget off comes
  // after those that need it drawn.
  const Case cases[] = {
      {"nothing", [](ChangeTrackingTest&) {}, 0, 0, 0},
      {"a colour", [](ChangeTrackingTest& t) { t.other->SetColor(Color(1, 0, 0, 1)); }, 0, 0, 1},
      {"a renderer tint", [](ChangeTrackingTest& t) { t.other->canvasRenderer().SetAlpha(0.5f); }, 0, 0, 1},
      {"a size", [](ChangeTrackingTest& t) { t.other->rectTransform().SetSizeDelta({120, 40}); }, 0, 1, 0},
      {"a sprite-less image's fill", [](ChangeTrackingTest& t) { t.image->SetFillAmount(0.5f); }, 0, 1, 0},
      {"a Transform moved by other code", [](ChangeTrackingTest& t) { t.other->transform().SetLocalPosition({1, 2, 0}); }, 0, 1, 0},
      {"a group's alpha", [](ChangeTrackingTest& t) { t.group->SetAlpha(0.5f); }, 0, 1, 0},
      {"two widgets of one canvas", [](ChangeTrackingTest& t) {
         t.image->SetFillAmount(0.25f);
         t.group->SetAlpha(0.75f);  // the image's branch is inside the group's
       }, 0, 1, 0},
      {"an object switched off", [](ChangeTrackingTest& t) { t.other->gameObject().SetActive(false); }, 1, 0, 0},
      {"a sibling order", [](ChangeTrackingTest& t) { t.left->transform().SetAsLastSibling(); }, 2, 0, 0},
      {"the screen", [](ChangeTrackingTest&) { SetScreen(1000, 600); }, 2, 0, 0},
  };
  for (const Case& c : cases) {
    // Settle whatever the case before left behind (a layout may take a second pass to settle).
    tw.Step(3);
    // This pass must find nothing to do. Otherwise work left over from setup or from the previous
    // case would be counted against the next change.
    ui->Rebuild();
    ASSERT_EQ(ui->lastPass().canvasesLaidOut, 0) << "before " << c.what;
    ASSERT_EQ(ui->lastPass().branchesLaidOut, 0) << "before " << c.what;
    c.change(*this);
    // Called directly and once, since stepping the world could run further passes and replace the
    // counts.
    ui->Rebuild();
    EXPECT_EQ(ui->lastPass().canvasesLaidOut, c.canvases) << c.what;
    EXPECT_EQ(ui->lastPass().branchesLaidOut, c.branches) << c.what;
    EXPECT_EQ(ui->lastPass().itemsPatched, c.patched) << c.what;
  }
}

TEST_F(ChangeTrackingTest, PatchedAndLaidOutItemsShowTheirChange) {
  other->SetColor(Color(0, 1, 0, 1));
  other->canvasRenderer().SetAlpha(0.5f);
  Canvas::ForceUpdateCanvases();
  // The item's alpha is the widget's own times the renderer's: 1 * 0.5.
  EXPECT_EQ(ItemOf(*other).color, Color(0, 1, 0, 0.5f));
  other->transform().SetPosition({300, 200, 0});  // as a tween moves it, past the RectTransform
  tw.Step(1);
  // Only the corner follows the Transform; the size stays the 100 x 40 it was created with.
  EXPECT_EQ(ItemOf(*other).bounds, Rect(300, 200, 100, 40));
  other->canvasRenderer().SetCull(true);
  tw.Step(1);
  // A culled widget keeps its place in the draw list and is only marked as not visible, so its
  // depth still finds its item.
  EXPECT_FALSE(ItemOf(*other).visible);
}

TEST_F(ChangeTrackingTest, AGroupSwitchReachesItsButtonsAtOnceAndTheirStateIsReadNotWalked) {
  ASSERT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal);
  group->SetInteractable(false);
  // Heard at the switch itself: the tint is the disabled one before any frame runs.
  EXPECT_EQ(image->canvasRenderer().GetColor(), ColorBlock{}.disabledColor);
  EXPECT_FALSE(button->IsInteractable());
  tw.Step(1);
  // Freshness is checked first because resolvedGroup is a stored result that the button reads
  // instead of walking up its parents.
  EXPECT_TRUE(image->rectTransform().groupStateFresh());
  EXPECT_FALSE(image->rectTransform().resolvedGroup().interactable);
  group->SetInteractable(true);
  EXPECT_EQ(image->canvasRenderer().GetColor(), ColorBlock{}.normalColor);
  // A group switched off as a component counts as allowing interaction.
  group->SetInteractable(false);
  // The flag on the group is still false here. Only the component being off lets the button
  // interact again.
  group->SetEnabled(false);
  EXPECT_TRUE(button->IsInteractable());
  EXPECT_EQ(image->canvasRenderer().GetColor(), ColorBlock{}.normalColor);
}

TEST_F(ChangeTrackingTest, AButtonMovedUnderAClosedGroupTurnsDisabledAtTheNextPass) {
  RectTransform& closed = CreateUiObject("Closed", right->rectTransform());
  Place(closed, {0, 0}, {800, 600});
  closed.gameObject().AddComponent<CanvasGroup>().SetInteractable(false);
  tw.Step(1);
  ASSERT_EQ(image->canvasRenderer().GetColor(), ColorBlock{}.normalColor);
  image->transform().SetParent(&closed.transform(), false);
  // A new parent, unlike a group's own switch, is noticed by the next pass, so the step has to
  // come before the checks.
  tw.Step(1);
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_EQ(image->canvasRenderer().GetColor(), ColorBlock{}.disabledColor);
}

TEST_F(ChangeTrackingTest, FieldsAnAnimationWritesThroughAPointerAreStillSeen) {
  // These pointers lead straight to the fields, so writing through them calls no setter. The
  // system has to notice the new values by itself during a pass.
  float* alpha = group->AnimatableFloat("alpha");
  float* fill = image->AnimatableFloat("fillAmount");
  ASSERT_NE(alpha, nullptr);
  ASSERT_NE(fill, nullptr);
  tw.Step(1);
  *alpha = 0.25f;
  tw.Step(1);
  EXPECT_FLOAT_EQ(ItemOf(*image).groupAlpha, 0.25f);
  // Copied by value, because the pass below rewrites the item it comes from.
  const uint64_t content = ItemOf(*image).contentVersion;
  *fill = 0.5f;
  tw.Step(1);
  EXPECT_GT(ItemOf(*image).contentVersion, content);
  // A destroyed owner stops being watched.
  Destroy(group);
  // The alpha pointer led into the group and must not be used from here on. Two steps let the
  // removal and the layout it causes finish before the quiet pass is checked.
  tw.Step(2);
  ui->Rebuild();
  EXPECT_EQ(ui->lastPass().canvasesLaidOut, 0);
}

TEST_F(ChangeTrackingTest, ADestroyedWidgetLeavesTheListsBeforeTheNextHitTest) {
  // Inside the other widget, which covers 500 to 600 across and 10 to 50 upwards.
  const Vector2 onOther(550, 30);
  ASSERT_EQ(ui->Raycast(onOther).graphic, other);
  DestroyImmediate(other);
  // No step runs in between, so the hit test itself must not return the destroyed widget. It was
  // the only one on the right canvas, which leaves that list empty.
  EXPECT_EQ(ui->Raycast(onOther).graphic, nullptr);
  EXPECT_TRUE(right->drawList().empty());
}

}  // namespace
}  // namespace engine
