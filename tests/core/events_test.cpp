/*
 * Exercises three notification types that differ in when a change takes effect. TemplateEvent can
 * be raised repeatedly and postpones listener changes made during a raise to the next one.
 * FireEvent is a latch: it fires once until Reset, and actions added during its pass still run
 * before Invoke returns. HashedValue raises its event only when the new value differs from the
 * stored one. Most tests append to a log that the listeners capture by reference, so the exact
 * call order is compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/fire_event.h"
#include "core/hashed_value.h"
#include "core/template_event.h"
#include "engine/testing/test_world.h"

namespace {

// Supplies member-function listeners, which are removed by object and method instead of by id. The
// log is borrowed and must outlive the recorder.
struct Recorder {
  std::vector<std::string>* log;
  void OnInt(int v) { log->push_back("rec" + std::to_string(v)); }
  void OnFire() { log->push_back("recFire"); }
};

TEST(TemplateEventTest, RaisesInOrderAndChangesDuringARaiseApplyFromTheNext) {
  TemplateEvent<int> event;
  std::vector<std::string> log;
  Recorder rec{&log};
  core::ListenerId late = 0;
  core::ListenerId first = event.AddListener([&](int v) {
    log.push_back("a" + std::to_string(v));
    // The changes are made in the first raise only. There rec still runs and late does not; in the
    // second it is the other way round.
    if (v == 1) {
      late = event.AddListener([&](int w) { log.push_back("late" + std::to_string(w)); });
      event.RemoveListener(&rec, &Recorder::OnInt);
    }
  });
  event.AddListener(&rec, &Recorder::OnInt);
  event.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "rec1"}));

  log.clear();
  event.Invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a2", "late2"}));

  log.clear();
  EXPECT_TRUE(event.RemoveListener(first));
  EXPECT_FALSE(event.RemoveListener(first));
  EXPECT_TRUE(event.RemoveListener(late));
  event.Invoke(3);
  EXPECT_TRUE(log.empty());
}

// Lives outside Listener so that it can still be read once the component has been freed.
int g_listenerCalls = 0;

struct Listener : engine::Component {
  void On(int, float, std::string) { ++g_listenerCalls; }
};

TEST(TemplateEventTest, ThreeArgumentsAndListenersOfDeadComponentsAreSkipped) {
  engine::testing::TestWorld tw;
  g_listenerCalls = 0;
  TemplateEvent<int, float, std::string> event;
  auto& listener = tw.Create("L").AddComponent<Listener>();
  event.AddListener(&listener, &Listener::On);
  event.Invoke(1, 2.0f, "x");
  EXPECT_EQ(g_listenerCalls, 1);
  engine::Destroy(&listener.gameObject());
  // The event still holds the listener's entry, so the next Invoke must notice the dead component
  // and not call into it.
  tw.Step();  // freed now
  event.Invoke(1, 2.0f, "x");
  EXPECT_EQ(g_listenerCalls, 1);
}

TEST(FireEventTest, LatchRules) {
  FireEvent latch;
  std::vector<std::string> log;
  latch.AddListener([&] { log.push_back("a"); });
  latch.AddListener([&] { log.push_back("b"); });
  EXPECT_TRUE(log.empty());
  latch.Invoke();
  EXPECT_TRUE(latch.Invoked());
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));

  // Added after the firing: runs at once and is not stored.
  latch.AddListener([&] { log.push_back("c"); });
  EXPECT_EQ(log.back(), "c");
  // Firing keeps a and b stored, so the count is 2 without c.
  EXPECT_EQ(latch.listenerCount(), 2u);

  log.clear();
  latch.Invoke();
  EXPECT_TRUE(log.empty());

  // Reset also drops the stored actions: the next firing runs d alone.
  latch.Reset();
  EXPECT_FALSE(latch.Invoked());
  latch.AddListener([&] { log.push_back("d"); });
  latch.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"d"}));
}

TEST(FireEventTest, RemoveListenerTakesTheFirstOccurrenceOnly) {
  FireEvent latch;
  std::vector<std::string> log;
  Recorder rec{&log};
  latch.AddListener(&rec, &Recorder::OnFire);
  latch.AddListener([&] { log.push_back("x"); });
  latch.AddListener(&rec, &Recorder::OnFire);
  // With x between the two registrations, the order x, recFire shows that the earlier one went.
  latch.RemoveListener(&rec, &Recorder::OnFire);
  latch.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"x", "recFire"}));
  FireEvent empty;
  empty.RemoveListener(&rec, &Recorder::OnFire);  // nothing to remove
}

TEST(FireEventTest, ChangesAndInvokeFromInsideARunningInvokeAreSafe) {
  FireEvent latch;
  std::vector<std::string> log;
  core::ListenerId doomed = 0;
  latch.AddListener([&] {
    log.push_back("first");
    latch.Invoke();  // re-entrant: does nothing instead of running everything again
    latch.AddListener([&] {
      log.push_back("added");
      latch.AddListener([&] { log.push_back("added2"); });
    });
    // The removal comes too late for this pass, so doomed still runs.
    latch.RemoveListener(doomed);
  });
  doomed = latch.AddListener([&] { log.push_back("doomed"); });
  for (int i = 0; i < 50; ++i) latch.AddListener([] {});  // enough to move the list if it were walked live
  latch.Invoke();
  // The pass walks the list as it began; actions added meanwhile run at its end.
  EXPECT_EQ(log, (std::vector<std::string>{"first", "doomed", "added", "added2"}));
  EXPECT_TRUE(latch.Invoked());
}

TEST(FireEventTest, ThrowingActionLeavesTheLatchNotInvoked) {
  FireEvent latch;
  int after = 0;
  latch.AddListener([] { throw std::runtime_error("boom"); });
  latch.AddListener([&] { ++after; });
  // The exception reaches the caller, and the actions behind the throwing one are skipped.
  EXPECT_THROW(latch.Invoke(), std::runtime_error);
  EXPECT_FALSE(latch.Invoked());
  EXPECT_EQ(after, 0);
}

TEST(HashedValueTest, RaisesOnceOnChangeAfterTheValueIsReadable) {
  HashedValue<float> value(1.0f);
  std::vector<float> seen;
  // The event passes no argument; the listener reads the value back, so seeing 2 proves it was
  // stored before the raise.
  value.OnValueChangedEvent.AddListener([&] { seen.push_back(value.Value()); });
  value.SetValue(1.0f);
  EXPECT_TRUE(seen.empty());
  value.SetValue(2.0f);
  EXPECT_EQ(seen, (std::vector<float>{2.0f}));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  value.SetValue(nan);
  value.SetValue(nan);  // NaN over NaN is no change
  EXPECT_EQ(seen.size(), 2u);
  // Zero over NaN is a change and makes the third entry; the -0 after it adds none.
  value.SetValue(0.0f);
  value.SetValue(-0.0f);  // 0 equals -0
  EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
