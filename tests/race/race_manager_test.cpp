// The race manager's rules on a bare scene: map choice, win counts, hardness
// draws, the completion transfer and level creation.
#include <set>

#include <gtest/gtest.h>

#include "core/data_storage.h"
#include "core/routines/basic_routine_handler.h"
#include "engine/random/random.h"
#include "engine/testing/test_world.h"
#include "race/ai_player_new.h"
#include "race/controller.h"
#include "race/race_hooks.h"
#include "race/run_in_house_level.h"
#include "race/run_s2_game_manager.h"

namespace race {
namespace {

class ManagerTest : public ::testing::Test {
 protected:
  // Shared race state and settings are reset before the manager exists, so nothing from an earlier
  // test reaches it. The fixed seed makes the random draws in these tests repeat from run to run.
  void SetUp() override {
    ClearRaceState();
    RunS2RemoteSettings::ResetToDefaults();
    engine::Random::InitState(7);
    engine::GameObject& go = tw.Create("Manager");
    go.AddComponent<BasicRoutineHandler>();
    manager = &go.AddComponent<RunS2GameManager>();
    // Five templates, Level0 to Level4. The tests on wrapping and on random choice rely on this
    // number.
    for (int i = 0; i < 5; ++i)
      manager->levels.push_back(engine::MakePrefab("Level" + std::to_string(i), [](engine::GameObject& level) {
        level.AddComponent<RunInHouseLevel>();
      }));
    tw.Step();
  }
  // Runs while the world is still alive, since the fixture's members are destroyed after TearDown.
  void TearDown() override { ClearRaceState(); }

  int Choose() {
    manager->ChooseMapID();
    return manager->currentMapIndex;
  }

