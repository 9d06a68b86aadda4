/*
 * Drives the activation components through a stepped test world and checks when objects are shown
 * or hidden and when the ends are reported. A hub passes a show or hide on to its child
 * controllers and hides its own object only after the children it counts have reported back, while
 * a slave delays its own change until its master's has ended. The animator-based tests use a
 * one-state controller whose clip length sets the timing. Components are mostly configured inside
 * a ConstructionScope, so that their fields are set before they start work. The last tests cover
 * an index that chooses which group of objects is shown.
 */
#include "core/activation/activation_controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/activation/activator.h"
#include "core/activation/animator_utilities.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/testing/test_world.h"

namespace {

using UniActivation::ActivationController_Animator;
using UniActivation::ActivationController_Animator_PlayAndReverse;
using UniActivation::ActivationController_Animator_Slave;
using UniActivation::ActivationControllerBase;
using UniActivation::ActivationControllerHub;

// One state playing a clip of `seconds`, its speed scaled by the float "speed".
engine::AnimatorControllerPtr ShowController(float seconds) {
  // The speed starts at 1, so the clip takes exactly its given seconds until the float is changed;
  // the tests below choose their waiting times from that length.
  auto controller = std::make_shared<engine::AnimatorController>("Show");
  controller->AddFloat("speed", 1);
  auto& state = controller->AddState("Show", std::make_shared<engine::AnimationClip>("Show", seconds));
  state.speedParameter = "speed";
  return controller;
}

// A test child with counters for its end events. Listeners capture the counters by reference, so
// they must be attached to the caller's own Child, as the tests do, and that Child must outlive
// the events.
struct Child {
  engine::GameObject* object;
  ActivationController_Animator_PlayAndReverse* controller;
  int hideEnds = 0;
  int showEnds = 0;
};

class HubTest : public ::testing::Test {
 protected:
  // Builds a child object whose animator and play-and-reverse controller are wired together. The
  // controller gets its animator and settings within the scope, before it starts and does its
  // first hide.
  Child MakeChild(const char* name, float seconds, engine::Transform& parent) {
    Child c;
    c.object = &engine::GameObject::Create(name, parent);
    engine::World::ConstructionScope scope(tw.world());
    auto& animator = c.object->AddComponent<engine::Animator>(ShowController(seconds));
    c.controller = &c.object->AddComponent<ActivationController_Animator_PlayAndReverse>();
    c.controller->animator = &animator;
    // The object stays active after the hide, so the controller keeps running.
    c.controller->controlSceneObjectActivation = false;
    return c;
  }

