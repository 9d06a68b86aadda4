// The logical button: the event order of every request, hold and repeat
// timings at a binary-exact frame step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/test_world.h"
#include "touch/button.h"

namespace {

using UniButton::Button;

// Checks a logical button by recording what its listeners hear and comparing that with expected
// sequences, counts and frame numbers. Recorded turns callbacks into strings in order of arrival,
// with the toggle state or cancel flag as 1 or 0. Its listeners capture this, so the object must
// stay at one address once Attach has run. Events sent before Attach are missed, which some tests
// use to leave out their setup. Timers advance by stepping the world in frames of 1/64 s.
struct Recorded {
  std::vector<std::string> events;
  void Attach(Button& b) {
    b.onDown.AddListener([this] { events.push_back("down"); });
    b.onUp.AddListener([this] { events.push_back("up"); });
    b.onClick.AddListener([this] { events.push_back("click"); });
    b.onHold.AddListener([this] { events.push_back("hold"); });
    b.onToggle.AddListener([this](bool on) { events.push_back(on ? "toggle(1)" : "toggle(0)"); });
    b.onStateChange.AddListener([this](Button*, bool cancel) { events.push_back(cancel ? "state(1)" : "state(0)"); });
  }
};

using Events = std::vector<std::string>;

TEST(LogicalButton, EventOrderTable) {
  struct Row {
    const char* what;
    Button::EButtonType type;
    bool startDown;
    void (*request)(Button&);
    Events expected;
    bool endDown;
  };
  using T = Button::EButtonType;
  // A released click button reports click before up, while a cancel gives up and state(1) with no
  // click. Press flips a toggle button, so its Release does nothing. Toggle does not look at the
  // current state: toggle(false) on a button that is already up still sends click, up and
  // state(0).
  const Row rows[] = {
      {"press up click", T::ClickButton, false, [](Button& b) { b.Press(); }, {"down", "state(0)"}, true},
      {"press down click", T::ClickButton, true, [](Button& b) { b.Press(); }, {}, true},
      {"press up toggle", T::ToggleButton, false, [](Button& b) { b.Press(); }, {"down", "toggle(1)", "state(0)"}, true},
      {"press down toggle", T::ToggleButton, true, [](Button& b) { b.Press(); }, {"up", "toggle(0)", "state(0)"}, false},
      {"release down click", T::ClickButton, true, [](Button& b) { b.Release(); }, {"click", "up", "state(0)"}, false},
      {"release up click", T::ClickButton, false, [](Button& b) { b.Release(); }, {}, false},
      {"release toggle", T::ToggleButton, true, [](Button& b) { b.Release(); }, {}, true},
      {"cancel down click", T::ClickButton, true, [](Button& b) { b.Cancel(); }, {"up", "state(1)"}, false},
      {"cancel down toggle", T::ToggleButton, true, [](Button& b) { b.Cancel(); }, {"up", "toggle(0)", "state(1)"}, false},
      {"cancel up", T::ClickButton, false, [](Button& b) { b.Cancel(); }, {}, false},
      {"toggle(true) on down", T::ClickButton, true, [](Button& b) { b.Toggle(true); }, {"down", "state(0)"}, true},
      {"toggle(false) on up click", T::ClickButton, false, [](Button& b) { b.Toggle(false); }, {"click", "up", "state(0)"}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    engine::testing::TestWorld tw;
    Button& b = tw.Create("Button").AddComponent<Button>();
    b.buttonType = row.type;
    // Done before Attach, so the events of this setup stay out of the compared list.
    if (row.startDown) b.Toggle(true);
    Recorded r;
    r.Attach(b);
    row.request(b);
    EXPECT_EQ(r.events, row.expected);
    EXPECT_EQ(b.Pressed(), row.endDown);
  }
}

TEST(LogicalButton, HoldFiresOncePerPress) {
  engine::testing::TestWorld tw;
  Button& b = tw.Create("Button").AddComponent<Button>();
  Recorded r;
  r.Attach(b);
  b.Press();
  // 0.5 s is 32 frames of 1/64 s; this runs 31 of them (0.484375 s), so the single Step after it
  // is the one that reaches the hold time.
  tw.StepSeconds(0.5 - 1.0 / 64);
  EXPECT_EQ(std::count(r.events.begin(), r.events.end(), "hold"), 0);
  tw.Step();
  EXPECT_EQ(std::count(r.events.begin(), r.events.end(), "hold"), 1);
  tw.StepSeconds(1);
  EXPECT_EQ(std::count(r.events.begin(), r.events.end(), "hold"), 1);
  EXPECT_TRUE(b.hold.IsHeld());
  b.Release();
  EXPECT_FALSE(b.hold.IsHeld());
}

TEST(LogicalButton, HoldThatCancelsComesBeforeTheHoldEventAndLeavesNothingToRelease) {
  engine::testing::TestWorld tw;
  Button& b = tw.Create("Button").AddComponent<Button>();
  b.cancel.onHold = true;
  Recorded r;
  // Pressed before Attach, so the list starts with what the hold causes: the cancel's two events,
  // then the hold event itself.
  b.Press();
  r.Attach(b);
  tw.StepSeconds(0.5);
  EXPECT_EQ(r.events, (Events{"up", "state(1)", "hold"}));
  r.events.clear();
  // The cancel already brought the button up, so this must add neither a click nor a second up.
  b.Release();
  EXPECT_TRUE(r.events.empty());
}

TEST(LogicalButton, RepeatFirstAfterAQuarterThenEveryTwentiethAndNoHold) {
  // 1/64 s frames: 0.25 s is 16 frames, 0.05 s is 3.2 frames (a repeat on the
  // 4th frame, the countdown carrying no remainder).
  engine::testing::TestWorld tw;
  Button& b = tw.Create("Button").AddComponent<Button>();
  b.repeat.repeatButton = true;
  std::vector<int> clickFrames;
  int frame = 0;
  b.onClick.AddListener([&] { clickFrames.push_back(frame); });
  int holds = 0;
  b.onHold.AddListener([&] { ++holds; });
  b.Press();
  // The listener reads frame by reference, so a click is filed under the step in progress, counted
  // from 1. The delay starts afresh after a click, giving 16, 20, 24; with the remainder carried,
  // the third click would come at 23 (22.4 rounded up).
  for (frame = 1; frame <= 64; ++frame) tw.Step();
  ASSERT_GE(clickFrames.size(), 3u);
  EXPECT_EQ(clickFrames[0], 16);
  EXPECT_EQ(clickFrames[1], 20);
  EXPECT_EQ(clickFrames[2], 24);
  // 64 frames are a full second, past the 0.5 s hold time, yet a repeating button sends no hold.
  EXPECT_EQ(holds, 0);
  EXPECT_TRUE(b.Pressed());
}

TEST(LogicalButton, DisablingKeepsItDownUnlessAskedToCancel) {
  for (bool cancelOnDisable : {false, true}) {
    engine::testing::TestWorld tw;
    Button& b = tw.Create("Button").AddComponent<Button>();
    b.cancel.onDisable = cancelOnDisable;
    b.Press();
    b.SetEnabled(false);
    EXPECT_EQ(b.Pressed(), !cancelOnDisable);
    const float t = b.PressedTime();
    tw.StepSeconds(0.25);
    EXPECT_EQ(b.PressedTime(), t);  // a disabled button's timers stop
  }
}

}  // namespace
