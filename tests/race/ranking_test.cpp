/*
 * Checks how runners are ordered in a race and how the standings board shows that order. Some
 * tests pass hand-made rank data straight to the static functions of NavMeshManager. The fixture
 * instead builds a game manager with six runners and a board with five rows, so a rank can fall
 * beyond the last row. Its tests activate a number of runners first, then drive the board or the
 * ordering and read back the result. Race state is cleared before and after each fixture test, as
 * it outlives the world.
 */
#include <gtest/gtest.h>

#include "content/scenes/race/runner_templates.h"
#include "core/routines/basic_routine_handler.h"
#include "engine/render/material.h"
#include "engine/testing/test_world.h"
#include "engine/ui/text.h"
#include "race/controller.h"
#include "race/nav_mesh_manager.h"
#include "race/race_hooks.h"
#include "race/ranking_manager.h"
#include "race/run_s2_game_manager.h"

namespace race {
namespace {

TEST(Ranking, SortByLapsThenRemainingPathKeepingTies) {
  engine::testing::TestWorld tw;
  std::vector<Controller*> runners;
  for (int i = 0; i < 4; ++i) runners.push_back(&tw.Create("R").AddComponent<Controller>());
  // Each entry is a runner, its remaining path and its laps. More laps come first, then the
  // shorter path: 5 leads the two 50s, and the 10 comes last because it has 0 laps.
  std::vector<RankData> ranks = {
      {runners[0], 50, 1}, {runners[1], 10, 0}, {runners[2], 50, 1}, {runners[3], 5, 1}};
  NavMeshManager::SortRanks(ranks);
  EXPECT_EQ(ranks[0].playerMotor.get(), runners[3]);
  EXPECT_EQ(ranks[1].playerMotor.get(), runners[0]);  // ties keep their order
  EXPECT_EQ(ranks[2].playerMotor.get(), runners[2]);
  EXPECT_EQ(ranks[3].playerMotor.get(), runners[1]);  // a lap behind, whatever its distance
}

TEST(Ranking, PathDistance) {
  EXPECT_EQ(NavMeshManager::GetPathDistance({}), 0);
  EXPECT_EQ(NavMeshManager::GetPathDistance({{1, 1, 1}}), 0);
  // The legs are summed: 5 for the step of 3 and 4, then 2 in depth, gives 7. With fewer than two
  // points there is no leg, hence 0.
  EXPECT_FLOAT_EQ(NavMeshManager::GetPathDistance({{0, 0, 0}, {3, 4, 0}, {3, 4, 2}}), 7);
}

class StandingsTest : public ::testing::Test {
 protected:
  StandingsTest() {
    ClearRaceState();
    engine::GameObject& root = tw.Create("Race");
    root.AddComponent<BasicRoutineHandler>();
    manager = &root.AddComponent<RunS2GameManager>();
    ranking = &tw.Create("Standings").AddComponent<RankingManager>();
    for (int i = 0; i < 5; ++i) {
      engine::GameObject& row = tw.Create("Row");
      RankItem& item = row.AddComponent<RankItem>();
      item.playerName = &tw.Create("Name").AddComponent<engine::Text>();
      ranking->rankItems.emplace_back(&item);
    }
    for (int i = 0; i < 6; ++i) {
      Controller& c = content::BuildRunner({"R" + std::to_string(i), {1, 1, 1, 1}}, i > 0, engine::Material::Create());
      manager->players.emplace_back(&c);
    }
    tw.Step();
    manager->SetPlayerRanksForStart();
  }
  ~StandingsTest() override { ClearRaceState(); }

  void Activate(int count) {
    manager->activePlayerCount = count;
    manager->SetActivePlayers();
    // This must follow SetActivePlayers, which decides who is active. The flag is only ever set
    // here, so a later call with a smaller count does not take a runner out of play.
    for (auto& p : manager->players)
      if (p->isPlayerActive) p->isGamePlaying = true;
  }

  engine::testing::TestWorld tw;
  RunS2GameManager* manager = nullptr;
  RankingManager* ranking = nullptr;
};

TEST_F(StandingsTest, RowsShownForTheActiveRunners) {
  Activate(3);
  ranking->ResetRanking();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ranking->rankItems[i]->gameObject().activeSelf(), i < 3) << i;
  // A lone runner has nobody to be ranked against, so even the first row is hidden.
  Activate(1);
  ranking->ResetRanking();
  EXPECT_FALSE(ranking->rankItems[0]->gameObject().activeSelf());
}

TEST_F(StandingsTest, RowsNameTheRunnersAndFrozenRowsStay) {
  Activate(4);
  ranking->ResetRanking();
  ranking->SetRanking();
  EXPECT_EQ(ranking->rankItems[0]->playerName->text(), "1. R0");
  EXPECT_EQ(ranking->rankItems[3]->playerName->text(), "4. R3");
  ranking->PlayerFinished(*manager->players[2], 3);
  // Runners 1 and 2 swap ranks after runner 2 was frozen in third place. The third row keeps R2,
  // while the second is still live and takes R2 for its new rank, so the name shows twice.
  manager->players[1]->playerRank = 3;
  manager->players[2]->playerRank = 2;
  ranking->SetRanking();
  EXPECT_EQ(ranking->rankItems[2]->playerName->text(), "3. R2");
  EXPECT_EQ(ranking->rankItems[1]->playerName->text(), "2. R2");
}

TEST_F(StandingsTest, ARankBeyondTheRowsShowsNothing) {
  Activate(6);
  // Rank 6 would be row index 5, but the rows end at index 4. The calls only have to get through
  // without touching a row that does not exist.
  manager->players[5]->playerRank = 6;
  ranking->SetRanking();
  ranking->PlayerFinished(*manager->players[5], 6);
  manager->players[5]->isGamePlaying = false;
  ranking->EliminatePlayer();
  SUCCEED();
}

}  // namespace
}  // namespace race

namespace race {
namespace {

TEST_F(StandingsTest, FinishedRunnersStayAheadInTheirFinishingOrder) {
  Activate(4);
  manager->gameMode = GameMode::fixedLap;
  Controller* c[4];
  for (int i = 0; i < 4; ++i) c[i] = manager->players[static_cast<size_t>(i)].get();
  // Runner 2 finished first, then runner 0; their last measurements are stale.
  manager->finishedPlayers = {c[2], c[0]};
  // Sorting alone gives 1, 3, 0, 2. The second pass then moves 2 and 0 to the front in finishing
  // order and leaves 1 before 3.
  std::vector<RankData> ranks = {{c[1], 5, 2}, {c[3], 9, 2}, {c[0], 40, 2}, {c[2], 60, 1}};
  NavMeshManager::SortRanks(ranks);
  NavMeshManager::PutFinishedFirst(ranks, *manager);
  const Controller* order[] = {c[2], c[0], c[1], c[3]};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ranks[static_cast<size_t>(i)].playerMotor.get(), order[i]) << i;
  // The elimination mode's board is its own: places stay by laps and path.
  manager->gameMode = GameMode::battleRoyale;
  std::vector<RankData> again = {{c[1], 5, 2}, {c[2], 60, 1}};
  NavMeshManager::PutFinishedFirst(again, *manager);
  EXPECT_EQ(again[0].playerMotor.get(), c[1]);
}

}  // namespace
}  // namespace race