  engine::testing::TestWorld tw;
};

TEST_F(HubTest, HubWithTwoChildrenHidesWhenTheSlowerChildHasFinished) {
  auto& hubObject = tw.Create("Hub");
  Child fast = MakeChild("Fast", 0.5f, hubObject.transform());
  Child slow = MakeChild("Slow", 1.0f, hubObject.transform());
  fast.controller->onDeactivationEnd.AddListener([&](ActivationControllerBase*) { ++fast.hideEnds; });
  slow.controller->onActivationEnd.AddListener([&](ActivationControllerBase*) { ++slow.showEnds; });
  // Lets both children finish the hide they do on creation, so the hub starts with children at
  // rest.
  tw.Step(2);
  fast.hideEnds = 0;  // the hide each child did at its creation

  ActivationControllerHub* hub = nullptr;
  {
    engine::World::ConstructionScope scope(tw.world());
    hub = &hubObject.AddComponent<ActivationControllerHub>();
    // The list has to be filled before active is written, because the hub passes the show on to
    // the controllers it knows at that time.
    hub->controllers = {fast.controller, slow.controller};
    hub->active = true;
  }
  EXPECT_TRUE(fast.controller->ActivationInProgress());
  // Longer than the slow child's 1.0 seconds, so both shows have ended before the hide begins.
  tw.StepSeconds(1.1);
  EXPECT_EQ(slow.showEnds, 1);
  EXPECT_FALSE(slow.controller->ActivationInProgress());

  hub->SetActive(false);
  // Counts the children whose hide is still awaited: 2 at once, 1 when the fast child is done
  // after 0.5 seconds. The hub object stays active until the slow child has reported too.
  EXPECT_EQ(hub->activatedChildrenCount(), 2);
  tw.StepSeconds(0.75);  // the fast child has finished, the slow one has not
  EXPECT_EQ(fast.hideEnds, 1);
  EXPECT_EQ(hub->activatedChildrenCount(), 1);
  EXPECT_TRUE(hubObject.activeSelf());
  // The hide has now run for 1.15 seconds, past the slow child's 1.0, so the last report is in and
  // the hub object goes inactive.
  tw.StepSeconds(0.4);
  EXPECT_FALSE(hubObject.activeSelf());
  EXPECT_EQ(fast.hideEnds, 1);  // once per hide, however long it rests at its start
}

TEST_F(HubTest, HubWaitsForEveryCountedChildToReportTheEndOfItsHide) {
  // What the hub's children are, and whether the hub's own hide ever finishes.
  enum class Kind { Empty, Slave, AlreadyHiddenPlayAndReverse };
  // An empty entry and a slave without a master never report an end, so a hub waiting for them
  // stays shown. A play-and-reverse child that is already hidden reports again when told to hide,
  // which lets the hub finish.
  struct Case {
    Kind kind;
    bool hubHides;
  } cases[] = {{Kind::Empty, false}, {Kind::Slave, false}, {Kind::AlreadyHiddenPlayAndReverse, true}};
  for (const Case& c : cases) {
    auto& hubObject = tw.Create("Hub");
    // Stays null in the Empty case and goes into the hub's list as it is.
    engine::Ref<ActivationControllerBase> child;
    if (c.kind == Kind::Slave) {
      auto& slaveObject = engine::GameObject::Create("Slave", hubObject.transform());
      child = &slaveObject.AddComponent<ActivationController_Animator_Slave>();
    } else if (c.kind == Kind::AlreadyHiddenPlayAndReverse) {
      Child hidden = MakeChild("Hidden", 0.5f, hubObject.transform());
      tw.Step(2);  // its own hide at creation has ended and been reported
      child = hidden.controller;
    }
    ActivationControllerHub* hub = nullptr;
    {
      engine::World::ConstructionScope scope(tw.world());
      hub = &hubObject.AddComponent<ActivationControllerHub>();
      hub->controllers = {child};  // an empty entry when there is no child
      hub->active = false;  // its first write always takes effect: a hide
    }
    tw.Step(3);
    EXPECT_EQ(hubObject.activeSelf(), !c.hubHides) << static_cast<int>(c.kind);
    // All cases share one world, so the hub and its children are removed before the next case; the
    // step afterwards lets the destruction take place.
    engine::Destroy(&hubObject);
    tw.Step();
  }
}

TEST(ActivationControllerTest, ReversedPlayAndReverseShowsBackwardsFromTheEnd) {
  engine::testing::TestWorld tw;
  auto& go = tw.Create("Panel");
  ActivationController_Animator_PlayAndReverse* controller = nullptr;
  int showEnds = 0;
  {
    engine::World::ConstructionScope scope(tw.world());
    auto& animator = go.AddComponent<engine::Animator>(ShowController(1.0f));
    controller = &go.AddComponent<ActivationController_Animator_PlayAndReverse>();
    controller->animator = &animator;
    // With reverse set, a show runs the clip from its end to its start. The raw time then falls
    // from 1 to 0, while CurrentNormalizedTime still rises from 0 to 1 as the progress of the
    // show.
    controller->reverse = true;
    controller->controlSceneObjectActivation = false;
  }
  controller->onActivationEnd.AddListener([&](ActivationControllerBase*) { ++showEnds; });
  tw.Step(2);

  controller->SetActive(true);
  tw.Step();
  EXPECT_GT(controller->CurrentNormalizedTime_Raw(), 0.9f);  // started at the end
  EXPECT_LT(controller->CurrentNormalizedTime(), 0.1f);
  // Half of the one-second clip: the raw time is near 0.5, and the end must not have been reported
  // yet.
  tw.StepSeconds(0.5);
  EXPECT_NEAR(controller->CurrentNormalizedTime_Raw(), 0.5f, 0.05f);
  EXPECT_EQ(showEnds, 0);
  EXPECT_TRUE(controller->ActivationInProgress());
  tw.StepSeconds(0.6);
  // The show has had 1.1 seconds for a one-second clip, yet the raw time is exactly 0: it stops at
  // the start and does not run below it. The end is reported once.
  EXPECT_EQ(controller->CurrentNormalizedTime_Raw(), 0.0f);
  EXPECT_EQ(showEnds, 1);
  EXPECT_FALSE(controller->ActivationInProgress());
}

TEST(EnhancedAnimatorControllerTest, OneFrameTriggersAreResetEvenWhenNoTransitionUsedThem) {
  engine::testing::TestWorld tw;
  auto controllerData = std::make_shared<engine::AnimatorController>("Flash");
  // The only state has no transitions, so nothing can use up a trigger; if one is cleared, the
  // component has done it.
  controllerData->AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", 1.0f));
  controllerData->AddTrigger("flash");
  controllerData->AddTrigger("latch");
  auto& go = tw.Create("Animated");
  auto& animator = go.AddComponent<engine::Animator>(controllerData);
  auto& enhanced = go.AddComponent<UniAnimator::EnhancedAnimatorController>();
  enhanced.animator = &animator;
  tw.Step();

  // The second argument marks a trigger for one frame only. It is set at once, its name is kept in
  // triggerToResetNames, and the next step clears both the trigger and the list.
  enhanced.SetTrigger("flash", true);
  enhanced.SetTrigger("latch", false);
  EXPECT_TRUE(animator.GetBool("flash"));
  tw.Step();
  EXPECT_FALSE(animator.GetBool("flash"));
  EXPECT_TRUE(animator.GetBool("latch"));  // an ordinary trigger waits for a transition
  EXPECT_TRUE(enhanced.triggerToResetNames.empty());
}

TEST(ActivationControllerTest, FirstWriteAlwaysCountsAndDelaysWaitInScaledTime) {
  engine::testing::TestWorld tw;
  auto& go = tw.Create("Panel");
  ActivationController_Animator* controller = nullptr;
  int changes = 0;
  {
    engine::World::ConstructionScope scope(tw.world());
    controller = &go.AddComponent<ActivationController_Animator>();
    // Only hiding is delayed, by 2 seconds; the show written on the next line takes effect without
    // a wait.
    controller->deactiveDelay = 2;
    controller->active = true;
  }
  // Attached after the first write, so changes counts only what follows.
  controller->onActiveChange.AddListener([&](ActivationControllerBase*) { ++changes; });
  EXPECT_TRUE(go.activeSelf());
  controller->SetActive(true);  // the same state: nothing
  EXPECT_EQ(changes, 0);

  // The hide is due 2 seconds from here. The show asked for after 1 second does not cancel it,
  // because the controller still counts as active, and at 2.1 seconds the hide has taken place as
  // the single change.
  controller->SetActive(false);
  tw.StepSeconds(1);
  controller->SetActive(true);  // still shown, so ignored while the hide waits
  EXPECT_TRUE(controller->Active());
  tw.StepSeconds(1.1);
  EXPECT_FALSE(controller->Active());
  EXPECT_EQ(changes, 1);
  // Without an animator the hide keeps the object and reports nothing.
  EXPECT_TRUE(go.activeSelf());
}

TEST(ActivationControllerTest, SlaveFollowsItsMasterAndOutlivesIt) {
  engine::testing::TestWorld tw;
  auto& masterObject = tw.Create("Master");
  auto& master = masterObject.AddComponent<ActivationController_Animator>();
  auto& slaveObject = tw.Create("Slave");
  ActivationController_Animator_Slave* slave = nullptr;
  {
    engine::World::ConstructionScope scope(tw.world());
    slave = &slaveObject.AddComponent<ActivationController_Animator_Slave>();
    // The master is set before the slave starts, so the slave can follow it from the beginning.
    slave->master = &master;
  }
  // The master has no animator to end its show, so the show stays in progress until the test
  // reports the end itself. That keeps the slave's hide waiting for as long as the checks need.
  master.SetActive(true);  // the master's show is in progress
  slave->SetActive(false);
  EXPECT_TRUE(slaveObject.activeSelf());
  master.NotifyRuntimeActivationEnd();
  EXPECT_FALSE(slaveObject.activeSelf());

  // The master goes first, so the slave has to cope with a master that no longer exists, both
  // while it lives on and when it is destroyed itself. The reference turns null once the slave is
  // really gone.
  engine::Destroy(&masterObject);
  tw.Step();
  engine::Ref<engine::GameObject> slaveRef(&slaveObject);
  engine::Destroy(&slaveObject);
  tw.Step();
  EXPECT_EQ(slaveRef, nullptr);
}

TEST(ActivatorTest, SelectionTable) {
  engine::testing::TestWorld tw;
  auto& go = tw.Create("Activator");
  auto& shared = tw.Create("Shared");
  auto& hiddenWhileOne = tw.Create("HiddenWhileOne");
  std::vector<engine::GameObject*> objects;
  UniActivation::Activator* activator = nullptr;
  {
    engine::World::ConstructionScope scope(tw.world());
    activator = &go.AddComponent<UniActivation::Activator>();
    for (int i = 0; i < 3; ++i) {
      objects.push_back(&tw.Create("Group" + std::to_string(i)));
      UniActivation::ActivationGroup group;
      group.sceneObjects = {objects.back()};
      // Groups 0 and 1 both list this object, so a change between them must not hide it, even
      // though one of its groups is being switched off.
      if (i < 2) group.sceneObjects.emplace_back(&shared);
      // Works the other way round from sceneObjects: this object is hidden while group 1 is
      // selected and shown again afterwards.
      if (i == 1) group.sceneObjectsToDeactivate = {&hiddenWhileOne};
      activator->activationGroups.push_back(group);
    }
  }
  // Gives the state of the three group objects as one digit each, in index order: "010" means that
  // only Group1 is shown.
  auto shown = [&] {
    std::string s;
    for (auto* o : objects) s += o->activeSelf() ? '1' : '0';
    return s;
  };
  // The scene holds its stored state until the index changes.
  EXPECT_EQ(shown(), "111");

  struct Step {
    int write;
    int selected;
    const char* shown;
  } steps[] = {{1, 1, "010"}, {7, 2, "001"}, {-1, 0, "100"}, {0, 0, "100"}};
  // The index is clamped to the groups that exist: with three of them, 7 becomes 2 and -1 becomes
  // 0. The last row writes the index already selected and must leave everything as it is.
  for (const Step& s : steps) {
    activator->SetSelectedIndex(s.write);
    EXPECT_EQ(activator->SelectedIndex(), s.selected) << s.write;
    EXPECT_EQ(shown(), s.shown) << s.write;
  }
  activator->SetSelectedIndex(1);
  EXPECT_TRUE(shared.activeSelf());
  EXPECT_FALSE(hiddenWhileOne.activeSelf());
  activator->SetSelectedIndex(0);  // shared by 0 and 1: stays shown
  EXPECT_TRUE(shared.activeSelf());
  EXPECT_TRUE(hiddenWhileOne.activeSelf());

  // Shows group 2 in addition to the selected group 0, hence "101". ForceReset drops the forced
  // group and goes back to what the index alone selects.
  activator->ForceActive(2);
  EXPECT_EQ(shown(), "101");
  activator->ForceReset();
  EXPECT_EQ(shown(), "100");

  auto& empty = tw.Create("Empty").AddComponent<UniActivation::Activator>();
  // Without groups the highest index is -1. A negative value is raised to 0 and left there, while
  // 2 is lowered to -1; neither can be used to index the list, so a caller has to deal with an
  // empty list itself.
  EXPECT_EQ(empty.ClampIndex(-3), 0);
  EXPECT_EQ(empty.ClampIndex(2), -1);
}

TEST(ActivatorTest, AnimatedIndexSelectsItsFloor) {
  engine::testing::TestWorld tw;
  auto& go = tw.Create("Activator");
  auto& a = tw.Create("A");
  auto& b = tw.Create("B");
  UniActivation::Activator* activator = nullptr;
  {
    engine::World::ConstructionScope scope(tw.world());
    activator = &go.AddComponent<UniActivation::Activator>();
    // The index is taken from the animated float instead of a call to SetSelectedIndex; the float
    // is read during the step, so the selection changes only then.
    activator->animateIndex = true;
    UniActivation::ActivationGroup ga, gb;
    ga.sceneObjects = {&a};
    gb.sceneObjects = {&b};
    activator->activationGroups = {ga, gb};
  }
  *activator->AnimatableFloat("animatedIndex") = 1.7f;
  tw.Step();
  // 1.7 is rounded down to 1, so the second group is shown and the first is hidden.
  EXPECT_EQ(activator->SelectedIndex(), 1);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_TRUE(b.activeSelf());
}

}  // namespace
