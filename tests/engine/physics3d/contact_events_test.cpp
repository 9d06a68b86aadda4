/*
 * Checks which trigger and collision events are sent, in what order and to which object, by
 * letting a few simple shapes meet and reading back text entries. The EventLog components in a
 * test write to one shared vector, so an entry such as zone:TriggerEnter:ball shows the receiver,
 * the event and the other object, and its index shows the order between receivers. Tests build a
 * scene, step the world and compare the log, clearing it first where a later phase must start
 * empty. The distances and counts rely on one physics step per frame and 64 steps to a second.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics3d/physics3d_scene.h"

namespace engine::test3d {
namespace {

class ContactEventsTest : public ::testing::Test {
 protected:
  ContactEventsTest() { UseOneStepPerFrame(); }
  engine::testing::TestWorld tw;
  std::vector<std::string> log;

  // A trigger cube at the origin and a ball that will cross it along +x at 2 units/s.
  EventLog& Zone() { return MakeTrigger("zone", Vector3(0), Vector3(1)).AddComponent<EventLog>(&log); }
  // The zone reaches 0.5 from the origin and the ball 0.25 from its centre, so they touch while
  // the ball's x is between -0.75 and 0.75. From x = -2 that leaves 1.25 units, or 40 steps,
  // before the first contact. Gravity is off to keep the path straight.
  Rigidbody& CrossingBall() {
    Rigidbody& rb = MakeBall("ball", Vector3(-2, 0, 0), 0.25f);
    rb.SetUseGravity(false);
    rb.SetVelocity(Vector3(2, 0, 0));
    rb.gameObject().AddComponent<EventLog>(&log);
    return rb;
  }
};

TEST_F(ContactEventsTest, TriggerEnterStayExitArriveInOrderOverSteps) {
  Zone();
  CrossingBall();
  tw.Step(30);
  // After 30 steps the ball has moved about 0.94 units to x = -1.06, still short of contact at
  // -0.75.
  EXPECT_TRUE(log.empty());
  tw.Step(90);
  ASSERT_GE(log.size(), 6u);
  EXPECT_EQ(log[0], "zone:TriggerEnter:ball");  // the older collider's side first
  EXPECT_EQ(log[1], "ball:TriggerEnter:zone");
  EXPECT_EQ(log[log.size() - 2], "zone:TriggerExit:ball");
  EXPECT_EQ(log[log.size() - 1], "ball:TriggerExit:zone");
  // Leaves out the Enter pair in front and the Exit pair at the end. The two receivers alternate,
  // so even indexes belong to the zone.
  for (size_t i = 2; i + 2 < log.size(); ++i)
    EXPECT_EQ(log[i], i % 2 == 0 ? "zone:TriggerStay:ball" : "ball:TriggerStay:zone") << i;
  // Touching over 1.5 units at 2 units/s: 48 steps, one Stay per step after the Enter.
  const size_t stays = (log.size() - 4) / 2;
  EXPECT_NEAR(static_cast<double>(stays), 48.0, 1.0);
}

TEST_F(ContactEventsTest, EventsAreDeliveredInsideThePhysicsStep) {
  EventLog& zone = Zone();
  CrossingBall();
  int calls = 0;
  zone.onTrigger = [&](Collider&) {
    ++calls;
    EXPECT_TRUE(Time::inFixedTimeStep());
  };
  tw.Step(60);
  // Without this count the test would pass even if the callback, and the expectation inside it,
  // never ran.
  EXPECT_GT(calls, 0);
}

TEST_F(ContactEventsTest, BodyDestroyedInACallbackEndsItsPairsCleanly) {
  EventLog& zone = Zone();
  Rigidbody& ball = CrossingBall();
  // The Ref compares equal to null once the object is destroyed, so it can be checked after the
  // steps, when the plain reference must no longer be used.
  Ref<GameObject> ballObject(&ball.gameObject());
  zone.onTrigger = [&](Collider& other) { Destroy(&other.gameObject()); };
  tw.Step(60);
  EXPECT_TRUE(ballObject == nullptr);
  // The ball still heard the Enter of its step (destruction waits for the frame's end);
  // the zone heard the Exit when the ball left; nothing came after.
  const std::vector<std::string> expected = {"zone:TriggerEnter:ball", "ball:TriggerEnter:zone",
                                             "zone:TriggerExit:ball"};
  EXPECT_EQ(log, expected);
}

TEST_F(ContactEventsTest, BodyDestroyedImmediatelyInACallbackHearsNothingMore) {
  EventLog& zone = Zone();
  CrossingBall();
  // The zone is called before the ball, so the ball is gone before its own Enter can be delivered.
  // The zone still gets an Exit to match its Enter.
  zone.onTrigger = [&](Collider& other) { DestroyImmediate(&other.gameObject()); };
  tw.Step(60);
  const std::vector<std::string> expected = {"zone:TriggerEnter:ball", "zone:TriggerExit:ball"};
  EXPECT_EQ(log, expected);
}

TEST_F(ContactEventsTest, DeactivatedObjectLeavesAndReentersOnReactivation) {
  Zone();
  Rigidbody& ball = CrossingBall();
  ASSERT_TRUE(tw.StepUntil([&] { return !log.empty(); }, 100));
  // Stopped inside the zone, so the ball still overlaps it when switched back on and a new Enter
  // is due.
  ball.SetVelocity(Vector3(0));
  tw.Step(2);
  log.clear();
  ball.gameObject().SetActive(false);
  // The zone hears the Exit at once; the deactivated ball hears nothing.
  const std::vector<std::string> exited = {"zone:TriggerExit:ball"};
  EXPECT_EQ(log, exited);
  // The further steps must not deliver the same Exit a second time.
  tw.Step(3);
  EXPECT_EQ(log, exited);
  log.clear();
  ball.gameObject().SetActive(true);
  tw.Step();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "zone:TriggerEnter:ball");
  EXPECT_EQ(log[1], "ball:TriggerEnter:zone");
}

TEST_F(ContactEventsTest, CollisionCarriesContactsSeenFromEachSide) {
  EventLog& floor = MakeBox("floor", Vector3(0, -0.5f, 0), Vector3(10, 1, 10)).AddComponent<EventLog>(&log);
  Rigidbody& ball = MakeBall("ball", Vector3(0, 2, 0), 0.5f);
  EventLog& ballLog = ball.gameObject().AddComponent<EventLog>(&log);
  Collision ballEnter, floorEnter;
  ballLog.onCollision = [&](const Collision& c) {
    // A Collision without contacts counts as not yet filled, so the first one with contacts is
    // kept and later calls cannot replace it.
    if (ballEnter.contactCount() == 0) ballEnter = c;
  };
  floor.onCollision = [&](const Collision& c) {
    if (floorEnter.contactCount() == 0) floorEnter = c;
  };
  ASSERT_TRUE(tw.StepUntil([&] { return !log.empty(); }, 200));
  EXPECT_EQ(log[0], "floor:CollisionEnter:ball");
  EXPECT_EQ(log[1], "ball:CollisionEnter:floor");
  ASSERT_GT(ballEnter.contactCount(), 0);
  const ContactPoint c = ballEnter.GetContact(0);
  EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f);  // from the floor towards the ball
  EXPECT_NEAR(c.point.y, 0.0f, 0.05f);
  EXPECT_EQ(c.thisCollider, ball.GetComponent<SphereCollider>());
  // The floor has a collider but no Rigidbody, so the ball's side reports a null body and reaches
  // the floor through gameObject() instead.
  EXPECT_EQ(ballEnter.rigidbody(), nullptr);
  EXPECT_EQ(ballEnter.gameObject()->name(), "floor");
  EXPECT_GT(ballEnter.relativeVelocity().y, 4.0f);  // the floor came at the ball at its falling speed
  EXPECT_GT(ballEnter.impulse().y, 0.0f);
  ASSERT_GT(floorEnter.contactCount(), 0);
  EXPECT_NEAR(floorEnter.GetContact(0).normal.y, -1.0f, 1e-3f);
  EXPECT_EQ(floorEnter.rigidbody(), &ball);
  tw.Step(5);
  // Five steps with one Stay for each of the two sides make 10 entries.
  EXPECT_EQ(Only(log, "CollisionStay").size(), 10u);
  // Lifted off: each side hears the Exit, without contacts.
  log.clear();
  ball.SetPosition(Vector3(0, 3, 0));
  tw.Step();
  const std::vector<std::string> exited = {"floor:CollisionExit:ball", "ball:CollisionExit:floor"};
  EXPECT_EQ(log, exited);
  EXPECT_EQ(ballLog.last.contactCount(), 0);
}

TEST_F(ContactEventsTest, ChildColliderEventsAlsoReachTheBodysObject) {
  Zone();
  GameObject& root = GameObject::Create("root");
  root.transform().SetPosition(Vector3(-2, 0, 0));
  root.AddComponent<EventLog>(&log);
  GameObject& hand = GameObject::Create("hand", root.transform());
  hand.AddComponent<SphereCollider>().SetRadius(0.25f);
  hand.AddComponent<EventLog>(&log);
  // The body is on the root and the collider on its child, so one contact gives three entries: the
  // zone's, which names the collider's object, then the hand's, then the root's.
  Rigidbody& rb = root.AddComponent<Rigidbody>();
  rb.SetUseGravity(false);
  rb.SetVelocity(Vector3(2, 0, 0));
  ASSERT_TRUE(tw.StepUntil([&] { return log.size() >= 3; }, 100));
  EXPECT_EQ(log[0], "zone:TriggerEnter:hand");
  EXPECT_EQ(log[1], "hand:TriggerEnter:zone");
  EXPECT_EQ(log[2], "root:TriggerEnter:zone");
}

TEST_F(ContactEventsTest, IgnoredLayersNeitherCollideNorTrigger) {
  Physics::IgnoreLayerCollision(8, 9);
  // Asked with the layers swapped, because the setting belongs to the pair and not to an order.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
  MakeBox("floor", Vector3(0, -0.5f, 0), Vector3(10, 1, 10), 9).AddComponent<EventLog>(&log);
  MakeTrigger("zone", Vector3(0, 2, 0), Vector3(2), 9).AddComponent<EventLog>(&log);
  Rigidbody& ball = MakeBall("ball", Vector3(0, 4, 0), 0.25f, 8);
  // 80 steps are 1.25 s, a free fall of about 7.7 units: from y = 4 through the zone and the floor
  // to about -3.7.
  tw.Step(80);
  EXPECT_TRUE(log.empty());
  EXPECT_LT(ball.transform().position().y, -1.0f);  // fell through the floor
  // Turning the pair back on takes effect at the next step.
  Physics::IgnoreLayerCollision(8, 9, false);
  ball.SetVelocity(Vector3(0));
  ball.SetPosition(Vector3(0, 1, 0));
  tw.Step(60);
  // At y = 1 the ball also overlaps the bottom of the zone, so the log can hold trigger entries
  // too and is filtered for collisions.
  EXPECT_FALSE(Only(log, "CollisionEnter").empty());
  EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.02f);
}

TEST_F(ContactEventsTest, ALayerChangedAtRunTimeTakesEffectAtTheNextStep) {
  Physics::IgnoreLayerCollision(8, 0);
  MakeBox("floor", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
  Rigidbody& ball = MakeBall("ball", Vector3(0, 0.25f, 0), 0.25f);
  GameObject& tail = GameObject::Create("tail", ball.transform());  // a part on a child object
  tail.transform().SetLocalPosition(Vector3(1, 0, 0));
  tail.AddComponent<SphereCollider>().SetRadius(0.25f);
  tw.Step(30);
  EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.02f);
  // Changes the ball's object only; the child keeps its layer and goes on holding up the shared
  // body. The ball's own side may sink, which is why the tail's height is checked next.
  ball.gameObject().SetLayer(8);  // the tail still rests on the floor
  tw.Step(30);
  EXPECT_NEAR(tail.transform().position().y, 0.25f, 0.05f);
  tail.SetLayer(8);
  tw.Step(30);
  EXPECT_LT(ball.transform().position().y, -1.0f);
}

}  // namespace
}  // namespace engine::test3d
