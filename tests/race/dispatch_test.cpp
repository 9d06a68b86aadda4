// The runner's collision dispatch: which rule acts for which course object, in order.
#include <gtest/gtest.h>

#include "micro_course.h"
#include "race/coin_manager.h"
#include "race/collision_manager.h"
#include "race/course_objects.h"

namespace race::testing {
namespace {

// Puts a started runner on a long flat floor and calls its dispatcher by hand. The returned
// DispatchStep and the runner's fields then show which rule acted, without waiting for physics to
// report a touch.
class DispatchTest : public ::testing::Test {
 protected:
  DispatchTest() {
    m.Floor(-10, 100);
    m.Start();
    m.tw.Step(30);
    dispatch = m.runner->GetComponent<CollisionManager>();
  }
  // The object starts without course components; each test adds the ones whose rule it wants to
  // reach.
  engine::GameObject& Object(const std::string& name) { return m.tw.Create(name); }

  MicroCourse m;
  CollisionManager* dispatch = nullptr;
};

// Objects with two components show the order of the rules: the first rule is made not to apply,
// and the expected step is that of the second.
TEST_F(DispatchTest, FirstMatchingRuleActs) {
  const struct {
    const char* name;
    std::function<void(engine::GameObject&)> build;
    // May be null. It runs after the common resets and before the object is built, so it can
    // override the state they set.
    std::function<void(Controller&)> prepare;
    DispatchStep step;
  } cases[] = {
      {"finish forwards", [](auto& go) { go.template AddComponent<LevelFinish>(); }, nullptr, DispatchStep::Finish},
      {"finish backwards then speed",
       [](auto& go) {
         // The runner moves along (1, 0, 0), so this opposite finish direction does not match and
         // the dispatch goes on to the speed area.
         go.template AddComponent<LevelFinish>().finishDirection = Vector3(-1, 0, 0);
         go.template AddComponent<SpeedArea>();
       },
       nullptr, DispatchStep::SpeedArea},
      {"direction that differs", [](auto& go) { go.template AddComponent<DirectionCheck>().MoveDirection = {-1, 0, 0}; },
       nullptr, DispatchStep::Direction},
      {"same direction goes on to the force area",
       [](auto& go) {
         // MoveDirection keeps its default here, which the case expects to agree with the runner's
         // (1, 0, 0).
         go.template AddComponent<DirectionCheck>();
         go.template AddComponent<ForceArea>();
       },
       nullptr, DispatchStep::ForceArea},
      {"direction ignored on a zipline then teleport",
       [](auto& go) {
         // The same opposite direction gives DispatchStep::Direction in the case above; only the
         // zipline state makes the dispatch pass it by.
         go.template AddComponent<DirectionCheck>().MoveDirection = {-1, 0, 0};
         go.template AddComponent<Teleport>();
       },
       [](Controller& c) { c.UpdateState(PlayerState::OnZipline); }, DispatchStep::Teleport},
      {"trampoline right after a jump falls through",
       [](auto& go) {
         // The last jump is set to the current time, so the trampoline does not act and the break
         // force behind it does. The next case sets it to -10, long enough ago for the trampoline
         // to act.
         go.template AddComponent<Trampoline>();
         go.template AddComponent<BreakForce>();
       },
       [](Controller& c) { c.lastJumpTime = engine::Time::time(); }, DispatchStep::BreakForce},
      {"trampoline", [](auto& go) { go.template AddComponent<Trampoline>().jumpPower = 10; },
       [](Controller& c) { c.lastJumpTime = -10; }, DispatchStep::Trampoline},
      {"nothing known", [](auto&) {}, nullptr, DispatchStep::None},
  };
  for (const auto& c : cases) {
    // One runner serves all the cases, so direction, state and area force are put back first.
    // Otherwise the zipline state or the force area of an earlier case would change the result of
    // a later one.
    m.runner->moveDirection = Vector3(1, 0, 0);
    m.runner->UpdateState(PlayerState::OnGround);
    m.runner->ResetAreaForce();
    if (c.prepare) c.prepare(*m.runner);
    engine::GameObject& go = Object(c.name);
    c.build(go);
    EXPECT_EQ(dispatch->DispatchTriggerEnter(go), c.step) << c.name;
  }
}

TEST_F(DispatchTest, FinishCountsALapAndTeleports) {
  engine::GameObject& line = Object("Finish");
  engine::GameObject& back = Object("Back");
  // A place well away from the runner's start line on the same floor, so the x check below can
  // only pass after the teleport.
  back.transform().SetPosition({-5, 2, 0});
  LevelFinish& finish = line.AddComponent<LevelFinish>();
  finish.isTeleportFinish = true;
  finish.teleportPosition = &back.transform();
  int laps = 0;
  Controller::LapFinishedEvent.AddListener([&](Controller*) { ++laps; });
  dispatch->DispatchTriggerEnter(line);
  EXPECT_EQ(laps, 1);
  EXPECT_EQ(m.runner->currentLapCount, 1);
  EXPECT_NEAR(m.runner->transform().position().x, -5, 1e-4f);
  // A run direction of zero length never counts.
  m.runner->moveDirection = Vector3(0);
  // The same finish object is used again, so only the zero direction can be what keeps the count
  // at 1.
  dispatch->DispatchTriggerEnter(line);
  EXPECT_EQ(laps, 1);
}

TEST_F(DispatchTest, CoinsAreThePlayersOnly) {
  engine::GameObject& managerObject = Object("Coins");
  managerObject.AddComponent<CoinManager>();
  engine::GameObject& coinObject = Object("Coin");
  Coin& coin = coinObject.AddComponent<Coin>();
  // The coin is made by hand, so it is also entered by hand in the active list, from which a
  // pickup moves it to the pool.
  CoinManager::instance()->activeCoins.emplace_back(&coin);
  // The computer runner goes first: it must leave the coin active and uncounted, so the same coin
  // can then serve the player.
  m.runner->isAIPlayer = true;
  EXPECT_EQ(dispatch->DispatchTriggerEnter(coinObject), DispatchStep::None);
  EXPECT_EQ(m.runner->currentCoinCout, 0);
  EXPECT_TRUE(coinObject.activeSelf());
  m.runner->isAIPlayer = false;
  EXPECT_EQ(dispatch->DispatchTriggerEnter(coinObject), DispatchStep::Coin);
  EXPECT_EQ(m.runner->currentCoinCout, 1);
  EXPECT_FALSE(coinObject.activeSelf());
  // Touched again in the same step: counted and pooled once.
  dispatch->DispatchTriggerEnter(coinObject);
  EXPECT_EQ(m.runner->currentCoinCout, 1);
  EXPECT_EQ(CoinManager::instance()->coinPool.size(), 1u);
  EXPECT_EQ(CoinManager::instance()->collectedCoinCountInOneLevel, 1);
}

TEST_F(DispatchTest, ForceAreaAppliesOnceWhileInside) {
  engine::GameObject& go = Object("Area");
  ForceArea& area = go.AddComponent<ForceArea>();
  area.speedMultiplier = 2;
  area.jumpMultiplier = 1.5f;
  dispatch->DispatchTriggerEnter(go);
  // Enter and five stays make six calls. If each one multiplied the speed, the result would be 64
  // (2 to the sixth) instead of 2.
  for (int i = 0; i < 5; ++i) dispatch->DispatchTriggerStay(go);
  EXPECT_FLOAT_EQ(m.runner->GetSpeedMultiplier(), 2);
  EXPECT_FLOAT_EQ(m.runner->GetJumpPower(), m.runner->jumpPower * 1.5f);
}

TEST_F(DispatchTest, FlipPlatformInAndOutLeavesTheSpeed) {
  engine::GameObject& go = Object("Flip");
  go.AddComponent<FlipPlatform>().speedMultiplier = 2;
  // Contact begin multiplies the speed and contact end divides it again: 1 * 2 = 2, then 2 / 2 =
  // 1.
  dispatch->DispatchContactBegin(go);
  EXPECT_FLOAT_EQ(m.runner->GetSpeedMultiplier(), 2);
  dispatch->DispatchContactEnd(go);
  EXPECT_FLOAT_EQ(m.runner->GetSpeedMultiplier(), 1);
  // A factor of 0 cannot be undone by division: leaving it changes nothing.
  go.GetComponent<FlipPlatform>()->speedMultiplier = 0;
  dispatch->DispatchContactEnd(go);
  EXPECT_FLOAT_EQ(m.runner->GetSpeedMultiplier(), 1);
}

TEST_F(DispatchTest, RampContactSetsTheRunDirection) {
  engine::GameObject& go = Object("Ramp");
  go.transform().SetLocalEulerAngles({0, 0, 30});
  go.AddComponent<Ramp>();
  dispatch->DispatchContactBegin(go);
  // The tangent of 30 degrees, not the sine (0.5): the direction rises 0.57735 for each unit along
  // x and is not scaled to length 1.
  EXPECT_NEAR(m.runner->moveDirection.y, 0.57735f, 1e-4f);
}

TEST_F(DispatchTest, NothingWhileNotRacing) {
  // The same kind of object gives DispatchStep::Finish in the table above, so this flag alone
  // accounts for None and the unchanged lap count.
  m.runner->isGamePlaying = false;
  engine::GameObject& go = Object("Finish");
  go.AddComponent<LevelFinish>();
  EXPECT_EQ(dispatch->DispatchTriggerEnter(go), DispatchStep::None);
  EXPECT_EQ(m.runner->currentLapCount, 0);
}

}  // namespace
}  // namespace race::testing
