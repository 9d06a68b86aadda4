// The hub that keeps one button down for several inputs, and dragging.

#include <gtest/gtest.h>

#include "engine/input/input_events.h"
#include "engine/render/camera.h"
#include "engine/testing/test_world.h"
#include "engine/time/time.h"
#include "touch/hub_and_drag.h"

namespace {

using UniButton::Button;

// Exercises two users of the logical button in small worlds: a hub that drives one controlled
// button from several inputs, and dragging that starts from a swipe on a touched button. Hub wires
// its buttons by hand and counts what the controlled one reports. Drag builds a scene where queued
// finger events reach a touch controller, its button and a handle when the world is stepped, and
// the handle's drag moves a separate object.
struct Hub {
  Hub() {
    engine::GameObject& go = tw.Create("Hub");
    controlled = &go.AddComponent<Button>();
    a = &tw.Create("A").AddComponent<Button>();
    b = &tw.Create("B").AddComponent<Button>();
    hub = &go.AddComponent<UniButton::ButtonHubController>();
    hub->controlledButton = controlled;
    // The null entry checks that the hub copes with an unfilled slot.
    hub->inputButtons = {a, b, nullptr};
    hub->Connect();
    controlled->onDown.AddListener([this] { ++presses; });
    controlled->onClick.AddListener([this] { ++clicks; });
    controlled->onStateChange.AddListener([this](Button*, bool cancel) { cancels += cancel; });
  }
  int presses = 0, clicks = 0, cancels = 0;  // outlive the world's teardown
  engine::testing::TestWorld tw;
  Button *controlled, *a, *b;
  UniButton::ButtonHubController* hub;
};

TEST(ButtonHub, SequenceTable) {
  {
    // Both inputs keep the button down together: the second press adds no press, the first release
    // gives no click, and only the last release clicks.
    Hub h;
    h.a->Press();
    h.b->Press();
    h.a->Release();
    EXPECT_EQ(h.clicks, 0);
    h.b->Release();
    EXPECT_EQ(h.presses, 1);
    EXPECT_EQ(h.clicks, 1);
  }
  {
    Hub h;
    h.a->Press();
    h.a->Cancel();
    EXPECT_EQ(h.clicks, 0);
    EXPECT_EQ(h.cancels, 1);
    EXPECT_FALSE(h.controlled->Pressed());
  }
  {
    // One press through the hub flips the toggle button down, and the input's release must not
    // bring it back up.
    Hub h;
    h.controlled->buttonType = Button::EButtonType::ToggleButton;
    h.a->Press();
    h.a->Release();
    EXPECT_TRUE(h.controlled->Pressed());
  }
}

struct Drag {
  Drag() {
    tw.AddScene("Drag", [this] {
      engine::GameObject& cam = engine::GameObject::Create("Main Camera");
      cam.SetTag("MainCamera");
      cam.transform().SetPosition({0, 0, -10});
      camera = &cam.AddComponent<engine::Camera>();
      camera->SetOrthographic(true);
      engine::GameObject& go = engine::GameObject::Create("Handle");
      button = &go.AddComponent<Button>();
      controller = &go.AddComponent<UniButton::TouchButtonController>();
      controller->controlledButton = button;
      handle = &go.AddComponent<UniButton::DraggingHandle>();
      handle->button = button;
      handle->touchButtonController = controller;
      engine::GameObject& thing = engine::GameObject::Create("Thing");
      mover = &thing.AddComponent<UniButton::DraggingMover>();
      mover->draggingHandle = handle;
      mover->transformToDrag = &thing.transform();
    });
    // The tests use the pointers straight after construction, so the builder above must have
    // filled them in by the time this returns.
    tw.LoadScene("Drag");
  }
  // Stamped with the current frame count, so a test queues its event first and then calls Step to
  // have it handled.
  void Send(engine::InputEvent e) { tw.input().Queue(engine::Time::frameCount(), std::move(e)); }
  void Down(float x, float y) { Send(engine::TouchEvent{engine::TouchEvent::Kind::Down, 1, engine::Vector2(x, y)}); }
  void Move(float x, float y) { Send(engine::TouchEvent{engine::TouchEvent::Kind::Move, 1, engine::Vector2(x, y)}); }
  void Up() { Send(engine::TouchEvent{engine::TouchEvent::Kind::Up, 1, std::nullopt}); }
  engine::testing::TestWorld tw;
  engine::Camera* camera;
  Button* button;
  UniButton::TouchButtonController* controller;
  UniButton::DraggingHandle* handle;
  UniButton::DraggingMover* mover;
};

TEST(Dragging, ADragOutlivesTheSwipeAndEndsOnlyWhenTheButtonGoesUp) {
  Drag d;
  int starts = 0, stops = 0;
  d.handle->onStartDragging.AddListener([&](UniButton::DraggingHandle*) { ++starts; });
  d.handle->onStopDragging.AddListener([&](UniButton::DraggingHandle*) { ++stops; });
  d.Down(100, 100);
  d.tw.Step();
  // 20 pixels from the touch point is enough for a swipe and begins the drag; the 1 pixel left
  // after the next move is not.
  d.Move(120, 100);
  d.tw.Step();
  EXPECT_TRUE(d.handle->IsDragging());
  d.Move(101, 100);  // back near the start: no longer a swipe
  d.tw.Step();
  EXPECT_FALSE(d.controller->IsSwiping());
  EXPECT_TRUE(d.handle->IsDragging());
  d.Up();
  d.tw.Step();
  EXPECT_FALSE(d.handle->IsDragging());
  // A single start and stop show that coming back near the touch point neither ended nor restarted
  // the drag.
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(stops, 1);
}

TEST(Dragging, GivingAFingerThatIsNotThereStartsNothing) {
  Drag d;
  d.tw.Step();
  d.handle->GiveToTouch(3);
  EXPECT_FALSE(d.handle->IsDragging());
  EXPECT_FALSE(d.controller->IsTouched());
}

TEST(Dragging, TheMoverKeepsTheGrabbedPointUnderTheFinger) {
  Drag d;
  const engine::Vector3 screen = d.camera->WorldToScreenPoint(d.mover->transform().position());
  // Grabs 30 pixels left of the object's centre. Ten moves carry the finger 100 pixels, to 70
  // right of the old centre, and the centre must travel 100 too. Snapping it to the finger would
  // give 70, and losing the travel made before the drag began would give less than 100.
  d.Down(screen.x - 30, screen.y);
  d.tw.Step();
  for (int k = 1; k <= 10; ++k) {
    d.Move(screen.x - 30 + 10.0f * static_cast<float>(k), screen.y);
    d.tw.Step();
  }
  const engine::Vector3 now = d.camera->WorldToScreenPoint(d.mover->transform().position());
  EXPECT_NEAR(now.x - screen.x, 100, 0.05f);
  EXPECT_NEAR(now.y, screen.y, 0.05f);
}

}  // namespace
