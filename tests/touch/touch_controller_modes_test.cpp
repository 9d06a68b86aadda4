// The controller's end and cancel modes, start modes and click counting, for
// one finger on a controller with one zone (the left half of a 200-pixel square).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_events.h"
#include "engine/render/camera.h"
#include "engine/testing/test_world.h"
#include "engine/time/time.h"
#include "touch/touch_button_controller.h"
#include "touch/touch_dispatch.h"
#include "touch/touch_zones.h"

namespace {

using UniButton::Button;
using C = UniButton::TouchButtonController;

// One scripted action and the number of frames to run after it. Up and Wait ignore x and y; Wait
// queues nothing, so {Wait, 0, 0, 40} simply lets 40 frames pass.
struct Step {
  enum Kind { Down, Move, Up, Wait } kind;
  float x = 0, y = 0;
  int frames = 1;
};

// Loads a scene with a camera, a button and its controller, then logs what the button and
// controller raise as words in one list, so a test can compare their relative order. The listeners
// capture this, so the world must not be moved.
struct ModeWorld {
  ModeWorld() {
    tw.AddScene("Modes", [this] {
      engine::GameObject& cam = engine::GameObject::Create("Main Camera");
      cam.SetTag("MainCamera");
      cam.AddComponent<engine::Camera>().SetOrthographic(true);
      engine::GameObject& go = engine::GameObject::Create("Controller");
      button = &go.AddComponent<Button>();
      controller = &go.AddComponent<C>();
      controller->controlledButton = button;
      auto& zone = go.AddComponent<UniButton::TouchZone_ScreenRectangle>();
      zone.screenRectangle = UniButton::ScreenRectangle{{0, 0, 200, 200}};
      controller->touchZones = {&zone};
    });
    tw.LoadScene("Modes");
    // Listeners can be added only after LoadScene, because the scene callback is what sets button
    // and controller.
    button->onDown.AddListener([this] { events.push_back("down"); });
    button->onClick.AddListener([this] { events.push_back("click"); });
    button->onStateChange.AddListener([this](Button*, bool cancel) {
      // The button also raises this event with false after normal presses and releases; those are
      // skipped, since down and click already cover them.
      if (cancel) events.push_back("cancel");
    });
    controller->onSwipe.AddListener([this](bool s) { events.push_back(s ? "swipe" : "unswipe"); });
  }
  void Run(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      const auto at = engine::Vector2(s.x, s.y);
      switch (s.kind) {
        case Step::Down:
          tw.input().Queue(engine::Time::frameCount(), engine::TouchEvent{engine::TouchEvent::Kind::Down, 1, at});
          break;
        case Step::Move:
          tw.input().Queue(engine::Time::frameCount(), engine::TouchEvent{engine::TouchEvent::Kind::Move, 1, at});
          break;
        case Step::Up:
          tw.input().Queue(engine::Time::frameCount(), engine::TouchEvent{engine::TouchEvent::Kind::Up, 1, std::nullopt});
          break;
        case Step::Wait:
          break;
      }
      // Each action gets its own frames before the next is queued, so a down and an up never share
      // a frame.
      tw.Step(s.frames);
    }
  }
  // Declared before the world, so it outlives the cancellations the world's teardown raises.
  std::vector<std::string> events;
  engine::testing::TestWorld tw;
  // Both pointers are filled in by the scene callback and refer to components that live in the
  // world.
  Button* button = nullptr;
  C* controller = nullptr;
};

using Events = std::vector<std::string>;