  engine::testing::TestWorld tw{1.0 / 60.0};
  // Not owned: the component belongs to a game object in the world.
  RunS2GameManager* manager = nullptr;
};

TEST_F(ManagerTest, MapChoiceTakesTheFirstMapNotCompleted) {
  // The list holds IDs from one, while the completed maps and the chosen index count from zero.
  // With "_0_1" completed the choice is index 2, and the order in the completed string does not
  // matter: "_0_2_1" gives 3.
  RunS2RemoteSettings::MapIDList = "1,2,3,4,5";
  manager->InitGame();
  const struct {
    const char* completed;
    int index;
  } cases[] = {{"", 0}, {"_0_1", 2}, {"_1", 0}, {"_0_2_1", 3}};
  for (const auto& c : cases) {
    Values::SetCompletedMapIDs(c.completed);
    EXPECT_EQ(Choose(), c.index) << c.completed;
    // The choice is also written to storage, under this key.
    EXPECT_EQ(DataStorage().GetValue("LastBonusLevelID", -1), c.index);
  }
}

TEST_F(ManagerTest, MapChoiceWithEveryMapCompletedNeverRepeatsTheFirst) {
  // These IDs become the indices 1, 2 and 3, all completed below. The choice is then a random draw
  // that leaves out index 1, the first entry.
  RunS2RemoteSettings::MapIDList = "2,3,4";
  manager->InitGame();
  Values::SetCompletedMapIDs("_1_2_3");
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(Choose());
  EXPECT_EQ(seen, (std::set<int>{2, 3}));
}

TEST_F(ManagerTest, MapChoiceStaysInRangeForShortLists) {
  const struct {
    const char* list;
    const char* completed;
    int index;
  } cases[] = {
      {"3", "_2", 2},         // one entry, completed: that map again
      {"9,10", "", 0},        // every id beyond the templates is dropped: the first template
      {"0,2", "", 1},         // an id of 0 names no map and is dropped, never index -1
  };
  for (const auto& c : cases) {
    RunS2RemoteSettings::MapIDList = c.list;
    // The list is read in InitGame, so it has to run again after each change of the setting and
    // before the choice.
    manager->InitGame();
    Values::SetCompletedMapIDs(c.completed);
    EXPECT_EQ(Choose(), c.index) << c.list;
  }
}

TEST_F(ManagerTest, RandomMapStartsAtTheFirstAndThenDrawsOverTemplates) {
  RunS2RemoteSettings::RandomMap = true;
  RunS2RemoteSettings::MapIDList = "1";
  manager->InitGame();
  EXPECT_EQ(Choose(), 0);
  // With no game played the first map is taken. From the first game on, the draw covers all five
  // templates although the list names just one, and 300 draws are plenty to meet each of them.
  Values::SetGameCount(1);
  std::set<int> seen;
  for (int i = 0; i < 300; ++i) seen.insert(Choose());
  EXPECT_EQ(seen.size(), 5u);
}

TEST_F(ManagerTest, WinCountsFromTheSeasonThresholds) {
  // The win count is the place of the first threshold that the season does not exceed. Season 2
  // fits the second of 1, 2, 10000 and needs two wins. Season 20000 lies beyond them all and keeps
  // the last count, three.
  const struct {
    const char* points;
    int level, wins;
  } cases[] = {{"1,2,10000", 1, 1}, {"1,2,10000", 2, 2}, {"1,2,10000", 3, 3}, {"1,2,10000", 20000, 3},
               {"5", 4, 1},         {"", 1, 1}};
  for (const auto& c : cases) {
    RunS2RemoteSettings::levelWinPoints = c.points;
    manager->InitGame();
    EXPECT_EQ(manager->GetWinCount(c.level), c.wins) << c.points << " season " << c.level;
  }
  EXPECT_EQ(RunS2RemoteSettings::levelWinPoints, "1,2,10000");
}

TEST_F(ManagerTest, DefaultsStartFixedLapWithThirtyMapsInTheList) {
  // IDs beyond the templates are dropped from the list, so the default list keeps its thirty
  // entries only with thirty templates. Repeating one prefab is enough.
  manager->levels.resize(30, manager->levels.front());
  manager->InitGame();
  EXPECT_EQ(manager->gameMode, GameMode::fixedLap);
  EXPECT_EQ(manager->activePlayerCount, 5);
  EXPECT_EQ(manager->lapCount, 3);
  EXPECT_EQ(manager->mapList.size(), 30u);
  EXPECT_FALSE(manager->lpi);
  EXPECT_EQ(manager->GetPlayerCountOnBattleRoyale(7), 4);
}

TEST_F(ManagerTest, EliminationRunnerCountsPerMap) {
  RunS2RemoteSettings::levelInfoJson = R"({"levelInfos":[{"mapID":2,"playerCount":5}]})";
  manager->InitGame();
  EXPECT_EQ(manager->GetPlayerCountOnBattleRoyale(2), 5);
  EXPECT_EQ(manager->GetPlayerCountOnBattleRoyale(1), 4);
  // A text that does not parse leaves no level info at all: the five runners read for map 2 before
  // are gone, and the count is four again.
  RunS2RemoteSettings::levelInfoJson = "{broken";
  manager->InitGame();
  EXPECT_FALSE(manager->lpi);
  EXPECT_EQ(manager->GetPlayerCountOnBattleRoyale(2), 4);
}

TEST_F(ManagerTest, CompletionTransferRunsOnce) {
  // Season 4 means three seasons are done, so the first three entries 3, 1, 2 are carried over as
  // the indices 2, 0, 1. The second InitGame, at season 5, would add a fourth if the finished flag
  // did not hold it back.
  RunS2RemoteSettings::MapIDList = "3,1,2,4,5";
  DataStorage().SetValue("CurrentSeason", 4);
  manager->InitGame();
  EXPECT_EQ(Values::CompletedMapIDs(), "_2_0_1");
  EXPECT_TRUE(Values::OldUserCompletedMapIDsOperationFinished());
  DataStorage().SetValue("CurrentSeason", 5);
  manager->InitGame();
  EXPECT_EQ(Values::CompletedMapIDs(), "_2_0_1");
}

TEST_F(ManagerTest, ComputerLevelDropsOncePerSceneStartAfterTheFirstRace) {
  DataStorage().SetValue("CurrentAILevel", 50);
  manager->InitGame();
  EXPECT_EQ(DataStorage().GetValue("CurrentAILevel", 0), 50);
  // The first InitGame saw no game played and left the level alone. With one game counted, the
  // next takes off 10.
  Values::SetGameCount(1);
  manager->InitGame();
  EXPECT_EQ(DataStorage().GetValue("CurrentAILevel", 0), 40);
}

TEST_F(ManagerTest, HardnessDrawsAroundTheComputerLevel) {
  // In these rows low is four fifths of the level and high is the level plus 5. The upper bound is
  // exclusive, so level 10 draws from 8 to 14.
  const struct {
    int level, low, high;
  } cases[] = {{10, 8, 15}, {90, 72, 95}, {50, 40, 55}};
  engine::GameObject& runner = tw.Create("Runner");
  AIPlayerNew& brain = runner.AddComponent<AIPlayerNew>();
  Controller& c = runner.AddComponent<Controller>();
  tw.Step();
  // The runner is entered by hand as the only one, so CreateLevel has just this brain to give a
  // hardness to.
  manager->players = {&c};
  manager->activePlayerCount = 1;
  for (const auto& k : cases) {
    DataStorage().SetValue("CurrentAILevel", k.level);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
      manager->CreateLevel(0, false);
      seen.insert(static_cast<int>(brain.GetHardnessLevel()));
    }
    EXPECT_EQ(*seen.begin(), k.low) << k.level;
    EXPECT_EQ(*seen.rbegin(), k.high - 1) << k.level;
  }
}

TEST_F(ManagerTest, LevelIndexWrapsAndNoTemplatesIsAnError) {
  // With five templates 7 wraps to 2. A plain remainder would leave -1 negative, yet it has to
  // land on the last template, 4.
  manager->currentMapIndex = 7;
  manager->CreateLevel(0, false);
  ASSERT_TRUE(manager->currentLevel);
  EXPECT_EQ(manager->currentLevel->gameObject().name(), "Level2(Clone)");
  manager->currentMapIndex = -1;
  manager->CreateLevel(0, false);
  ASSERT_TRUE(manager->currentLevel);
  EXPECT_EQ(manager->currentLevel->gameObject().name(), "Level4(Clone)");
  // Emptied last, so a level from the call before is still set and the check shows that it was
  // cleared.
  manager->levels.clear();
  manager->CreateLevel(0, false);
  EXPECT_FALSE(manager->currentLevel);
}

TEST_F(ManagerTest, GoldIsStoredAndAnnounced) {
  std::vector<int> announced;
  // The gold event keeps its listeners across races, so this one goes when the test ends.
  const core::ListenerId id = RunS2GameManager::GoldCountChanged.AddListener([&](int g) { announced.push_back(g); });
  EXPECT_EQ(manager->GoldCount(), 350);
  manager->SetGoldCount(351);
  manager->SetGoldCount(351);
  manager->AddGoldForSettings();
  // Setting 351 a second time changes nothing and is not announced. The settings button's gold
  // adds 500, which gives 851.
  EXPECT_EQ(announced, (std::vector<int>{351, 851}));
  EXPECT_EQ(DataStorage().GetValue("PlayerGoldCount", 0), 851);
  RunS2GameManager::GoldCountChanged.RemoveListener(id);
}

TEST_F(ManagerTest, SearchWithoutListenersDoesNothing) {
  manager->InitGame();
  manager->currentMapIndex = 3;
  // With nobody listening the search returns before it chooses a map, so the index set by hand
  // survives. Once a listener is there, the same call picks map 0 and sets four runners.
  manager->StartSearching();
  EXPECT_EQ(manager->currentMapIndex, 3);
  int searches = 0;
  RunS2GameManager::StartSearchingEvent.AddListener([&] { ++searches; });
  manager->StartSearching();
  EXPECT_EQ(searches, 1);
  EXPECT_EQ(manager->currentMapIndex, 0);
  EXPECT_EQ(manager->activePlayerCount, 4);
}

}  // namespace
}  // namespace race
