/*
 * Puts the interface widgets through mouse, key and text events, one frame per event, and then
 * reads back their state and what their listeners heard. Each widget sits on an image placed by
 * its lower-left corner on an 800 x 600 canvas, so a click point can be compared directly with the
 * placed rectangle. Setters are called between events and their effect is often checked with no
 * further frame. The input field's character rules are tested without a world, and one case calls
 * a button's pointer handlers directly.
 */
#include <gtest/gtest.h>

#include "engine/platform/platform.h"

#include <string>
#include <vector>

#include "engine/testing/test_world.h"
#include "tests/engine/ui/ui_test_helpers.h"

namespace engine {
namespace {

using namespace ui_test;

class WidgetsTest : public PointerTest {
 protected:
  // Press and release go in as two events, so one key takes two frames.
  void Key(KeyCode k) {
    Send(KeyEvent{k, true});
    Send(KeyEvent{k, false});
  }
  // The Image goes on before T, and the tint and sprite tests reach it through the button. The
  // object is found again by name, so names under the canvas must differ within a test.
  template <class T>
  T& Widget(const std::string& name, Vector2 min, Vector2 size) {
    AddWidget<Image>(canvas->rectTransform(), name, min, size);
    return canvas->transform().Find(name)->gameObject().AddComponent<T>();
  }
};

TEST_F(WidgetsTest, TogglesInAGroupKeepExactlyOneOn) {
  ToggleGroup& group = canvas->gameObject().AddComponent<ToggleGroup>();
  Toggle& a = Widget<Toggle>("A", {0, 0}, {100, 100});
  Toggle& b = Widget<Toggle>("B", {200, 0}, {100, 100});
  std::vector<std::string> log;
  a.onValueChanged.AddListener([&](bool on) { log.push_back(std::string("A=") + (on ? "on" : "off")); });
  b.onValueChanged.AddListener([&](bool on) { log.push_back(std::string("B=") + (on ? "on" : "off")); });
  // A starts on without a notification, which keeps the log empty until the first click.
  a.SetIsOnWithoutNotify(true);
  a.SetGroup(&group);
  b.SetGroup(&group);

  // B covers x 200 to 300, so this lands on B and turns A off through the group.
  Click({250, 50});
  EXPECT_TRUE(b.isOn());
  EXPECT_FALSE(a.isOn());
  Click({250, 50});  // the last one on stays on
  EXPECT_TRUE(b.isOn());
  // The toggle that goes off reports before the one that goes on, and the second click on B adds
  // no entry.
  const std::vector<std::string> expected = {"A=off", "B=on"};
  EXPECT_EQ(log, expected);

  // Once switching off is allowed, the same click on B leaves the group with none on.
  group.SetAllowSwitchOff(true);
  Click({250, 50});
  EXPECT_FALSE(b.isOn());
  EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(WidgetsTest, ASliderTakesItsValueFromWhereItIsPressedAndDragged) {
  Slider& slider = Widget<Slider>("Slider", {100, 100}, {200, 20});
  RectTransform& fill = CreateUiObject("Fill", slider.GetComponent<RectTransform>()->transform());
  // With no size of its own the fill spans just its anchors, so anchorMax.x is the filled share.
  fill.SetSizeDelta({0, 0});
  slider.SetFillRect(&fill);
  slider.SetMinValue(0);
  slider.SetMaxValue(10);
  slider.SetWholeNumbers(true);
  std::vector<float> values;
  slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });

  // The slider runs from x 100 to 300, so 150 is 50 / 200 of the way.
  Send(MouseButtonEvent{0, true, Vector2(150, 110)});  // a quarter along: 2.5, rounded to even
  EXPECT_EQ(slider.value(), 2.0f);
  // 180 / 200 of the range gives 9.
  Send(MouseMoveEvent{{280, 110}});
  Send(MouseMoveEvent{{900, 110}});  // past the end: clamped
  Send(MouseButtonEvent{0, false, Vector2(900, 110)});
  EXPECT_EQ(slider.value(), 10.0f);
  // One entry per change of value: the release at the place of the last move adds no fourth.
  const std::vector<float> expected = {2, 9, 10};
  EXPECT_EQ(values, expected);
  EXPECT_FLOAT_EQ(fill.anchorMax().x, 1.0f);

  slider.SetValue(5);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.5f);
  EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.5f);
  // Not-a-number must not stick in the value; it reads back as 0, the minimum here.
  slider.SetValue(std::nanf(""));
  EXPECT_EQ(slider.value(), 0.0f);
}

