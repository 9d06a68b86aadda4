// The game cycle on the real scene: the tap table, restart by reload or in
// place, and the order of notifications.

#include <vector>

#include "tests/snake/snake_world.h"

namespace {

using GameFramework::EGameRestartMode;
using GameFramework::EGameState;
using snake::testing::SnakeWorld;

TEST(GameCycle, FirstFrameLoadsThePlayOnTheCover) {
  SnakeWorld w;
  w.Start();
  EXPECT_EQ(w.Game().State(), EGameState::Cover);
  EXPECT_TRUE(w.Game().IsGameLoadedAtLeastOnce());
  EXPECT_EQ(w.Snake().BallCount(), 5);
  EXPECT_EQ(w.Score().Score(), 0);
  EXPECT_FALSE(w.log.ContainsError());
  EXPECT_FALSE(w.log.ContainsWarning("A singleton can only be instantiated once!"));
}

TEST(GameCycle, TapTable) {
  struct Row {
    const char* what;
    bool handleRestart;
    float waitAfterGameOver;
    EGameState expected;
    bool reloaded;
  };
  const Row rows[] = {
      {"too early after the game over", true, 0.25f, EGameState::GameOver, false},
      {"after the restart delay", true, 0.75f, EGameState::Cover, true},
      {"restart switched off", false, 2.0f, EGameState::GameOver, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SnakeWorld w;
    w.Start();
    auto* tap = GameFramework::GameScreenButton::Instance();
    tap->handleRestart = row.handleRestart;
    int downs = 0;
    const auto id = GameFramework::GameScreenButton::onDown.AddListener([&] { ++downs; });
    SnakeWorld::Tap();
    EXPECT_EQ(w.Game().State(), EGameState::Play);
    SnakeWorld::Tap();  // during play: only the notification
    EXPECT_EQ(w.Game().State(), EGameState::Play);
    w.Game().GameOver();
    w.tw.StepSeconds(row.waitAfterGameOver);
    const int gameId = w.Game().GetInstanceID();
    SnakeWorld::Tap();
    w.tw.Step();
    EXPECT_EQ(downs, 3);
    EXPECT_EQ(w.Game().State(), row.expected);
    EXPECT_EQ(w.Game().GetInstanceID() != gameId, row.reloaded);
    GameFramework::GameScreenButton::onDown.RemoveListener(id);
  }
}

TEST(GameCycle, ManagedRestartLoadsInPlaceAndResetsScoreAndContinues) {
  SnakeWorld w;
  w.fakes.ads.rewardedAvailable = true;
  w.Start();
  w.Game().restartMode = EGameRestartMode::ManagedRestart;
  SnakeWorld::Tap();
  w.Score().AddScore(12);
  w.Game().GameOver();
  EXPECT_TRUE(w.Continue().CountdownInProgress());
  int confirmed = 0;
  const auto id = GameFramework::SimpleGame::ContinueManager::onGameOverConfirmed.AddListener([&] { ++confirmed; });
  w.Game().Restart();  // the running countdown is confirmed by the end of the play
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(w.Game().State(), EGameState::Cover);
  EXPECT_EQ(w.Score().Score(), 0);
  EXPECT_EQ(w.Continue().ContinueUsedThisPlay(), 0);
  EXPECT_EQ(w.Snake().BallCount(), 5);
  EXPECT_FALSE(w.Game().IsFirstGameLoad());
  GameFramework::SimpleGame::ContinueManager::onGameOverConfirmed.RemoveListener(id);
}

TEST(GameCycle, HardReloadRebuildsWithoutDuplicatesAndKeepsTheBestScore) {
  SnakeWorld w;
  w.Start();
  SnakeWorld::Tap();
  w.Score().AddScore(9);
  w.Game().GameOver();
  w.tw.StepSeconds(1);
  SnakeWorld::Tap();
  w.tw.Step(2);
  EXPECT_EQ(w.SceneName(), "scene_Vordle");
  EXPECT_EQ(w.Game().State(), EGameState::Cover);
  EXPECT_EQ(w.Score().Score(), 0);
  EXPECT_EQ(GameFramework::SimpleGame::ScoreManager::BestScore(), 9);
  EXPECT_EQ(w.tw.prefs().GetInt("BestScore"), 9);
  EXPECT_FALSE(w.log.ContainsWarning("A singleton can only be instantiated once!"));
}

TEST(GameCycle, APressHeldThroughTheReloadDoesNotSwallowTheNextTap) {
  SnakeWorld w;
  w.Start();
  SnakeWorld::Tap();
  w.Game().GameOver();
  w.tw.StepSeconds(1);
  // A real press on the tap zone restarts; it is still held while the new scene is built.
  w.MouseDown(270, 300);
  w.tw.Step(3);
  ASSERT_EQ(w.Game().State(), EGameState::Cover);
  ASSERT_TRUE(GameFramework::GameScreenButton::Instance()->IgnoresNextDown());
  w.MouseUp(270, 300);
  w.tw.Step(2);
  w.MouseDown(270, 300);  // the first real press after the reload
  w.tw.Step(2);
  EXPECT_EQ(w.Game().State(), EGameState::Play);
}

TEST(GameCycle, ContinueReturnsToPlayAndPlayTimeResumes) {
  SnakeWorld w({.adPlacements = false});
  w.Start();
  SnakeWorld::Tap();
  w.tw.StepSeconds(1);
  const float played = w.Game().PlayTime();
  w.Game().GameOver();
  w.tw.StepSeconds(1);
  EXPECT_FLOAT_EQ(w.Game().PlayTime(), played);
  w.Continue().AskForContinue();
  EXPECT_EQ(w.Game().State(), EGameState::Play);
  w.tw.StepSeconds(0.5);
  EXPECT_GT(w.Game().PlayTime(), played);
}

// A behaviour that writes what it hears; the first one creates a second one inside a load.
std::vector<std::string>* g_heard = nullptr;
struct Recorder : GameFramework::GameBehaviour {
  std::string name = "first";
  bool spawnsLate = false;
  void OnLoadGame() override {
    if (!g_heard) return;
    g_heard->push_back(name + ".load");
    if (spawnsLate) {
      spawnsLate = false;
      engine::GameObject& late = engine::GameObject::Create("Late");
      // Its creation runs its late-load check before its name is set.
      late.AddComponent<Recorder>().name = "late";
    }
  }
  void OnGameStart() override {
    if (g_heard) g_heard->push_back(name + ".start");
  }
};

TEST(GameCycle, ABehaviourCreatedDuringALoadCatchesUpOnceAndInOrder) {
  SnakeWorld w({.spawner = false, .interface = false});
  w.Start();
  std::vector<std::string> heard;
  Recorder& first = engine::GameObject::Create("Recorders").AddComponent<Recorder>();
  g_heard = &heard;
  first.spawnsLate = true;
  w.Game().restartMode = EGameRestartMode::ManagedRestart;
  w.Game().LoadGame();
  w.Game().GameStart();
  g_heard = nullptr;
  // The late one caught the load through its own check (before it was named),
  // was added after the walk and heard the start in order.
  EXPECT_EQ(heard, (std::vector<std::string>{"first.load", "first.load", "first.start", "late.start"}));
}

}  // namespace
