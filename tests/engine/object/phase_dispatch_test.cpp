// The per-phase call lists: who gets Update, FixedUpdate and LateUpdate, in
// which order, and how switches made during a pass and list compaction show.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/test_world.h"

namespace engine {
namespace {

std::vector<std::string> g_calls;

class Ticker : public Component {
 public:
  explicit Ticker(std::string id) : id_(std::move(id)) {}
  void Update() override { g_calls.push_back(id_ + ".Update"); }
  void FixedUpdate() override { g_calls.push_back(id_ + ".FixedUpdate"); }
  void LateUpdate() override { g_calls.push_back(id_ + ".LateUpdate"); }
  const std::string& id() const { return id_; }

 private:
  std::string id_;
};

// Overrides the engine cannot name directly still run.
class PrivateTicker : public Component {
 private:
  void Update() override { g_calls.push_back("private.Update"); }
};
class ProtectedTicker : public Component {
 protected:
  void Update() override { g_calls.push_back("protected.Update"); }
};
// Inherits its base's override.
class InheritedTicker : public Ticker {
 public:
  InheritedTicker() : Ticker("inherited") {}
};
// Only hears LateUpdate.
class LateOnly : public Component {
 public:
  void LateUpdate() override { g_calls.push_back("late.LateUpdate"); }
};
class Silent : public Component {};

// Switches another component during its own Update.
class Switcher : public Component {
 public:
  Component* target = nullptr;
  bool destroy = false;
  void Update() override {
    g_calls.push_back("switcher.Update");
    if (!target) return;
    if (destroy)
      DestroyImmediate(target);
    else
      target->SetEnabled(!target->enabled());
  }
};

class PhaseDispatchTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  std::vector<std::string> UpdatesOfOneFrame() {
    g_calls.clear();
    tw.world().RunUpdate();
    return g_calls;
  }
  testing::TestWorld tw;
};

TEST_F(PhaseDispatchTest, EachPhaseCallsItsListenersInCreationOrder) {
  tw.Create("a").AddComponent<Ticker>("a");
  tw.Create("s").AddComponent<Silent>();
  tw.Create("l").AddComponent<LateOnly>();
  tw.Create("b").AddComponent<Ticker>("b");
  tw.Step(2);  // the silent ones have dropped out by now
  g_calls.clear();
  tw.world().RunFixedUpdate();
  tw.world().RunUpdate();
  tw.world().RunLateUpdate();
  const std::vector<std::string> expected = {"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                                             "a.LateUpdate", "late.LateUpdate", "b.LateUpdate"};
  EXPECT_EQ(g_calls, expected);
}

TEST_F(PhaseDispatchTest, OverridesOutOfReachAndInheritedOnesAreCalled) {
  tw.Create("p").AddComponent<PrivateTicker>();
  tw.Create("q").AddComponent<ProtectedTicker>();
  tw.Create("i").AddComponent<InheritedTicker>();
  tw.Step();
  const std::vector<std::string> expected = {"private.Update", "protected.Update", "inherited.Update"};
  EXPECT_EQ(UpdatesOfOneFrame(), expected);
}

TEST_F(PhaseDispatchTest, SwitchesDuringAPassShowInThatPass) {
  auto& switcher = tw.Create("s").AddComponent<Switcher>();
  auto& later = tw.Create("t").AddComponent<Ticker>("t");
  tw.Step();
  switcher.target = &later;
  // Disabled by an earlier Update: not called in the same pass.
  EXPECT_EQ(UpdatesOfOneFrame(), std::vector<std::string>{"switcher.Update"});
  // Enabled again by it: called in the same pass, as it was started before.
  const std::vector<std::string> both = {"switcher.Update", "t.Update"};
  EXPECT_EQ(UpdatesOfOneFrame(), both);
  // Destroyed by it at once: not called.
  switcher.destroy = true;
  EXPECT_EQ(UpdatesOfOneFrame(), std::vector<std::string>{"switcher.Update"});
}

TEST_F(PhaseDispatchTest, ASwitchWithinARunOfOneTypeShowsInThatPass) {
  // Components of one type next to each other are called by one loop; a
  // switch made inside it still reaches the ones after.
  auto& first = tw.Create("a").AddComponent<Switcher>();
  auto& second = tw.Create("b").AddComponent<Switcher>();
  auto& third = tw.Create("c").AddComponent<Switcher>();
  tw.Step();
  first.target = &third;
  const std::vector<std::string> twoOfThree = {"switcher.Update", "switcher.Update"};
  EXPECT_EQ(UpdatesOfOneFrame(), twoOfThree);
  EXPECT_FALSE(third.enabled());
  second.target = &first;  // the first has run already; it misses only the next pass
  const std::vector<std::string> allThree = {"switcher.Update", "switcher.Update", "switcher.Update"};
  EXPECT_EQ(UpdatesOfOneFrame(), allThree);
  EXPECT_FALSE(first.enabled());
  EXPECT_TRUE(third.enabled());
}

TEST_F(PhaseDispatchTest, SwitchesAfterTheListsShrinkReachTheRightComponent) {
  // Silent components and a destroyed one leave gaps that compaction closes.
  tw.Create("s1").AddComponent<Silent>();
  auto& a = tw.Create("a").AddComponent<Ticker>("a");
  tw.Create("s2").AddComponent<Silent>();
  auto& doomed = tw.Create("d").AddComponent<Ticker>("d");
  auto& b = tw.Create("b").AddComponent<Ticker>("b");
  auto& c = tw.Create("c").AddComponent<Ticker>("c");
  tw.Step();
  Destroy(&doomed.gameObject());
  tw.Step();
  b.SetEnabled(false);
  const std::vector<std::string> withoutB = {"a.Update", "c.Update"};
  EXPECT_EQ(UpdatesOfOneFrame(), withoutB);
  b.SetEnabled(true);
  a.gameObject().SetActive(false);
  c.SetEnabled(false);
  EXPECT_EQ(UpdatesOfOneFrame(), std::vector<std::string>{"b.Update"});
}

TEST_F(PhaseDispatchTest, ComponentsAddedDuringAPassWaitForTheirStart) {
  class Spawner : public Component {
   public:
    void Update() override {
      g_calls.push_back("spawner.Update");
      if (!spawned) spawned = &GameObject::Create("new").AddComponent<Ticker>("new");
    }
    Ticker* spawned = nullptr;
  };
  tw.Create("s").AddComponent<Spawner>();
  tw.Step();  // spawns during this frame's pass, where the new one is not called
  EXPECT_EQ(g_calls, std::vector<std::string>{"spawner.Update"});
  g_calls.clear();
  tw.Step();
  const std::vector<std::string> expected = {"spawner.Update", "new.Update", "new.LateUpdate"};
  EXPECT_EQ(g_calls, expected);
}

TEST_F(PhaseDispatchTest, CopiesAreCalledAsTheirOwnType) {
  auto& original = tw.Create("o").AddComponent<PrivateTicker>();
  tw.Step();
  Instantiate(original.gameObject());
  tw.Step();
  const std::vector<std::string> expected = {"private.Update", "private.Update"};
  EXPECT_EQ(UpdatesOfOneFrame(), expected);
}

}  // namespace
}  // namespace engine
