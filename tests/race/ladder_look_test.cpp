// The Tower's ladder is drawn where its climbers hang: a runner on it is seen
// between the rails, with rungs above and below it, just in front of the ladder.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/object/game_object.h"
#include "tests/race/race_fixture.h"

namespace race::testing {
namespace {

engine::GameObject* ChildNamed(engine::GameObject& parent, const std::string& name) {
  for (int i = 0; i < parent.ChildCount(); ++i)
    if (parent.ChildAt(i)->name() == name) return parent.ChildAt(i);
  return nullptr;
}

TEST(LadderLook, TheClimberHangsBetweenTheRailsInFrontOfTheRungs) {
  RaceFixture f(4);
  Values::SetCompletedMapIDs("_0_1");
  ASSERT_TRUE(f.StartRace());
  ASSERT_TRUE(f.RunWithBot([&] { return f.player().GetState() == PlayerState::OnLadder; }, 60 * 90));
  f.tw.Step(10);
  ASSERT_EQ(f.player().GetState(), PlayerState::OnLadder);

  engine::GameObject* ladder = ChildNamed(f.manager().currentLevel->gameObject(), "LadderRungs");
  ASSERT_NE(ladder, nullptr);
  engine::GameObject* nearRail = ChildNamed(*ladder, "RailNear");
  engine::GameObject* farRail = ChildNamed(*ladder, "RailFar");
  ASSERT_TRUE(nearRail && farRail);
  const engine::Vector3 at = f.player().transform().position();
  const float left = std::min(nearRail->transform().position().x, farRail->transform().position().x);
  const float right = std::max(nearRail->transform().position().x, farRail->transform().position().x);
  const float radius = 0.5f;
  EXPECT_LT(left, at.x - radius) << "a rail shows left of the climber";
  EXPECT_GT(right, at.x + radius) << "and one right of it";
  EXPECT_LT(right - left, 2 * radius + 0.6f) << "the rails hug the climber";

  std::vector<float> rungs;
  for (int i = 0; i < ladder->ChildCount(); ++i)
    if (ladder->ChildAt(i)->name().rfind("Rung", 0) == 0) rungs.push_back(ladder->ChildAt(i)->transform().position().y);
  ASSERT_GE(rungs.size(), 8u);
  EXPECT_TRUE(std::any_of(rungs.begin(), rungs.end(), [&](float y) { return y < at.y - 1; })) << "rungs below";
  EXPECT_TRUE(std::any_of(rungs.begin(), rungs.end(), [&](float y) { return y > at.y + 1; })) << "rungs above";

  // The camera looks along +z: the ladder stands just behind the player's lane.
  const float ladderZ = nearRail->transform().position().z;
  EXPECT_GT(ladderZ, at.z + f.player().zOffset + radius);
  EXPECT_LT(ladderZ, at.z + f.player().zOffset + radius + 0.5f);
}

}  // namespace
}  // namespace race::testing