// Each row changes at most one setting from the defaults, plays its steps and lists the exact
// events expected. The setup is a plain function pointer, so its lambdas cannot capture anything.
TEST(TouchControllerModes, OutcomeTable) {
  struct Row {
    const char* what;
    void (*setup)(C&);
    std::vector<Step> steps;
    Events expected;
  };
  // In these rows x = 50 and x = 60 lie inside the zone and x = 300 outside. A move from 50 to 60
  // is 10 pixels, enough for a swipe but still inside, so what follows comes from the mode and not
  // from leaving the zone. The hold rows wait 40 frames to let the hold fire and 10 to lift before
  // it.
  const Row rows[] = {
      {"defaults: tap inside", [](C&) {}, {{Step::Down, 50, 50}, {Step::Up}}, {"down", "click"}},
      {"defaults: lift outside", [](C&) {}, {{Step::Down, 50, 50}, {Step::Move, 300, 50}, {Step::Up}},
       {"down", "swipe", "cancel", "unswipe"}},
      {"never cancel: lift outside", [](C& c) { c.touchCancelationMode = C::ETouchCancelationMode::NeverCancel; },
       {{Step::Down, 50, 50}, {Step::Move, 300, 50}, {Step::Up}}, {"down", "swipe", "click", "unswipe"}},
      {"cancel when the cursor leaves",
       [](C& c) { c.touchCancelationMode = C::ETouchCancelationMode::CancelWhenCursorOutOfZone; },
       // The swipe update runs in that frame too, before the end.
       {{Step::Down, 50, 50}, {Step::Move, 300, 50}}, {"down", "swipe", "cancel", "unswipe"}},
      {"cancel when swiped", [](C& c) { c.touchCancelationMode = C::ETouchCancelationMode::CancelWhenSwiped; },
       {{Step::Down, 50, 50}, {Step::Move, 60, 50}, {Step::Wait}}, {"down", "swipe", "cancel", "unswipe"}},
      {"end on swipe", [](C& c) { c.touchEndMode = C::ETouchEndMode::EndOnSwipe; },
       {{Step::Down, 50, 50}, {Step::Move, 60, 50}, {Step::Wait}}, {"down", "swipe", "click", "unswipe"}},
      {"end on swipe: lift without one", [](C& c) { c.touchEndMode = C::ETouchEndMode::EndOnSwipe; },
       {{Step::Down, 50, 50}, {Step::Up}}, {"down", "cancel"}},
      {"end on hold: held", [](C& c) { c.touchEndMode = C::ETouchEndMode::EndOnHold; },
       {{Step::Down, 50, 50}, {Step::Wait, 0, 0, 40}}, {"down", "click"}},
      {"end on hold: lifted earlier", [](C& c) { c.touchEndMode = C::ETouchEndMode::EndOnHold; },
       {{Step::Down, 50, 50}, {Step::Wait, 0, 0, 10}, {Step::Up}}, {"down", "cancel"}},
      {"must tap: a finger sliding in is ignored", [](C&) {},
       {{Step::Down, 300, 50}, {Step::Move, 50, 50}, {Step::Wait, 0, 0, 3}}, {}},
      {"no need to tap: claimed once it moves there", [](C& c) { c.touchStartMode = C::ETouchStartMode::DontNeedToTap; },
       {{Step::Down, 300, 50}, {Step::Move, 50, 50}}, {"down"}},
      {"two clicks needed, one tap", [](C& c) { c.clickCountRules.numberOfClickNeeded = 2; },
       {{Step::Down, 50, 50}, {Step::Up}, {Step::Wait, 0, 0, 20}}, {}},
      {"two clicks needed, two quick taps", [](C& c) { c.clickCountRules.numberOfClickNeeded = 2; },
       {{Step::Down, 50, 50}, {Step::Up}, {Step::Down, 50, 50}, {Step::Up}}, {"down", "click"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ModeWorld w;
    // The mode is set before the first frame runs, so the controller never updates with the
    // defaults in rows that change them.
    row.setup(*w.controller);
    w.tw.Step();
    w.Run(row.steps);
    // Compares the whole list, so an extra, missing or reordered event fails the row; an empty
    // list means that the touch had no visible effect.
    EXPECT_EQ(w.events, row.expected);
  }
}

TEST(TouchControllerModes, OneTapWithTwoClicksNeededStillShowsWhereItWas) {
  ModeWorld w;
  w.controller->clickCountRules.numberOfClickNeeded = 2;
  w.tw.Step();
  w.Run({{Step::Down, 70, 40}});
  // The first of two needed taps does not count as a touch, yet its position is already recorded.
  EXPECT_FALSE(w.controller->IsTouched());
  EXPECT_EQ(w.controller->StartTouchPosition(), engine::Vector2(70, 40));
}

}  // namespace
