/*
 * Drops balls and a crate onto static boxes and checks which contact events are sent, to which
 * side, in what order and when. EventLog components append their lines to a shared vector while
 * the test world runs frames, and the tests then read that vector. Tests that change a pair from
 * inside a callback hang a function on EventLog, which writes its line before calling it. Exact
 * sequences depend on creation order, because the side whose collider was made first is told
 * first. The layer tests also use the ball's height to tell whether a pair collided.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics2d/physics2d_scene.h"

namespace engine {
namespace {

using test2d::Collapsed;
using test2d::EventLog;
using test2d::MakeBall;
using test2d::MakeBox;
using test2d::Only;

class Contacts2DTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the step length is set with the test world already
  // in place.
  Contacts2DTest() { test2d::UseOneStepPerFrame(); }
  testing::TestWorld tw;
  std::vector<std::string> log;
};

TEST_F(Contacts2DTest, CollisionEntersStaysAndExitsOnBothObjectsInPairOrder) {
  GameObject& ground = MakeBox("ground", {0, 0}, {10, 1});
  GameObject& ball = MakeBall("ball", {0, 2}, 0.5f);
  auto& groundLog = ground.AddComponent<EventLog>(&log);
  auto& ballLog = ball.AddComponent<EventLog>(&log);
  // Stops at the first frame that logs anything, so the log holds that step alone. The ball's
  // underside starts at 1.5 and the ground's top is at 0.5, a fall of one unit.
  ASSERT_TRUE(tw.StepUntil([&] { return !log.empty(); }, 200));
  // The ground's collider came first, so its side of the pair is told first.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "ground:CollisionEnter:ball");
  EXPECT_EQ(log[1], "ball:CollisionEnter:ground");
  // Normals point from the other collider towards the receiver.
  EXPECT_NEAR(ballLog.lastNormal.y, 1.0f, 1e-4f);
  EXPECT_NEAR(groundLog.lastNormal.y, -1.0f, 1e-4f);
  tw.Step(10);
  auto& body = *ball.GetComponent<Rigidbody2D>();
  // Without gravity the upward speed is kept: 20 steps of 1/64 second at 8 units a second lift the
  // ball about 2.5 units, enough to end the contact.
  body.SetGravityScale(0);
  body.SetVelocity({0, 8});
  tw.Step(20);
  const std::vector<std::string> ballSeen = {"ball:CollisionEnter:ground", "ball:CollisionStay:ground",
                                             "ball:CollisionExit:ground"};
  const std::vector<std::string> groundSeen = {"ground:CollisionEnter:ball", "ground:CollisionStay:ball",
                                               "ground:CollisionExit:ball"};
  // Folding the run of stays makes their number irrelevant here, while a second enter or a stray
  // exit would still show up as an extra entry.
  EXPECT_EQ(Collapsed(Only(log, "ball")), ballSeen);
  EXPECT_EQ(Collapsed(Only(log, "ground")), groundSeen);
  // Stays come once per step while touching, on both sides alike.
  const auto ballStays = std::count(log.begin(), log.end(), "ball:CollisionStay:ground");
  // The ten steps at rest give the lower bound. The launch may add another stay, so the exact
  // number is left open.
  EXPECT_GE(ballStays, 10);
  EXPECT_EQ(ballStays, std::count(log.begin(), log.end(), "ground:CollisionStay:ball"));
}

TEST_F(Contacts2DTest, TriggerLetsTheBallThroughAndReportsOnlyTriggerEvents) {
  GameObject& zone = MakeBox("zone", {0, 0}, {2, 2});
  zone.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  GameObject& ball = MakeBall("ball", {0, 3}, 0.25f);
  zone.AddComponent<EventLog>(&log);
  ball.AddComponent<EventLog>(&log);
  tw.StepSeconds(2.0);
  // The zone's underside is at -1, so a centre below -3 means the ball went right through.
  EXPECT_LT(ball.transform().position().y, -3.0f);
  const std::vector<std::string> seen = {"ball:TriggerEnter:zone", "ball:TriggerStay:zone", "ball:TriggerExit:zone"};
  EXPECT_EQ(Collapsed(Only(log, "ball")), seen);
  EXPECT_EQ(Collapsed(Only(log, "zone")).size(), 3u);
  for (const auto& s : log) EXPECT_EQ(s.find("Collision"), std::string::npos) << s;
}

TEST_F(Contacts2DTest, CallbacksReachDisabledComponentsAndTheBodysObject) {
  // The collider sits on a child; the body's object hears of its contacts too.
  GameObject& ground = MakeBox("ground", {0, 0}, {10, 1});
  GameObject& crate = GameObject::Create("crate");
  crate.transform().SetPosition({0, 2, 0});
  crate.AddComponent<Rigidbody2D>();
  GameObject& skin = GameObject::Create("skin", crate.transform());
  skin.AddComponent<BoxCollider2D>();
  auto& quiet = skin.AddComponent<EventLog>(&log);
  // Disabling the component does not silence it: contact messages are still delivered.
  quiet.SetEnabled(false);
  crate.AddComponent<EventLog>(&log);
  (void)ground;
  // The ground carries no log, so two entries mean that skin and crate have both been told, the
  // collider's own object first.
  ASSERT_TRUE(tw.StepUntil([&] { return log.size() >= 2; }, 200));
  EXPECT_EQ(log[0], "skin:CollisionEnter:ground");
  EXPECT_EQ(log[1], "crate:CollisionEnter:ground");
}

TEST_F(Contacts2DTest, ObjectDestroyedImmediatelyInACallbackHearsNothingMoreAndItsPartnerGetsItsExit) {
  GameObject& ground = MakeBox("ground", {0, 0}, {10, 1});
  GameObject& ball = MakeBall("ball", {0, 2}, 0.5f);
  auto& groundLog = ground.AddComponent<EventLog>(&log);
  ball.AddComponent<EventLog>(&log);
  Ref<GameObject> ballRef(&ball);
  // The collision names the other side, here the ball. The ground's line is already written when
  // this runs, and the ball's turn would come second, so it is gone before it can log its enter.
  groundLog.onCollision = [&](const Collision2D& c) { DestroyImmediate(c.gameObject()); };
  ASSERT_TRUE(tw.StepUntil([&] { return !log.empty(); }, 200));
  tw.Step(10);
  EXPECT_TRUE(ballRef == nullptr);
  // The ball never heard its enter, nor anything after; the ground hears the pair end once its callback returns.
  EXPECT_EQ(log, (std::vector<std::string>{"ground:CollisionEnter:ball", "ground:CollisionExit:ball"}));
  EXPECT_EQ(PhysicsWorld2D::Current().bodyCount(), 0);
}

TEST_F(Contacts2DTest, ObjectDestroyedInACallbackIsGoneAtTheEndOfTheFrame) {
  GameObject& pickup = MakeBox("pickup", {0, 0}, {1, 1});
  pickup.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  GameObject& ball = MakeBall("ball", {0, 2}, 0.25f);
  auto& pickupLog = pickup.AddComponent<EventLog>(&log);
  ball.AddComponent<EventLog>(&log);
  Ref<GameObject> pickupRef(&pickup);
  // The pickup destroys itself here, not the ball that touched it.
  pickupLog.onTrigger = [&](Collider2D&) { Destroy(pickupLog.gameObject()); };
  ASSERT_TRUE(tw.StepUntil([&] { return !log.empty(); }, 200));
  // Destroy waits for the end of the frame, so both sides heard the enter of that step;
  // the ball hears the pair end when the pickup goes.
  EXPECT_EQ(log, (std::vector<std::string>{"pickup:TriggerEnter:ball", "ball:TriggerEnter:pickup",
                                           "ball:TriggerExit:pickup"}));
  tw.Step(10);
  EXPECT_TRUE(pickupRef == nullptr);
  // Ten further frames add nothing: the pair ended once and is not reported again.
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(Contacts2DTest, ObjectDeactivatedInACallbackDropsItsPairUntilItComesBack) {
  GameObject& pickup = MakeBox("pickup", {0, 0}, {3, 3});
  pickup.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  GameObject& ball = MakeBall("ball", {0, 0}, 0.25f);
  // The ball hangs still in the middle of the pickup, so only the pickup's own state can start or
  // end the pair.
  ball.GetComponent<Rigidbody2D>()->SetGravityScale(0);
  auto& pickupLog = pickup.AddComponent<EventLog>(&log);
  ball.AddComponent<EventLog>(&log);
  // Back to the pool, as pickups do. The ball had not heard the enter yet, so it hears no exit either.
  pickupLog.onTrigger = [&](Collider2D&) { pickupLog.gameObject().SetActive(false); };
  tw.Step(5);
  EXPECT_EQ(log, std::vector<std::string>{"pickup:TriggerEnter:ball"});
  log.clear();
  // The hook has to go before the pickup returns, or the next enter would switch it off again
  // before the ball is told.
  pickupLog.onTrigger = nullptr;
  pickup.SetActive(true);
  tw.Step(2);
  EXPECT_EQ(Collapsed(Only(log, "ball")), std::vector<std::string>({"ball:TriggerEnter:pickup", "ball:TriggerStay:pickup"}));
}

TEST_F(Contacts2DTest, ColliderDisabledWhileTouchingSendsThePartnerItsExitAtOnceAndReentersWhenEnabled) {
  GameObject& ground = MakeBox("ground", {0, 0}, {10, 1});
  // A centre at 1 with radius 0.5 puts the ball's underside exactly on the ground's top at 0.5,
  // and with gravity off it stays there.
  GameObject& ball = MakeBall("ball", {0, 1}, 0.5f);
  ball.GetComponent<Rigidbody2D>()->SetGravityScale(0);
  ground.AddComponent<EventLog>(&log);
  tw.Step(3);
  ASSERT_FALSE(log.empty());
  log.clear();
  ball.GetComponent<CircleCollider2D>()->SetEnabled(false);
  // No step runs between the switch and this check, so the exit has to be sent from within
  // SetEnabled.
  EXPECT_EQ(log, std::vector<std::string>{"ground:CollisionExit:ball"});
  log.clear();
  tw.Step(3);
  EXPECT_TRUE(log.empty());
  ball.GetComponent<CircleCollider2D>()->SetEnabled(true);
  // The ball has not moved, so one step is enough to find the pair again, and it counts as a new
  // enter rather than a stay.
  tw.Step(1);
  EXPECT_EQ(log, std::vector<std::string>{"ground:CollisionEnter:ball"});
}

// One row of the layer table: the ignored pairs are turned off before the scene is built, and
// lands tells whether the ground should still stop the ball.
struct LayerCase {
  int ballLayer, groundLayer;
  std::vector<std::pair<int, int>> ignored;
  bool lands;
};

class LayerMatrix2DTest : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerMatrix2DTest, IgnoredLayerPairsPassThroughWithoutEvents) {
  testing::TestWorld tw;
  test2d::UseOneStepPerFrame();
  std::vector<std::string> log;
  for (auto [a, b] : GetParam().ignored) Physics2D::IgnoreLayerCollision(a, b, true);
  MakeBox("ground", {0, 0}, {10, 1}, GetParam().groundLayer);
  GameObject& ball = MakeBall("ball", {0, 2}, 0.5f, GetParam().ballLayer);
  ball.AddComponent<EventLog>(&log);
  tw.StepSeconds(1.5);
  // A landed ball rests with its centre near 1, the ground's top at 0.5 plus its radius. One that
  // was let through is far below 0 by now.
  const bool landed = ball.transform().position().y > 0;
  EXPECT_EQ(landed, GetParam().lands);
  EXPECT_EQ(!log.empty(), GetParam().lands);
}

// The row with three ignored pairs still lands: 8 and 9 both appear in it, but never against each
// other. Layer 31 is the highest the matrix accepts.
INSTANTIATE_TEST_SUITE_P(Table, LayerMatrix2DTest,
                         ::testing::Values(LayerCase{0, 0, {}, true},
                                           // The hub's entry that turns off layer 0 against layer 0.
                                           LayerCase{0, 0, {{0, 0}}, false},
                                           LayerCase{8, 9, {{8, 9}}, false},
                                           LayerCase{8, 9, {{9, 8}}, false},  // one cell, both ways
                                           LayerCase{8, 9, {{8, 8}, {9, 9}, {0, 9}}, true},
                                           LayerCase{31, 0, {{31, 0}}, false}));

TEST_F(Contacts2DTest, IgnoringLayersWhileTouchingDropsTheBodyAndTurningThemBackOnCatchesIt) {
  MakeBox("ground", {0, 0}, {10, 1});
  MakeBox("floor", {0, -6}, {10, 1});
  GameObject& ball = MakeBall("ball", {0, 1}, 0.5f);
  ball.AddComponent<EventLog>(&log);
  tw.StepSeconds(0.5);
  ASSERT_GT(ball.transform().position().y, 0.5f);
  Physics2D::IgnoreLayerCollision(0, 0, true);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(0, 0));
  tw.Step(2);
  // Turning the layers off ends a contact that is already touching, and the ball is told with an
  // ordinary exit.
  EXPECT_EQ(Only(log, "ball").back(), "ball:CollisionExit:ground");
  tw.StepSeconds(0.75);
  // These two checks frame the moment for turning the layers back on. Below -1 the ball's top has
  // cleared the ground's underside at -0.5, and above -4 its underside is still at least a unit
  // over the floor's top at -5.5.
  ASSERT_LT(ball.transform().position().y, -1.0f);
  ASSERT_GT(ball.transform().position().y, -4.0f);
  // The return path puts the default back before the ball reaches the floor.
  Physics2D::IgnoreLayerCollision(0, 0, false);
  tw.StepSeconds(2.0);
  EXPECT_NEAR(ball.transform().position().y, -5.0f, 0.05f);
  EXPECT_EQ(Only(log, "ball").back(), "ball:CollisionStay:floor");
}

TEST_F(Contacts2DTest, LayerChangeOfAnObjectTakesEffectAtTheNextStep) {
  Physics2D::IgnoreLayerCollision(0, 5, true);
  MakeBox("ground", {0, 0}, {10, 1});
  GameObject& ball = MakeBall("ball", {0, 1}, 0.5f);
  tw.StepSeconds(0.25);
  ASSERT_GT(ball.transform().position().y, 0.5f);
  // The ball is already resting on layer 0, so the new layer has to end an existing contact, not
  // just keep new ones from forming.
  ball.SetLayer(5);
  tw.StepSeconds(0.5);
  EXPECT_LT(ball.transform().position().y, 0.0f);
}

TEST_F(Contacts2DTest, LayersOutsideTheMatrixAreRefusedWithAnError) {
  ScopedLogCapture capture;
  Physics2D::IgnoreLayerCollision(32, 0, true);
  Physics2D::IgnoreLayerCollision(-1, 3, true);
  EXPECT_EQ(capture.Count(LogLevel::Error), 2);
  // All bits are still set, so neither refused call reached layer 0's row, for instance by
  // wrapping 32 round to 0.
  EXPECT_EQ(Physics2D::GetLayerCollisionMask(0), ~0);
}

TEST_F(Contacts2DTest, SimulateFromACallbackIsRefused) {
  GameObject& ground = MakeBox("ground", {0, 0}, {10, 1});
  MakeBall("ball", {0, 1}, 0.5f);
  auto& groundLog = ground.AddComponent<EventLog>(&log);
  // Starts as true, so false can only come from the refused call; a callback that never ran would
  // fail the test.
  bool result = true;
  groundLog.onCollision = [&](const Collision2D&) { result = Physics2D::Simulate(0.01f); };
  ScopedLogCapture capture;
  tw.Step(2);
  EXPECT_FALSE(result);
  EXPECT_TRUE(capture.ContainsWarning("contact callback"));
}

}  // namespace
}  // namespace engine