TEST_F(WidgetsTest, AnInputFieldTakesTypedTextWhileFocusedUnderItsRules) {
  InputField& field = Widget<InputField>("Field", {100, 100}, {300, 50});
  Text& label = AddWidget<Text>(*field.GetComponent<RectTransform>(), "Label", {0, 0}, {300, 50});
  field.SetTextComponent(&label);
  field.SetCharacterLimit(5);
  std::vector<std::string> changes, ends;
  field.onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
  field.onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });

  // Text appended without focus is dropped and raises no change, which the count of changes below
  // relies on.
  field.AppendText("ignored");  // not focused
  EXPECT_EQ(field.text(), "");
  Click({150, 120});
  ASSERT_TRUE(field.isFocused());
  EXPECT_EQ(InputField::focusedField(), &field);
  field.AppendText("héllo world");
  EXPECT_EQ(field.text(), "héllo");  // five characters, not five bytes
  // Takes off "o", "l" and "l", with one change reported for each.
  for (int i = 0; i < 3; ++i) Key(KeyCode::Backspace);
  EXPECT_EQ(field.text(), "hé");
  Key(KeyCode::Backspace);  // a two-byte character goes whole
  EXPECT_EQ(field.text(), "h");
  // Return ends the edit: focus goes and onEndEdit gets the final text.
  Key(KeyCode::Return);
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(label.text(), "h");
  const std::vector<std::string> endsExpected = {"h"};
  EXPECT_EQ(ends, endsExpected);
  // One change for the append, cut to five characters, and four for the backspaces; Return adds
  // none.
  EXPECT_EQ(changes.size(), 5u);

  // Escape restores the text from when the edit began.
  Click({150, 120});
  // The edit now holds "hxyz", within the limit of five, so Escape has something to undo.
  field.AppendText("xyz");
  Key(KeyCode::Escape);
  EXPECT_EQ(field.text(), "h");
  // Escape ends the edit too, so onEndEdit fires a second time.
  EXPECT_EQ(ends.size(), 2u);
}

TEST_F(WidgetsTest, TypedTextInTheFrameInputReachesTheFocusedFieldAndAsksForTheKeyboard) {
  InputField& field = Widget<InputField>("Field", {100, 100}, {300, 50});
  InputField& other = Widget<InputField>("Other", {100, 300}, {300, 50});
  Send(TextEvent{"lost"});  // nothing has the focus
  EXPECT_FALSE(Platform::Current().textInputActive());
  // Focus is what turns the platform's text input on, and Return below turns it off again.
  Click({150, 120});
  EXPECT_TRUE(Platform::Current().textInputActive());
  Send(TextEvent{"ab"});
  Send(TextEvent{"c"});
  EXPECT_EQ(field.text(), "abc");
  EXPECT_EQ(other.text(), "");
  Key(KeyCode::Return);
  EXPECT_FALSE(Platform::Current().textInputActive());
  // Once the focus is gone, typed text reaches neither field.
  Send(TextEvent{"d"});
  EXPECT_EQ(field.text(), "abc");
}

