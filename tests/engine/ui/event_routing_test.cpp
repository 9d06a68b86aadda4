/*
 * Sends mouse and touch input through the event system and checks which widget gets it. Tests
 * place widgets at known screen positions, send pointer events through the fixture's helpers, then
 * compare click counters or a log of handler calls. Together they cover who wins a hit (draw
 * order, canvas order, group flags, filters), what counts as a click, and how hover and drag
 * events are ordered. Positions are screen pixels with y pointing up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/test_world.h"
#include "tests/engine/ui/ui_test_helpers.h"

namespace engine {
namespace {

using namespace ui_test;

// Writes every pointer event it receives, as "<object>:<event>".
class Recorder final : public Component,
                       public IPointerEnterHandler,
                       public IPointerExitHandler,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
 public:
  // The log is held by reference so that several recorders can write into one list, which shows
  // the order of events across objects and not just within one.
  explicit Recorder(std::vector<std::string>& log) : log_(log) {}
  void OnPointerEnter(PointerEventData&) override { Add("enter"); }
  void OnPointerExit(PointerEventData&) override { Add("exit"); }
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }
  void OnBeginDrag(PointerEventData&) override { Add("begin"); }
  void OnDrag(PointerEventData&) override { Add("drag"); }
  void OnEndDrag(PointerEventData&) override { Add("end"); }

 private:
  void Add(const char* what) { log_.push_back(name() + ":" + what); }
  std::vector<std::string>& log_;
};

// Turns down every point it is asked about, so any hit that consults it fails.
class RefuseHits final : public Component, public ICanvasRaycastFilter {
 public:
  bool IsRaycastLocationValid(const Vector2&, const Camera*) override { return false; }
};

class EventRoutingTest : public PointerTest {
 protected:
  void MouseMove(Vector2 p) { Send(MouseMoveEvent{p}); }
  // The finger id is fixed at 1, so this helper can only play a single finger; a test with two
  // queues its events itself.
  void Touch(TouchEvent::Kind kind, Vector2 p) { Send(TouchEvent{kind, 1, p}); }

  // A clickable button with an image, counting its clicks.
  Button& AddButton(RectTransform& parent, const std::string& name, Vector2 min, Vector2 size, int& clicks) {
    // The button goes on the same object as the image, which gives it an area to be hit. The
    // object is found again by name, so a name should be used once under each parent.
    AddWidget<Image>(parent, name, min, size);
    Button& b = parent.transform().Find(name)->gameObject().AddComponent<Button>();
    // The counter is captured by reference and must outlive every click sent to the button.
    b.onClick.AddListener([&clicks] { ++clicks; });
    return b;
  }
};

TEST_F(EventRoutingTest, TheLaterSiblingDrawnOnTopTakesTheClick) {
  int below = 0, above = 0;
  AddButton(canvas->rectTransform(), "Below", {100, 100}, {200, 100}, below);
  AddButton(canvas->rectTransform(), "Above", {150, 120}, {200, 100}, above);
  // Below covers x 100 to 300 and y 100 to 200, Above x 150 to 350 and y 120 to 220, so this point
  // lies in both and the later sibling must win alone.
  Click({200, 150});  // inside both
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
  Click({120, 110});  // only inside the lower one
  EXPECT_EQ(below, 1);
  EXPECT_EQ(above, 1);
}

TEST_F(EventRoutingTest, CanvasSortingOrderBeatsHierarchyOrder) {
  int first = 0, second = 0;
  AddButton(canvas->rectTransform(), "OnFirst", {100, 100}, {200, 200}, first);
  Canvas& other = MakeCanvas("Other", {800, 600});
  AddButton(other.rectTransform(), "OnSecond", {100, 100}, {200, 200}, second);
  Click({150, 150});
  EXPECT_EQ(second, 1) << "equal orders: the later canvas draws on top";
  // Raising the first canvas above the other's order turns the result round, although it was
  // created earlier.
  canvas->SetSortingOrder(5);
  Click({150, 150});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  ASSERT_EQ(UiSystem::Current()->canvasesInDrawOrder().size(), 2u);
  // The list runs from bottom to top, so the canvas drawn last, and hit first, is at the back.
  EXPECT_EQ(UiSystem::Current()->canvasesInDrawOrder().back(), canvas);
}

TEST_F(EventRoutingTest, ACanvasGroupThatStopsBlockingLetsClicksThroughToWhatLiesBelow) {
  int background = 0, onPanel = 0;
  AddButton(canvas->rectTransform(), "Background", {0, 0}, {800, 600}, background);
  RectTransform& panel = CreateUiObject("Panel", canvas->rectTransform());
  Place(panel, {100, 100}, {400, 300});
  // The panel needs an image of its own, or the spots beside its button would not cover the
  // background.
  panel.gameObject().AddComponent<Image>();
  CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();
  AddButton(panel, "OnPanel", {50, 50}, {100, 100}, onPanel);

  Click({200, 200});  // the panel's button
  EXPECT_EQ(onPanel, 1);
  Click({400, 300});  // the panel's own image: covered, so the background gets nothing
  EXPECT_EQ(background, 0);

  // The flag reaches the whole branch: the panel's image and the button inside it both stop taking
  // hits. Each of the two clicks below then lands on the background, giving 2.
  group.SetBlocksRaycasts(false);
  Click({200, 200});
  Click({400, 300});
  EXPECT_EQ(onPanel, 1);
  EXPECT_EQ(background, 2);
}

TEST_F(EventRoutingTest, ANonInteractableButtonTakesTheHitButDoesNotFire) {
  int background = 0, clicks = 0;
  AddButton(canvas->rectTransform(), "Background", {0, 0}, {800, 600}, background);
  RectTransform& panel = CreateUiObject("Panel", canvas->rectTransform());
  Place(panel, {0, 0}, {800, 600});
  // This panel has no image, so only the button stands between the pointer and the background.
  CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();
  Button& button = AddButton(panel, "Button", {100, 100}, {100, 100}, clicks);

  button.SetInteractable(false);
  Click({150, 150});
  EXPECT_EQ(clicks, 0);
  // A disabled button still covers what lies behind it; the click is swallowed and not passed on.
  EXPECT_EQ(background, 0);
  EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Disabled);

  // The button's own flag is restored before the group's is cleared, so the second click tests the
  // group alone.
  button.SetInteractable(true);
  group.SetInteractable(false);
  Click({150, 150});
  EXPECT_EQ(clicks, 0);
  // The button's own flag is true here; the answer also takes in the groups above it.
  EXPECT_FALSE(button.IsInteractable());

  group.SetInteractable(true);
  Click({150, 150});
  // One click in total shows that the two refused ones were dropped and not saved up for later.
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventRoutingTest, AClickNeedsPressAndReleaseOnTheSameButton) {
  int a = 0, b = 0;
  AddButton(canvas->rectTransform(), "A", {100, 100}, {100, 100}, a);
  AddButton(canvas->rectTransform(), "B", {300, 100}, {100, 100}, b);
  MouseDown({150, 150});
  // Pressed on A and released on B: neither button saw both halves, so neither may count it.
  MouseUp({350, 150});
  MouseDown({350, 150});
  // Pressed on B and released over empty canvas.
  MouseUp({600, 500});
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
}

TEST_F(EventRoutingTest, ARaycastFilterOnAnAncestorRefusesTheHit) {
  int below = 0, above = 0;
  AddButton(canvas->rectTransform(), "Below", {100, 100}, {200, 200}, below);
  RectTransform& holder = CreateUiObject("Holder", canvas->rectTransform());
  Place(holder, {0, 0}, {800, 600});
  AddButton(holder, "Above", {100, 100}, {200, 200}, above);
  // The filter sits on the holder and not on the button, so the hit test has to ask the ancestors
  // too. The refused hit then falls through to Below instead of being lost.
  holder.gameObject().AddComponent<RefuseHits>();
  Click({150, 150});
  EXPECT_EQ(above, 0);
  EXPECT_EQ(below, 1);
}

TEST_F(EventRoutingTest, EnterAndExitWalkTheHierarchyBetweenOldAndNewTarget) {
  std::vector<std::string> log;
  RectTransform& parent = CreateUiObject("Parent", canvas->rectTransform());
  Place(parent, {100, 100}, {400, 400});
  parent.gameObject().AddComponent<Image>();
  // Parent and child share one log, so the expected list also fixes the order between them.
  parent.gameObject().AddComponent<Recorder>(log);
  RectTransform& child = CreateUiObject("Child", parent);
  Place(child, {0, 0}, {100, 100});
  child.gameObject().AddComponent<Image>();
  child.gameObject().AddComponent<Recorder>(log);

  MouseMove({150, 150});  // into the child (and so the parent)
  // Only the child is left. The parent contains both the old and the new target, so it must get
  // neither a second enter nor an exit.
  MouseMove({400, 400});  // the parent only
  MouseMove({700, 550});  // nothing
  const std::vector<std::string> expected = {"Child:enter", "Parent:enter", "Child:exit", "Parent:exit"};
  EXPECT_EQ(log, expected);
}

TEST_F(EventRoutingTest, DraggingAScrollViewMovesItsContentAndCancelsTheButtonsClick) {
  RectTransform& view = CreateUiObject("Scroll View", canvas->rectTransform());
  Place(view, {100, 100}, {300, 300});
  view.gameObject().AddComponent<Image>();
  view.gameObject().AddComponent<RectMask2D>();
  ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
  RectTransform& content = CreateUiObject("Content", view);
  // The content spans the view's width and hangs from its top edge. It is 1000 tall in a view of
  // 300, which leaves 700 to scroll.
  content.SetAnchorMin({0, 1});
  content.SetAnchorMax({1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 1000});
  content.SetAnchoredPosition({0, 0});
  scroll.SetContent(&content);
  scroll.SetHorizontal(false);
  scroll.SetMovementType(ScrollRect::MovementType::Clamped);
  scroll.SetInertia(false);
  int clicks = 0, changes = 0;
  scroll.onValueChanged.AddListener([&](Vector2) { ++changes; });
  // A row at the content's top: screen y 300..400.
  RectTransform& row = CreateUiObject("Row", content);
  row.SetAnchorMin({0, 1});
  row.SetAnchorMax({1, 1});
  row.SetPivot({0.5f, 1});
  row.SetSizeDelta({0, 100});
  row.gameObject().AddComponent<Image>();
  row.gameObject().AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
  // A step lays everything out before the first touch, so the touches meet the final rectangles.
  tw.Step();
  // 1 means scrolled to the top, 0 to the bottom.
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);

  Touch(TouchEvent::Kind::Down, {250, 350});
  Touch(TouchEvent::Kind::Move, {250, 370});  // past the drag threshold: the drag starts here
  Touch(TouchEvent::Kind::Move, {250, 470});
  Touch(TouchEvent::Kind::Up, {250, 470});
  // Only travel after the start of the drag counts: 470 - 370 = 100. The 20 pixels that crossed
  // the threshold do not move the content.
  EXPECT_NEAR(content.anchoredPosition().y, 100.0f, 1e-3f);
  // 100 of the 700 are scrolled away, so 600 of 700 remain.
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 600.0f / 700.0f, 1e-4f);
  // The press began on the row's button, but once it became a drag the release must not click.
  EXPECT_EQ(clicks, 0);
  EXPECT_GE(changes, 1);

  // Clamped: dragging down past the top stops at the top.
  Touch(TouchEvent::Kind::Down, {250, 300});
  Touch(TouchEvent::Kind::Move, {250, 280});
  // This pulls down by 180 from the drag's start at 280, more than the 100 scrolled so far, so the
  // clamp has to stop it at 0.
  Touch(TouchEvent::Kind::Move, {250, 100});
  Touch(TouchEvent::Kind::Up, {250, 100});
  EXPECT_NEAR(content.anchoredPosition().y, 0.0f, 1e-3f);

  // Outside the viewport the clipped rows take no hits.
  scroll.SetVerticalNormalizedPosition(0);
  // At the bottom the content has moved up by its height less the view's, 1000 - 300.
  EXPECT_NEAR(content.anchoredPosition().y, 700.0f, 1e-3f);
  Click({250, 450});  // where the first row now lies, above the viewport
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventRoutingTest, DragEventsComeInOrderToTheDraggedObject) {
  std::vector<std::string> log;
  RectTransform& knob = CreateUiObject("Knob", canvas->rectTransform());
  Place(knob, {100, 100}, {100, 100});
  knob.gameObject().AddComponent<Image>();
  knob.gameObject().AddComponent<Recorder>(log);
  MouseDown({150, 150});
  MouseMove({155, 150});  // under the threshold
  // One jump both leaves the knob and passes the threshold, so exit, begin and drag all come from
  // this single move.
  MouseMove({300, 300});  // outside the knob: the drag still belongs to it
  MouseUp({300, 300});
  // The mouse is pressed before it hovers (it arrived with the press); the drag starts only past the
  // threshold and stays with the knob after the pointer has left it; the release is no click.
  const std::vector<std::string> expected = {"Knob:down", "Knob:enter", "Knob:exit", "Knob:begin",
                                             "Knob:drag", "Knob:up",    "Knob:end"};
  EXPECT_EQ(log, expected);
}

TEST_F(EventRoutingTest, TwoFingersPressTwoButtonsEachOnItsOwn) {
  int left = 0, right = 0;
  AddButton(canvas->rectTransform(), "Left", {0, 0}, {200, 200}, left);
  AddButton(canvas->rectTransform(), "Right", {400, 0}, {200, 200}, right);
  // Both fingers go down in the same step, so the two presses have to be told apart by their ids,
  // 1 and 2.
  tw.input().Queue(0, TouchEvent{TouchEvent::Kind::Down, 1, Vector2(100, 100)});
  tw.input().Queue(0, TouchEvent{TouchEvent::Kind::Down, 2, Vector2(500, 100)});
  tw.Step();
  // The first finger slides off its button before lifting: no click there.
  tw.input().Queue(0, TouchEvent{TouchEvent::Kind::Move, 1, Vector2(300, 100)});
  tw.Step();
  // A lift carries no position, so the last known one decides: finger 1 is at x 300, between the
  // buttons, while finger 2 still rests on Right.
  tw.input().Queue(0, TouchEvent{TouchEvent::Kind::Up, 1, std::nullopt});
  tw.input().Queue(0, TouchEvent{TouchEvent::Kind::Up, 2, std::nullopt});
  tw.Step();
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, 1);
}

TEST_F(EventRoutingTest, PointerOverAWidgetIsAskedOfTheCurrentEventSystem) {
  AddWidget<Image>(canvas->rectTransform(), "Solid", {100, 100}, {100, 100});
  Image& ghost = AddWidget<Image>(canvas->rectTransform(), "Ghost", {300, 100}, {100, 100});
  // The ghost is still drawn but no longer takes hits, so hovering it must read as being over
  // nothing.
  ghost.SetRaycastTarget(false);
  EventSystem* es = EventSystem::current();
  ASSERT_NE(es, nullptr);
  MouseMove({150, 150});
  EXPECT_TRUE(es->IsPointerOverGameObject());
  MouseMove({350, 150});
  EXPECT_FALSE(es->IsPointerOverGameObject());
  Touch(TouchEvent::Kind::Down, {150, 150});
  // The id is read back from the input instead of being assumed equal to the 1 that was sent.
  const int finger = Input::GetTouch(0).fingerId;
  EXPECT_TRUE(es->IsPointerOverGameObject(finger));
  // An id with no touch behind it is over nothing, even while another finger is on the widget.
  EXPECT_FALSE(es->IsPointerOverGameObject(finger + 1));
}

}  // namespace
}  // namespace engine
