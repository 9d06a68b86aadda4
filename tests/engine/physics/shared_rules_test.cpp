// The rules 2D and 3D physics share, run in both: a collider leaving the world
// (disabled, deactivated, destroyed, in and out of callbacks) and layers out of range.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/physics2d/physics2d_scene.h"
#include "tests/engine/physics3d/physics3d_scene.h"

namespace engine {
namespace {

// A trigger zone (2 wide, centred at x) and a small ball with a body that does not fall.
struct In3D {
  using Log = test3d::EventLog;
  static void Setup() { test3d::UseOneStepPerFrame(); }
  static GameObject& Zone(const std::string& name, float x, int layer = 0) {
    return test3d::MakeTrigger(name, Vector3(x, 0, 0), Vector3(2), layer);
  }
  // Gravity is off so that the ball stays in its zone for as many steps as a test needs; contacts
  // then change only through what the test does.
  static GameObject& Ball(const std::string& name, float x, int layer = 0) {
    Rigidbody& rb = test3d::MakeBall(name, Vector3(x, 0, 0), 0.25f, layer);
    rb.SetUseGravity(false);
    return rb.gameObject();
  }
  static void EnableCollider(GameObject& go, bool on) { go.GetComponent<Collider>()->SetEnabled(on); }
  static void IgnoreLayers(int a, int b, bool ignore) { Physics::IgnoreLayerCollision(a, b, ignore); }
  // The mask has one bit per layer: 1 selects layer 0, ~1 every layer except 0. The result counts
  // zones and balls alike.
  static size_t FoundAt(float x, int mask) { return Physics::OverlapSphere(Vector3(x, 0, 0), 0.1f, {mask}).size(); }
};

// Offers the same static names as In3D, because the typed tests reach physics only through D. A
// helper added to one must be added to the other, or the suite stops compiling for that dimension.
struct In2D {
  using Log = test2d::EventLog;
  static void Setup() { test2d::UseOneStepPerFrame(); }
  static GameObject& Zone(const std::string& name, float x, int layer = 0) {
    GameObject& go = test2d::MakeBox(name, {x, 0}, {2, 2}, layer);
    // The 2D box is made first and then turned into a trigger, where the 3D scene has a helper
    // that makes one directly.
    go.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    return go;
  }
  static GameObject& Ball(const std::string& name, float x, int layer = 0) {
    GameObject& go = test2d::MakeBall(name, {x, 0}, 0.25f, layer);
    go.GetComponent<Rigidbody2D>()->SetGravityScale(0);
    return go;
  }
  static void EnableCollider(GameObject& go, bool on) { go.GetComponent<Collider2D>()->SetEnabled(on); }
  static void IgnoreLayers(int a, int b, bool ignore) { Physics2D::IgnoreLayerCollision(a, b, ignore); }
  static size_t FoundAt(float x, int mask) { return Physics2D::OverlapPointAll({x, 0}, {mask}).size(); }
};

template <class D>
class SharedPhysicsRulesTest : public ::testing::Test {
 protected:
  // Members are constructed before this body runs, so the test world already exists when Setup
  // applies its stepping settings.
  SharedPhysicsRulesTest() { D::Setup(); }
  testing::TestWorld tw;
  std::vector<std::string> log;
};

using Dimensions = ::testing::Types<In3D, In2D>;
// Gives the two instantiations readable suffixes in test names, where gtest would otherwise number
// them.
class DimensionNames {
 public:
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, In3D> ? "In3D" : "In2D";
  }
};
TYPED_TEST_SUITE(SharedPhysicsRulesTest, Dimensions, DimensionNames);

TYPED_TEST(SharedPhysicsRulesTest, ADisabledColliderSendsItsPartnerTheExitAtOnceAndItselfNothing) {
  using D = TypeParam;
  GameObject& zone = D::Zone("zone", 0);
  GameObject& ball = D::Ball("ball", 0);
  zone.AddComponent<typename D::Log>(&this->log);
  ball.AddComponent<typename D::Log>(&this->log);
  this->tw.Step(3);
  ASSERT_FALSE(this->log.empty());
  this->log.clear();
  // No step runs between this and the next check: the exit has to be delivered from inside the
  // call that disables the collider. The ball's own log stays silent.
  D::EnableCollider(ball, false);
  EXPECT_EQ(this->log, std::vector<std::string>{"zone:TriggerExit:ball"});
  this->tw.Step(3);
  // Still one entry: the next steps must not report the same exit again.
  EXPECT_EQ(this->log.size(), 1u);
  D::EnableCollider(ball, true);
  this->tw.Step(1);
  // The log was not cleared, so the exit from before leads the list. Enabling the ball again
  // starts a new contact, and this time both sides hear the enter.
  EXPECT_EQ(this->log, (std::vector<std::string>{"zone:TriggerExit:ball", "zone:TriggerEnter:ball",
                                                 "ball:TriggerEnter:zone"}));
}

TYPED_TEST(SharedPhysicsRulesTest, AColliderLeavingInsideACallbackKeepsEveryPartnersViewBalanced) {
  using D = TypeParam;
  // Each case is a scene and what its callbacks do; the log must pair every enter a side heard with one exit.
  struct Case {
    const char* name;
    std::function<void(std::vector<std::string>&)> build;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"the older side deactivates itself before the partner heard the enter: the partner hears neither",
       [](std::vector<std::string>& log) {
         GameObject& zone = D::Zone("zone", 0);
         D::Ball("ball", 0).template AddComponent<typename D::Log>(&log);
         auto& zoneLog = zone.AddComponent<typename D::Log>(&log);
         // The zone hears the enter first and switches itself off before the ball's turn. The ball
         // never heard an enter, so an exit sent to it would be unbalanced.
         zoneLog.onTrigger = [&zone](auto&) { zone.SetActive(false); };
       },
       {"zone:TriggerEnter:ball"}},
      {"the partner destroyed at once from the enter: the survivor hears the exit after its callback",
       [](std::vector<std::string>& log) {
         GameObject& zone = D::Zone("zone", 0);
         D::Ball("ball", 0).template AddComponent<typename D::Log>(&log);
         auto& zoneLog = zone.AddComponent<typename D::Log>(&log);
         zoneLog.onTrigger = [&zoneLog](auto& other) {
           // The handler runs for exits too, so it is cleared before the destruction below causes
           // one; otherwise it would run again for the same ball.
           zoneLog.onTrigger = nullptr;
           DestroyImmediate(&other.gameObject());
         };
       },
       {"zone:TriggerEnter:ball", "zone:TriggerExit:ball"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh world, hiding the fixture's, so objects of one case cannot touch
    // those of the next. Setup is repeated for it.
    testing::TestWorld tw;
    D::Setup();
    std::vector<std::string> log;
    c.build(log);
    tw.Step(4);
    EXPECT_EQ(log, c.expected);
  }
}

TYPED_TEST(SharedPhysicsRulesTest, AnExitStillReachesThePartnerWhenTheOtherSideLeavesBeforeItsTurn) {
  using D = TypeParam;
  GameObject& first = D::Zone("first", 0);
  GameObject& second = D::Zone("second", 0.5f);
  // The zones span -1 to 1 and -0.5 to 1.5, and the ball spans 0 to 0.5, so it touches both at
  // once.
  GameObject& ball = D::Ball("ball", 0.25f);
  auto& firstLog = first.AddComponent<typename D::Log>(&this->log);
  second.AddComponent<typename D::Log>(&this->log);
  ball.AddComponent<typename D::Log>(&this->log);
  this->tw.Step(3);
  this->log.clear();
  // The ball leaves both zones in one step; the first zone's exit switches the second off
  // before the second pair's exit is delivered.
  firstLog.onTrigger = [&](auto&) { D::EnableCollider(second, false); };
  ball.transform().SetPosition(Vector3(20, 0, 0));
  this->tw.Step(2);
  // The second zone logs nothing, as its collider was off before its turn. The ball still hears
  // both exits, one for each enter it heard.
  EXPECT_EQ(this->log, (std::vector<std::string>{"first:TriggerExit:ball", "ball:TriggerExit:first",
                                                 "ball:TriggerExit:second"}));
}

TYPED_TEST(SharedPhysicsRulesTest, LayersOutOfRangeCountAsLayerZeroAndCannotBeConfigured) {
  using D = TypeParam;
  GameObject& zone = D::Zone("zone", 0, 40);
  D::Zone("other", 10, -3);
  GameObject& ball = D::Ball("ball", 0);
  ball.AddComponent<typename D::Log>(&this->log);
  // No step has run yet, so the queries must see newly made colliders by themselves.
  EXPECT_EQ(D::FoundAt(0, 1), 2u);  // the zone on 40 and the ball
  EXPECT_EQ(D::FoundAt(10, 1), 1u);
  // Nothing is found outside layer 0, so the zone on 40 is not also counted under some other
  // layer.
  EXPECT_EQ(D::FoundAt(0, ~1), 0u);
  {
    ScopedLogCapture capture;
    D::IgnoreLayers(40, 0, true);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
  }
  // The matrix cell of layer 0 decides for the zone on layer 40.
  D::IgnoreLayers(0, 0, true);
  this->tw.Step(3);
  EXPECT_TRUE(this->log.empty());
  // Nothing moves here; restoring the cell is enough for the overlapping pair to be reported as a
  // new contact.
  D::IgnoreLayers(0, 0, false);
  this->tw.Step(2);
  ASSERT_FALSE(this->log.empty());
  EXPECT_EQ(this->log.front(), "ball:TriggerEnter:zone");
  (void)zone;
}

}  // namespace
}  // namespace engine
