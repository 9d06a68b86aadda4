// Gems on a generated board in the scene: every gem the piece passes is
// taken, however fast it slides, and gems never count for the win.

#include <gtest/gtest.h>

#include "engine/random/random.h"
#include "painting/flow/data_manager.h"
#include "painting/flow/game_config.h"
#include "painting/gems/gems.h"
#include "tests/painting/painting_world.h"

namespace painting {

namespace {

using testing::PaintingWorld;

TEST(GemsInPlay, NoGemIsPassedWithoutBeingTaken) {
  PaintingWorld w;
  w.tw.LoadScene("ServicesOnly");
  // A level without a map: the builder generates a board, gems and all.
  engine::GameObject& data = engine::GameObject::Create("_DataManager");
  DataManager& manager = data.AddComponent<DataManager>();
  manager.firstLevels = {""};
  manager.loopLevels = {""};
  manager.themes = painting::LoadThemes();
  manager.newDefaultThemeData = manager.originalThemeData = manager.themes.front();
  engine::GameObject::Create("_GameConfig").AddComponent<GameConfig>().GemEnabled = true;
  MainAll::_indexGame = painting::kGameIndex;
  w.tw.LoadScene("_GameScene");
  w.tw.Step(2);
  const int spawned = static_cast<int>(engine::GameObject::FindGameObjectsWithTag(Gem::kTag).size());
  ASSERT_GT(spawned, 0) << "the generated board carries gems";
  const engine::KeyCode keys[] = {engine::KeyCode::UpArrow, engine::KeyCode::RightArrow, engine::KeyCode::DownArrow,
                                  engine::KeyCode::LeftArrow};
  // A wandering player: the board's stops all reach one another, so the gems' ends come up.
  engine::SystemRandom wander(5);
  for (int move = 0; move < 200 && !w.World()->IsGameEnded(); ++move) {
    w.Press(keys[wander.Next(4)]);
    if (w.World()->IsGameEnded()) break;
    for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag(Gem::kTag)) {
      Tile* under = w.Grid()->GetComponent<GridHelper>()->GetClosestTile(g->transform().position());
      ASSERT_FALSE(under->IsPainted()) << "a gem stands on a painted tile at " << under->X() << "," << under->Y();
    }
  }
  const int left = static_cast<int>(engine::GameObject::FindGameObjectsWithTag(Gem::kTag).size());
  EXPECT_LT(left, spawned) << "some gem was on the way";
  EXPECT_EQ(w.Piece()->GetComponent<GemCollector>()->totalGemCollectedInLevels(), spawned - left);
}

}  // namespace

}  // namespace painting
