// Whole races, headless and deterministic, with a tap-bot as the player.
#include <gtest/gtest.h>

#include "core/data_storage.h"
#include "race/season_manager.h"
#include "race_fixture.h"

namespace race::testing {

namespace {

struct Finish {
  bool raised = false;
  GameMode mode = GameMode::fixedLap;
  int rank = 0;
};

}  // namespace

TEST(RaceFlow, FixedLapRaceFinishesAndAdvancesTheSeason) {
  RaceFixture f;
  Finish finish;
  RunS2GameManager::GameFinishedEvent.AddListener([&](GameMode m, int r) { finish = {true, m, r}; });
  ASSERT_TRUE(f.StartRace());
  EXPECT_EQ(f.manager().currentMapIndex, 0);
  EXPECT_EQ(f.manager().activePlayerCount, 4);
  EXPECT_EQ(f.manager().lapCount, 3);
  ASSERT_TRUE(f.RunWithBot([&] { return finish.raised; }, 60 * 180));
  EXPECT_EQ(finish.mode, GameMode::fixedLap);
  EXPECT_GE(finish.rank, 1);
  EXPECT_LE(finish.rank, 4);
  // The player's runner counted its three laps on the way.
  bool playerFinished = false;
  for (const auto& c : f.manager().finishedPlayers) playerFinished |= c.get() == &f.player();
  EXPECT_TRUE(playerFinished);
  if (finish.rank == 1) {
    // Season 1 needs one win: it completes, map 0 is completed, season 2 opens.
    EXPECT_EQ(DataStorage().GetValue("CurrentSeason", 1), 2);
    EXPECT_EQ(DataStorage().GetValue("CurrentStage", -1), 0);
    EXPECT_EQ(DataStorage().GetValue("CompletedMapIDs", ""), "_0");
  } else {
    EXPECT_EQ(DataStorage().GetValue("CurrentSeason", 1), 1);
    EXPECT_EQ(SeasonManager::Instance().gameFinishState, GameFinishState::Failed);
  }
}

}  // namespace race::testing
