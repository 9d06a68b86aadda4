// Whole races, headless and deterministic, with a tap-bot as the player.
#include <cstring>

#include <gtest/gtest.h>

#include "core/data_storage.h"
#include "race/season_manager.h"
#include "race_fixture.h"

namespace race::testing {

namespace {

// Filled by a listener on the finish event. The flag tells a raised event from these defaults.
struct Finish {
  bool raised = false;
  GameMode mode = GameMode::fixedLap;
  int rank = 0;
};

}  // namespace

TEST(RaceFlow, FixedLapRaceFinishesAndAdvancesTheSeason) {
  RaceFixture f;
  Finish finish;
  // The listener writes to the local by reference, and the bot's stop condition below reads it
  // before each frame.
  RunS2GameManager::GameFinishedEvent.AddListener([&](GameMode m, int r) { finish = {true, m, r}; });
  ASSERT_TRUE(f.StartRace());
  EXPECT_EQ(f.manager().currentMapIndex, 0);
  EXPECT_EQ(f.manager().activePlayerCount, 4);
  EXPECT_EQ(f.manager().lapCount, 3);
  // At 60 frames a second the cap is 10800 frames, three simulated minutes.
  ASSERT_TRUE(f.RunWithBot([&] { return finish.raised; }, 60 * 180));
  EXPECT_EQ(finish.mode, GameMode::fixedLap);
  EXPECT_GE(finish.rank, 1);
  EXPECT_LE(finish.rank, 4);
  // The player's runner counted its three laps on the way.
  bool playerFinished = false;
  for (const auto& c : f.manager().finishedPlayers) playerFinished |= c.get() == &f.player();
  EXPECT_TRUE(playerFinished);
  // The bot may win or lose, so both outcomes are checked. The completed maps are stored as an
  // underscore and the index for each, here "_0".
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

namespace race::testing {
namespace {

// Every runner's place, state and lap, folded frame by frame.
uint64_t TraceStep(uint64_t h, RaceFixture& f) {
  for (int r = 0; r < 4; ++r) {
    Controller& c = f.runner(r);
    const Vector3 p = c.transform().position();
    for (float v : {p.x, p.y, p.z}) {
      uint32_t bits;
      // Copying the raw bits makes the trace notice even the smallest change in a coordinate,
      // which a rounded or tolerant comparison would pass over.
      std::memcpy(&bits, &v, sizeof bits);
      // Xor followed by a multiply makes the result depend on the order of the values too. The
      // unsigned product wraps by definition.
      h = (h ^ bits) * 1099511628211ull;
    }
    h = (h ^ static_cast<uint64_t>(c.playerState)) * 1099511628211ull;
    h = (h ^ static_cast<uint64_t>(c.currentLapCount)) * 1099511628211ull;
  }
  return h;
}

// Builds a world of its own, so a second call starts afresh. Returns 0 when the race does not
// start.
uint64_t RaceTrace(int seed, int frames) {
  RaceFixture f(seed);
  if (!f.StartRace()) return 0;
  uint64_t h = 1469598103934665603ull;
  for (int i = 0; i < frames; ++i) {
    f.TapBot();
    f.tw.Step();
    h = TraceStep(h, f);
  }
  return h;
}

}  // namespace

TEST(RaceFlow, SameSeedSameRace) {
  const uint64_t a = RaceTrace(5, 900);
  // Without this, two races that both failed to start would compare equal at 0.
  EXPECT_NE(a, 0u);
  EXPECT_EQ(a, RaceTrace(5, 900));
}

TEST(RaceFlow, EliminationRaceEndsForThePlayer) {
  RunS2RemoteSettings::ClassicModeOn = false;
  RaceFixture f;
  // The fixture's constructor resets the remote settings, so the switch is set once it is built,
  // and InitGame runs again to take the mode from it.
  RunS2RemoteSettings::ClassicModeOn = false;
  f.manager().InitGame();
  Finish finish;
  RunS2GameManager::GameFinishedEvent.AddListener([&](GameMode m, int r) { finish = {true, m, r}; });
  ASSERT_TRUE(f.StartRace());
  EXPECT_EQ(f.manager().gameMode, GameMode::battleRoyale);
  EXPECT_EQ(f.manager().activePlayerCount, 4);
  ASSERT_TRUE(f.RunWithBot([&] { return finish.raised; }, 60 * 180));
  EXPECT_EQ(finish.mode, GameMode::battleRoyale);
  EXPECT_GE(finish.rank, 1);
  EXPECT_LE(finish.rank, 4);
  // Every runner out of the race is on the board once.
  const auto& board = f.manager().finishedPlayers;
  // A player in first place is the last one left, so all four are on the board. With a lower rank
  // others may still be running.
  EXPECT_GE(board.size(), finish.rank == 1 ? 4u : 1u);
  for (size_t i = 0; i < board.size(); ++i)
    for (size_t j = i + 1; j < board.size(); ++j) EXPECT_NE(board[i].get(), board[j].get());
}

class EveryCourse : public ::testing::TestWithParam<int> {};

TEST_P(EveryCourse, EveryRunnerFinishesWithinTheFrameCap) {
  RaceFixture f(GetParam() + 11);
  std::string completed;
  // Marks the maps before the wanted one as completed: for course 2 this gives "_0_1", and the
  // search then picks index 2, the first one open.
  for (int i = 0; i < GetParam(); ++i) completed += "_" + std::to_string(i);
  Values::SetCompletedMapIDs(completed);
  ASSERT_TRUE(f.StartRace());
  ASSERT_EQ(f.manager().currentMapIndex, GetParam());
  // Five simulated minutes: a stuck runner never gets there.
  EXPECT_TRUE(f.RunWithBot([&] { return f.manager().finishedPlayers.size() == 4; }, 60 * 300))
      << "finished " << f.manager().finishedPlayers.size() << " of 4";
  // Four entries alone do not prove four different runners, so each is looked up, and the message
  // shows where a missing one stands.
  for (int r = 0; r < 4; ++r) {
    bool found = false;
    for (const auto& c : f.manager().finishedPlayers) found |= c.get() == &f.runner(r);
    EXPECT_TRUE(found) << "runner " << r << " at " << f.runner(r).transform().position().x << ", "
                       << f.runner(r).transform().position().y << " lap " << f.runner(r).currentLapCount;
  }
}

INSTANTIATE_TEST_SUITE_P(Courses, EveryCourse, ::testing::Values(0, 1, 2));

}  // namespace race::testing
