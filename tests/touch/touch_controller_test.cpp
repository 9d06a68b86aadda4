// Touch controllers: priority through the scheduler, finger ownership, the
// shared key space of fingers and mouse buttons, swipes, zones, and safe
// no-ops without a scheduler or usage manager.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/input/modal_input.h"
#include "engine/input/input_events.h"
#include "engine/render/camera.h"
#include "engine/testing/test_world.h"
#include "engine/time/time.h"
#include "touch/touch_button_controller.h"
#include "touch/touch_dispatch.h"
#include "touch/touch_zones.h"

namespace {

using UniButton::Button;
using UniButton::TouchButtonController;
using UniButton::TouchControllerScheduler;
using UniButton::TouchUsageManager;

// A world with a main camera and a dispatch object. The two flags leave out the scheduler or the
// usage manager, so a test can see how controllers behave without them.
struct TouchWorld {
  explicit TouchWorld(bool scheduler = true, bool usage = true) {
    tw.AddScene("Touch", [scheduler, usage] {
      engine::GameObject& cam = engine::GameObject::Create("Main Camera");
      cam.SetTag("MainCamera");
      cam.AddComponent<engine::Camera>().SetOrthographic(true);
      engine::GameObject& dispatch = engine::GameObject::Create("Dispatch");
      if (scheduler) dispatch.AddComponent<TouchControllerScheduler>();
      if (usage) dispatch.AddComponent<TouchUsageManager>();
    });
    tw.LoadScene("Touch");
  }
  // Adds a controller with its own button and the given sorting order. It has no zones, so a test
  // that needs a limited area must set touchZones itself.
  TouchButtonController& Controller(const std::string& name, int order) {
    engine::GameObject& go = tw.Create(name);
    Button& b = go.AddComponent<Button>();
    TouchButtonController& c = go.AddComponent<TouchButtonController>();
    c.controlledButton = &b;
    c.SetTouchSortingOrder(order);
    return c;
  }
  // Queues the event for the current frame number; the tests call Step afterwards to see its
  // effect.
  void Send(engine::InputEvent e) { tw.input().Queue(engine::Time::frameCount(), std::move(e)); }
  void FingerDown(int pointer, float x, float y) {
    Send(engine::TouchEvent{engine::TouchEvent::Kind::Down, pointer, engine::Vector2(x, y)});
  }
  void FingerMove(int pointer, float x, float y) {
    Send(engine::TouchEvent{engine::TouchEvent::Kind::Move, pointer, engine::Vector2(x, y)});
  }
  // A release carries no position, so a test that cares where the finger lifts must move it there
  // first.
  void FingerUp(int pointer) { Send(engine::TouchEvent{engine::TouchEvent::Kind::Up, pointer, std::nullopt}); }
  engine::testing::TestWorld tw;
};

// The layer outranks the order: high0 runs before low100 although 0 is less than 100. Controllers
// without a layer come after both named layers and sort among themselves as 10, 5, 1.
TEST(TouchDispatch, SchedulerRunsByLayerThenOrderHighestFirst) {
  TouchWorld w;
  std::vector<std::string> ran;
  struct ModeCase {
    const char* name;
    int order;
    std::string layer;
  };
  UniButton::TouchLayer::AddLayerOnTop("Low");
  // Added after Low and therefore above it.
  UniButton::TouchLayer::AddLayerOnTop("High");
  const ModeCase modeCases[] = {{"five", 5, ""}, {"ten", 10, ""}, {"one", 1, ""}, {"low100", 100, "Low"}, {"high0", 0, "High"}};
  for (const ModeCase& s : modeCases) {
    TouchButtonController& c = w.Controller(s.name, s.order);
    c.SetTouchSortingLayerName(s.layer);
    // The name is copied into the listener, which then appends it each time that controller
    // finishes an update.
    c.afterUpdate.AddListener([&ran, n = std::string(s.name)] { ran.push_back(n); });
  }
  w.tw.Step(2);
  // Discards the runs of the first two frames, so the comparison below covers exactly one frame
  // with every controller listed once.
  ran.clear();
  w.tw.Step();
  EXPECT_EQ(ran, (std::vector<std::string>{"high0", "low100", "ten", "five", "one"}));
}

// An id is the layer's place from the bottom, so it shifts when layers are added again or removed
// and should not be stored.
TEST(TouchDispatch, LayerRegistryIds) {
  TouchWorld w;
  using UniButton::TouchLayer;
  TouchLayer::AddLayerOnTop("A");
  TouchLayer::AddLayerOnTop("B");
  // Adding A again moves it to the top instead of duplicating it: the order A, B becomes B, A.
  TouchLayer::AddLayerOnTop("A");
  EXPECT_EQ(TouchLayer::TouchLayerNameToID("B"), 0);
  EXPECT_EQ(TouchLayer::TouchLayerNameToID("A"), 1);
  // The empty name has the id -1, below every registered layer, and an id past the end gives an
  // empty name.
  EXPECT_EQ(TouchLayer::TouchLayerNameToID(""), -1);
  EXPECT_EQ(TouchLayer::TouchLayerIDToName(2), "");
  TouchLayer::AddLayerOnTop("C");
  TouchLayer::RemoveLayer("B");
  // With B gone from B, A, C, the remaining ids close up: A drops from 1 to 0 and C from 2 to 1.
  EXPECT_EQ(TouchLayer::TouchLayerNameToID("A"), 0);
  EXPECT_EQ(TouchLayer::TouchLayerNameToID("C"), 1);
}

// Controller a sorts higher and so gets the finger first. What it claims decides whether b may
// join: an exclusive claim shuts out even a sharing b, while a shared claim does not stop an
// exclusive one after it.
TEST(TouchDispatch, FingerOwnershipByPriorityAndUsageMode) {
  using Mode = TouchButtonController::ETouchUsageMode;
  struct Row {
    const char* what;
    Mode first, second;
    bool secondHolds;
  };
  const Row rows[] = {
      {"two exclusive: only the first", Mode::UseTouchExclusively, Mode::UseTouchExclusively, false},
      {"shared after exclusive: blocked", Mode::UseTouchExclusively, Mode::DontUseTouchExclusively, false},
      {"exclusive after shared: both", Mode::DontUseTouchExclusively, Mode::UseTouchExclusively, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TouchWorld w;
    TouchButtonController& a = w.Controller("a", 10);
    TouchButtonController& b = w.Controller("b", 1);
    a.touchUsageMode = row.first;
    b.touchUsageMode = row.second;
    w.tw.Step();
    w.FingerDown(7, 100, 100);
    w.tw.Step();
    EXPECT_TRUE(a.IsTouched());
    EXPECT_EQ(b.IsTouched(), row.secondHolds);
    // The finger stays down for three more frames, so a blocked controller must not pick it up
    // late and a sharing one must not lose it.
    w.tw.Step(3);
    EXPECT_EQ(b.IsTouched(), row.secondHolds);
  }
}

TEST(TouchDispatch, FingerZeroAndMouseZeroShareOneKey) {
  TouchWorld w;
  TouchButtonController& a = w.Controller("a", 10);
  TouchButtonController& b = w.Controller("b", 1);
  w.tw.Step();
  w.FingerDown(3, 50, 50);  // the first finger gets id 0
  w.tw.Step();
  ASSERT_TRUE(a.IsTouched());
  EXPECT_EQ(a.CurrentTouchIndex(), 0);
  // Pressed at another spot than the finger, so only the shared key can explain why b stays
  // untouched.
  w.Send(engine::MouseButtonEvent{0, true, engine::Vector2(60, 60)});
  w.tw.Step();
  EXPECT_FALSE(b.IsTouched());  // mouse 0 is the key finger 0 holds exclusively
}

// Both controllers hold the same finger, since high shares it. The cancel must reach high, which
// sorts above the caller, and must leave the caller's own touch running.
TEST(TouchDispatch, CancelOthersOnReleaseCancelsOnlyThoseSortedHigher) {
  TouchWorld w;
  TouchButtonController& high = w.Controller("high", 5);
  TouchButtonController& low = w.Controller("low", 1);
  high.touchUsageMode = TouchButtonController::ETouchUsageMode::DontUseTouchExclusively;
  low.touchUsageMode = TouchButtonController::ETouchUsageMode::CancelOtherTouchOnRelease;
  int highClicks = 0, highCancels = 0, lowClicks = 0;
  high.controlledButton->onClick.AddListener([&] { ++highClicks; });
  // Adding the bool counts cancels only, because normal presses and releases pass false.
  high.controlledButton->onStateChange.AddListener([&](Button*, bool cancel) { highCancels += cancel; });
  low.controlledButton->onClick.AddListener([&] { ++lowClicks; });
  w.tw.Step();
  w.FingerDown(1, 100, 100);
  w.tw.Step();
  ASSERT_TRUE(high.IsTouched() && low.IsTouched());
  // Higher-sorted controllers run first, so the release is seen by "high"
  // first; to watch the rule, end "low" through the usage manager's call.
  UniButton::TouchUsageManager::CancelOtherUsedTouches(0, &low, true);
  // The call acts at once, without a frame in between: high is cancelled and has let go, while low
  // still holds the finger.
  EXPECT_EQ(highCancels, 1);
  EXPECT_FALSE(high.IsTouched());
  EXPECT_TRUE(low.IsTouched());
  w.FingerUp(1);
  w.tw.Step();
  // Low was left pressed, so the lift clicks it; high was already cancelled and must not click as
  // well.
  EXPECT_EQ(lowClicks, 1);
  EXPECT_EQ(highClicks, 0);
}

// The distance is measured from where the finger landed, not from its last position. At (104, 100)
// it is 4 pixels and nothing fires; at (103, 104) it is 5, from 3 across and 4 up, and the swipe
// begins; at (102, 100) it is 2 and the swipe ends while the touch goes on.
TEST(TouchController, SwipeIsAStateFromFivePixels) {
  TouchWorld w;
  TouchButtonController& c = w.Controller("c", 0);
  std::vector<bool> swipes;
  c.onSwipe.AddListener([&](bool s) { swipes.push_back(s); });
  w.tw.Step();
  w.FingerDown(1, 100, 100);
  w.tw.Step();
  w.FingerMove(1, 104, 100);
  w.tw.Step();
  EXPECT_TRUE(swipes.empty());
  w.FingerMove(1, 103, 104);  // exactly 5 px
  w.tw.Step();
  w.FingerMove(1, 102, 100);  // back within 5 px, still down
  w.tw.Step();
  EXPECT_EQ(swipes, (std::vector<bool>{true, false}));
  EXPECT_TRUE(c.IsTouched());
  EXPECT_EQ(c.StartTouchPosition(), engine::Vector2(100, 100));
  EXPECT_EQ(c.CurrentTouchPosition(), engine::Vector2(102, 100));
}

// The press starts inside the zone both times; only the last position differs. Lifting at x = 150
// clicks, while lifting at x = 300, beyond the 200 pixel edge, cancels.
TEST(TouchController, ReleaseOutsideTheZoneCancelsInsideClicks) {
  for (bool outside : {false, true}) {
    TouchWorld w;
    TouchButtonController& c = w.Controller("c", 0);
    engine::GameObject& zoneObject = w.tw.Create("Zone");
    auto& zone = zoneObject.AddComponent<UniButton::TouchZone_ScreenRectangle>();
    zone.screenRectangle = UniButton::ScreenRectangle{{0, 0, 200, 200}};
    c.touchZones = {&zone};
    int clicks = 0, cancels = 0;
    c.controlledButton->onClick.AddListener([&] { ++clicks; });
    c.controlledButton->onStateChange.AddListener([&](Button*, bool cancel) { cancels += cancel; });
    w.tw.Step();
    w.FingerDown(1, 100, 100);
    w.tw.Step();
    w.FingerMove(1, outside ? 300.0f : 150.0f, 100);
    w.tw.Step();
    w.FingerUp(1);
    w.tw.Step();
    EXPECT_EQ(clicks, outside ? 0 : 1);
    EXPECT_EQ(cancels, outside ? 1 : 0);
  }
}

TEST(TouchController, DestroyedZones) {
  // A destroyed inclusion entry stands for the whole screen; a destroyed
  // exclusion entry no longer blocks anything.
  for (bool excluded : {false, true}) {
    SCOPED_TRACE(excluded ? "exclusion list" : "inclusion list");
    TouchWorld w;
    TouchButtonController& c = w.Controller("c", 0);
    engine::GameObject& zoneObject = w.tw.Create("Zone");
    auto& zone = zoneObject.AddComponent<UniButton::TouchZone_ScreenRectangle>();
    zone.screenRectangle = UniButton::ScreenRectangle{{0, 0, 10, 10}};
    (excluded ? c.touchZonesExcluded : c.touchZones) = {&zone};
    // Destroyed at once and before the first frame, so the controller only ever meets the entry as
    // a dead reference.
    engine::DestroyImmediate(&zoneObject);
    w.tw.Step();
    // Well outside the 10 pixel zone, so in the inclusion case a touch here shows that the old
    // rectangle no longer limits anything.
    w.FingerDown(1, 500, 500);
    w.tw.Step();
    EXPECT_TRUE(c.IsTouched());
  }
}

// The static calls look up their manager themselves, so callers need no check of their own.
// Registering reports false, and the claim on touch 0 is not remembered, which is why it does not
// read as exclusive afterwards.
TEST(TouchController, WithoutSchedulerOrUsageManagerEverythingIsASafeNoOp) {
  TouchWorld w(/*scheduler=*/false, /*usage=*/false);
  TouchButtonController& a = w.Controller("a", 10);
  TouchButtonController& b = w.Controller("b", 1);
  EXPECT_FALSE(TouchControllerScheduler::TryToRegister(&a));
  EXPECT_FALSE(TouchControllerScheduler::TryToUnregister(&a));
  TouchControllerScheduler::OnUpdateSorting(&a);
  TouchUsageManager::StartUseTouch(0, &a, true);
  EXPECT_FALSE(TouchUsageManager::IsTouchUsedExclusively(0));
  TouchUsageManager::CancelOtherUsedTouches(0, &a, false);
  TouchUsageManager::StopUseTouch(0, &a);
  w.tw.Step();
  // Not managed by a scheduler, the controllers still update and pick up fingers on their own.
  EXPECT_FALSE(a.ManagedByScheduler());
  w.FingerDown(1, 100, 100);
  w.tw.Step();
  EXPECT_TRUE(a.IsTouched());
  EXPECT_TRUE(b.IsTouched());  // nothing owns a finger
}

// By default a button does not cancel itself when disabled, as cancel.onDisable is false, so the
// test runs a frame before it expects the press to be gone.
TEST(TouchController, DisablingTheButtonCancelsAndTheNextTapStartsNormally) {
  TouchWorld w;
  TouchButtonController& c = w.Controller("c", 0);
  int clicks = 0;
  c.controlledButton->onClick.AddListener([&] { ++clicks; });
  w.tw.Step();
  w.FingerDown(1, 100, 100);
  w.tw.Step();
  ASSERT_TRUE(c.controlledButton->Pressed());
  c.controlledButton->SetEnabled(false);
  w.tw.Step();
  EXPECT_FALSE(c.IsTouched());
  EXPECT_FALSE(c.controlledButton->Pressed());
  // Lifted while the button is disabled, so this finger must never produce a click.
  w.FingerUp(1);
  w.tw.Step();
  c.controlledButton->SetEnabled(true);
  w.tw.Step();
  w.FingerDown(2, 100, 100);
  w.tw.Step();
  w.FingerUp(2);
  w.tw.Step();
  // Only the second finger's tap counts; two would mean that the cancelled press had clicked too.
  EXPECT_EQ(clicks, 1);
}

// The finger lands and lifts under the cover, so it must neither be claimed nor click.
TEST(TouchController, AModalPopupHoldsFingersBackUntilItCloses) {
  TouchWorld w;
  TouchButtonController& c = w.Controller("c", 0);
  int clicks = 0;
  c.controlledButton->onClick.AddListener([&] { ++clicks; });
  engine::GameObject& cover = w.tw.Create("PopupCover");
  cover.AddComponent<core::ModalCover>();
  w.tw.Step();
  w.FingerDown(1, 100, 100);
  w.tw.Step();
  EXPECT_FALSE(c.IsTouched());
  w.FingerUp(1);
  w.tw.Step();
  EXPECT_EQ(clicks, 0);

  // No frame runs between hiding the cover and the new finger, so the hold must end as soon as the
  // cover is inactive.
  cover.SetActive(false);
  w.FingerDown(2, 100, 100);
  w.tw.Step();
  EXPECT_TRUE(c.IsTouched());
  w.FingerUp(2);
  w.tw.Step();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
