/*
 * Drives one move from x 0 to 10 in a world stepped by hand, then checks where the target stands
 * and how often the callbacks ran. Each test builds its own world and picks the loop type and
 * delays; the script starts by itself once stepping begins. A step of 1/64 second is exact in
 * binary, so delays such as 0.25 fall on whole steps without rounding drift.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/object/game_object.h"
#include "engine/testing/test_world.h"
#include "race/screens/animation_script.h"

namespace race::ToolScripts {
namespace {

struct Scripted {
  engine::testing::TestWorld world{1.0 / 64.0};
  engine::GameObject& target = world.Create("Target");
  AnimationScript* script = nullptr;
  int started = 0, finished = 0;

  explicit Scripted(LoopType loop, float delayOnStart = 0, float delayOnFinish = 0) {
    engine::GameObject& host = world.Create("Host");
    AnimationScript& s = host.AddComponent<AnimationScript>();
    s.loopType = loop;
    s.autoStart = true;
    AnimationData entry;
    entry.transform = &target.transform();
    entry.animationType = AnimationType::Move;
    entry.startValue = engine::Vector3(0);
    entry.destValue = engine::Vector3(10, 0, 0);
    entry.delayOnStart = delayOnStart;
    entry.delayOnFinish = delayOnFinish;
    // Both callbacks hold the fixture's address, so a Scripted must stay where it was built.
    entry.onAnimationStarted = [this] { ++started; };
    entry.onAnimationFinished = [this] { ++finished; };
    s.animations.push_back(entry);
    script = &s;
  }
  float x() const { return target.transform().localPosition().x; }
};

TEST(AnimationScriptTest, ASingleRunFinishesOnceAndStaysAtItsEnd) {
  Scripted s(LoopType::Once);
  s.world.Step(64 + 40);  // a second of curve, then well past it
  EXPECT_FLOAT_EQ(s.x(), 10);
  EXPECT_EQ(s.started, 1);
  EXPECT_EQ(s.finished, 1);
}

TEST(AnimationScriptTest, LoopsRestartFromTheStartAfterTheirDelay) {
  Scripted s(LoopType::Loop, 0.25f);
  s.world.Step(16);  // the first frame and fifteen more: still waiting out the start delay
  EXPECT_FLOAT_EQ(s.x(), 0);
  EXPECT_EQ(s.started, 0);
  s.world.Step(2);
  EXPECT_EQ(s.started, 1);
  EXPECT_GT(s.x(), 0);
  // The 0.25 delay is 16 steps and the curve 64, so a cycle takes about 80. After 18 + 243 = 261
  // steps three runs have ended and the fourth has just left its delay.
  s.world.Step(3 * 81);
  EXPECT_EQ(s.finished, 3);
  EXPECT_EQ(s.started, 4);  // every cycle starts again after its delay
}

TEST(AnimationScriptTest, PingPongGoesBackDownAfterTheFinishDelay) {
  Scripted s(LoopType::PingPong, 0, 0.5f);
  s.world.Step(1 + 64);
  EXPECT_NEAR(s.x(), 10, 0.01f);
  s.world.Step(16);  // inside the finish delay: held at the far end
  EXPECT_NEAR(s.x(), 10, 0.01f);
  // 16 steps use up the rest of the 32-step delay. The way back is still under way, so only the
  // way out counts as finished.
  s.world.Step(16 + 32);  // delay over, half way back
  EXPECT_LT(s.x(), 10);
  EXPECT_GT(s.x(), 0);
  EXPECT_EQ(s.finished, 1);
}

TEST(AnimationScriptTest, CallbacksFireOnceWhenTheirPointIsCrossed) {
  Scripted s(LoopType::Once);
  std::vector<int> hits;
  s.script->OnAnimationStep(0.5f, [&](int i) { hits.push_back(i); });
  s.script->OnAnimationStep(0.5f, [&](int i) { hits.push_back(100 + i); });  // combined with the first
  // Twenty steps past the end, a callback that fired again would add a third hit.
  s.world.Step(1 + 64 + 20);
  EXPECT_EQ(hits, (std::vector<int>{0, 100}));
}

TEST(AnimationScriptTest, ResetPutsTheEntriesBackAndStops) {
  Scripted s(LoopType::Once);
  s.world.Step(40);
  s.script->ResetAnimation();
  EXPECT_FALSE(s.script->started());
  EXPECT_FLOAT_EQ(s.x(), 0);
  s.world.Step(10);
  EXPECT_FLOAT_EQ(s.x(), 0);
}

}  // namespace
}  // namespace race::ToolScripts