TEST(InputFieldRulesTest, ContentTypesAcceptOnlyTheirCharacters) {
  using CT = InputField::ContentType;
  // `current` is the text already in the field and `c` the one character offered after it.
  struct Case {
    CT type;
    const char* current;
    const char* c;
    bool accepted;
  };
  // The answer can depend on the text so far: "-" starts an integer but is refused after "1", and
  // a second "." or "@" is refused. "é" is two bytes in UTF-8 yet counts as one character.
  const Case cases[] = {
      {CT::IntegerNumber, "", "-", true},   {CT::IntegerNumber, "1", "-", false}, {CT::IntegerNumber, "1", "7", true},
      {CT::IntegerNumber, "", "a", false},  {CT::IntegerNumber, "", ".", false},  {CT::DecimalNumber, "1", ".", true},
      {CT::DecimalNumber, "1.", ".", false}, {CT::Pin, "", "-", false},           {CT::Alphanumeric, "", "_", false},
      {CT::Alphanumeric, "", "Z", true},    {CT::EmailAddress, "a", "@", true},   {CT::EmailAddress, "a@", "@", false},
      {CT::Name, "", "é", true},            {CT::Standard, "", "é", true},        {CT::Standard, "", "\n", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InputField::Accepts(c.type, c.current, c.c), c.accepted) << static_cast<int>(c.type) << " '" << c.c << "'";
}

TEST_F(WidgetsTest, IntegerFieldsDropWhatIsNotANumberEvenWhenSetFromCode) {
  InputField& field = Widget<InputField>("Field", {100, 100}, {300, 50});
  field.SetContentType(InputField::ContentType::IntegerNumber);
  // The first "-" stands at the start and stays, "a" is dropped, and the last "-" is refused
  // because digits precede it.
  field.SetText("-12a3-");
  EXPECT_EQ(field.text(), "-123");
}

TEST_F(WidgetsTest, ColourTintFollowsHoverPressAndDisable) {
  Button& button = Widget<Button>("Button", {100, 100}, {100, 100});
  ColorBlock colors;
  colors.highlightedColor = Color(1, 1, 0, 1);
  colors.pressedColor = Color(1, 0, 0, 1);
  colors.disabledColor = Color(0, 0, 0, 0.5f);
  // With no fade the tint holds its final colour by the end of the frame that changes the state.
  colors.fadeDuration = 0;
  button.SetColors(colors);
  CanvasRenderer& tint = button.targetGraphic()->canvasRenderer();
  EXPECT_EQ(tint.GetColor(), Color::white());
  Send(MouseMoveEvent{{150, 150}});
  EXPECT_EQ(tint.GetColor(), colors.highlightedColor);
  Send(MouseButtonEvent{0, true, Vector2(150, 150)});
  EXPECT_EQ(tint.GetColor(), colors.pressedColor);
  // The mouse button is still down here, so disabled wins over pressed, and it shows without
  // another frame.
  button.SetInteractable(false);
  EXPECT_EQ(tint.GetColor(), colors.disabledColor);
}

TEST_F(WidgetsTest, AColourFadeTakesItsDurationInUnscaledTime) {
  Button& button = Widget<Button>("Button", {100, 100}, {100, 100});
  ColorBlock colors;
  colors.highlightedColor = Color(0, 0, 0, 1);
  colors.fadeDuration = 0.25f;  // 16 frames of 1/64 s
  button.SetColors(colors);
  // Scaled time stands still from here, so a fade that used it would never move.
  Time::SetTimeScale(0);
  Send(MouseMoveEvent{{150, 150}});
  // With the frame inside Send this makes 8 of 16 frames, so red is near 0.5. The tolerance is a
  // little over one frame's change, 1/16.
  tw.Step(7);
  const float halfway = button.targetGraphic()->canvasRenderer().GetColor().r;
  EXPECT_NEAR(halfway, 0.5f, 0.07f);
  // 18 frames in all, two more than the fade needs, so the colour must match exactly.
  tw.Step(10);
  EXPECT_EQ(button.targetGraphic()->canvasRenderer().GetColor(), Color(0, 0, 0, 1));
}

TEST_F(WidgetsTest, AnimationTransitionSetsTheStatesTriggerAndResetsTheOthers) {
  Button& button = Widget<Button>("Button", {100, 100}, {100, 100});
  std::vector<std::string> set, reset;
  button.SetTransition(Selectable::Transition::Animation);
  // The first hook receives triggers to set, the second those to reset. Handing them over sets the
  // current state's trigger at once, as the check right below expects without a frame.
  button.SetAnimator({[&](std::string_view t) { set.emplace_back(t); }, [&](std::string_view t) { reset.emplace_back(t); }});
  ASSERT_FALSE(set.empty());
  EXPECT_EQ(set.back(), "Normal");
  Send(MouseMoveEvent{{150, 150}});
  EXPECT_EQ(set.back(), "Highlighted");
  Send(MouseButtonEvent{0, true, Vector2(150, 150)});
  EXPECT_EQ(set.back(), "Pressed");
  button.SetInteractable(false);
  EXPECT_EQ(set.back(), "Disabled");
  // The last four resets must not name the trigger just set, or the animator would lose it. This
  // needs at least four resets on record.
  EXPECT_EQ(std::count(reset.end() - 4, reset.end(), "Disabled"), 0);
  // The hook writes into this test's locals; the world outlives them.
  button.SetAnimator({});
}

TEST_F(WidgetsTest, SpriteSwapShowsThePressedSpriteWhilePressed) {
  Button& button = Widget<Button>("Button", {100, 100}, {100, 100});
  SpriteState sprites;
  // Only the pressed sprite is given; the other states have none of their own.
  sprites.pressedSprite = MakeUiSprite("down", 10, 10);
  button.SetSpriteState(sprites);
  button.SetTransition(Selectable::Transition::SpriteSwap);
  Image* image = button.image();
  ASSERT_NE(image, nullptr);
  image->SetSprite(MakeUiSprite("up", 10, 10));
  Send(MouseButtonEvent{0, true, Vector2(150, 150)});
  EXPECT_EQ(image->activeSprite()->name(), "down");
  // The pointer is still over the button after the release, but with no sprite for that state the
  // image's own "up" shows again.
  Send(MouseButtonEvent{0, false, Vector2(150, 150)});
  EXPECT_EQ(image->activeSprite()->name(), "up");
}

TEST_F(WidgetsTest, EventTriggerListensWithoutAComponentOfItsOwn) {
  Image& tab = AddWidget<Image>(canvas->rectTransform(), "Tab", {0, 0}, {100, 100});
  EventTrigger& trigger = tab.gameObject().AddComponent<EventTrigger>();
  int downs = 0;
  trigger.AddListener(EventTriggerType::PointerDown, [&](PointerEventData& e) {
    // The mouse's button 0 arrives as pointer -1.
    EXPECT_EQ(e.pointerId, -1);
    ++downs;
  });
  Click({50, 50});
  EXPECT_EQ(downs, 1);
}

TEST_F(WidgetsTest, ButtonHandlersCanBeDrivenByAnotherInputSystem) {
  // A logical button elsewhere forwards its press as interface pointer events.
  int clicks = 0;
  Button& button = Widget<Button>("Button", {100, 100}, {100, 100});
  button.onClick.AddListener([&] { ++clicks; });
  // The handlers are called directly, with no frame stepped between them, so the button must
  // change state within each call.
  PointerEventData data(EventSystem::current());
  button.OnPointerEnter(data);
  button.OnPointerDown(data);
  EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Pressed);
  // Four handlers run but the click count ends at one, so press and release do not add clicks of
  // their own.
  button.OnPointerClick(data);
  button.OnPointerUp(data);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
