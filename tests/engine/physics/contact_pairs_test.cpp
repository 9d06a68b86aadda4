// The pair tracker both physics worlds share: the order of changes, kind
// switches, sleeping pairs, and the rule for a collider that leaves.

#include "engine/physics/contact_pairs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct Thing {
  uint64_t id;
  std::string name;
};

using Tracker = ContactPairTracker<Thing>;

ContactPair<Thing> P(Thing& x, Thing& y, bool trigger = false, bool asleep = false) {
  ContactPair<Thing> p;
  p.idA = x.id;
  p.idB = y.id;
  p.a = &x;
  p.b = &y;
  p.trigger = trigger;
  p.asleep = asleep;
  return p;
}

std::vector<std::string> Text(const std::vector<ContactChange<Thing>>& changes) {
  std::vector<std::string> out;
  for (const auto& c : changes) {
    const char* phase = c.phase == ContactPhase::Enter ? "enter" : c.phase == ContactPhase::Stay ? "stay" : "exit";
    out.push_back(std::string(c.pair.trigger ? "trigger " : "solid ") + phase + " " + c.pair.a->name + "-" +
                  c.pair.b->name + (c.onlyA ? " (only a)" : ""));
  }
  return out;
}

class ContactPairsTest : public ::testing::Test {
 protected:
  Thing a{1, "a"}, b{2, "b"}, c{3, "c"}, d{4, "d"};
  Tracker tracker;
  std::vector<ContactChange<Thing>> out;

  std::vector<std::string> Step(std::vector<ContactPair<Thing>> now) {
    out.clear();
    tracker.Step(now, out);
    return Text(out);
  }
};

TEST_F(ContactPairsTest, TriggersFirstThenSolidsEachInExitEnterStayOrderByPair) {
  Step({P(a, b), P(a, c, true), P(b, c)});
  // Given out of order: the tracker sorts by registration numbers.
  const auto changes = Step({P(c, d, true), P(b, c), P(a, d), P(b, d, true)});
  EXPECT_EQ(changes, (std::vector<std::string>{
                         "trigger exit a-c", "trigger enter b-d", "trigger enter c-d",  //
                         "solid exit a-b", "solid enter a-d", "solid stay b-c"}));
  EXPECT_TRUE(tracker.Touching(3, 2));
  EXPECT_FALSE(tracker.Touching(1, 2));
}

TEST_F(ContactPairsTest, AKindSwitchEndsTheOldKindAndBeginsTheNewAndSleepersStaySilent) {
  Step({P(a, b), P(c, d)});
  EXPECT_EQ(Step({P(a, b, true), P(c, d, false, true)}),
            (std::vector<std::string>{"trigger enter a-b", "solid exit a-b"}));
  EXPECT_TRUE(tracker.Touching(3, 4));  // asleep, yet touching
}

TEST_F(ContactPairsTest, ALeavingColliderEndsItsPairsAndOnlyThePartnersHear) {
  Step({P(a, b), P(a, c, true), P(b, c)});
  out.clear();
  EXPECT_TRUE(tracker.Remove(&a, true, out));
  // The survivor is always a, whichever side it was.
  EXPECT_EQ(Text(out), (std::vector<std::string>{"solid exit b-a (only a)", "trigger exit c-a (only a)"}));
  EXPECT_EQ(tracker.pairs().size(), 1u);
  out.clear();
  EXPECT_TRUE(tracker.Remove(&c, false, out));  // a world going down: silent
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(tracker.Remove(&d, true, out));
  // Nothing that left comes back as an exit at the next step.
  EXPECT_TRUE(Step({}).empty());
}

}  // namespace
}  // namespace engine
