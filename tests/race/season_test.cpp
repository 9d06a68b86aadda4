// Seasons and the player's choice after a race, in the race scene.
#include <gtest/gtest.h>

#include "core/data_storage.h"
#include "race/screens/main_menu_ui.h"
#include "race/screens/ui_manager_new.h"
#include "race/season_manager.h"
#include "race_fixture.h"
#include "shell/my_rate.h"

namespace race::testing {
namespace {

// Plants the player's progress directly in storage. The stage counts the wins already gained in
// the current season.
void Store(int season, int stage) {
  DataStorage().SetValue("CurrentSeason", season);
  DataStorage().SetValue("CurrentStage", stage);
}

// Season 1 needs one win, season 2 two, and season 3 three. A win that reaches the count moves to
// the next season at stage 0, a smaller one only raises the stage, and a lost race (rank 2 in the
// last case) changes neither.
TEST(Seasons, WinsCompleteSeasonsOfOneTwoThenThree) {
  const struct {
    int season, stage, rank;
    int nextSeason, nextStage;
    GameFinishState state;
    const char* completed;
  } cases[] = {
      {1, 0, 1, 2, 0, GameFinishState::SeasonCompleted, "_0"},
      {2, 0, 1, 2, 1, GameFinishState::LevelCompleted, ""},
      {2, 1, 1, 3, 0, GameFinishState::SeasonCompleted, "_0"},
      {3, 1, 1, 3, 2, GameFinishState::LevelCompleted, ""},
      {3, 2, 1, 4, 0, GameFinishState::SeasonCompleted, "_0"},
      {3, 2, 2, 3, 2, GameFinishState::Failed, ""},
  };
  for (const auto& c : cases) {
    RaceFixture f;
    Store(c.season, c.stage);
    // Fixes the map that was raced, so a completed season records it as "_0". A win inside a
    // season records no map.
    f.manager().currentMapIndex = 0;
    RunS2GameManager::GameFinishedEvent.Invoke(GameMode::fixedLap, c.rank);
    EXPECT_EQ(DataStorage().GetValue("CurrentSeason", 0), c.nextSeason) << c.season << "/" << c.stage;
    // The default of -1 lets a missing stage be told apart from a stored stage 0.
    EXPECT_EQ(DataStorage().GetValue("CurrentStage", -1), c.nextStage) << c.season << "/" << c.stage;
    EXPECT_EQ(SeasonManager::Instance().gameFinishState, c.state);
    EXPECT_EQ(Values::CompletedMapIDs(), c.completed);
  }
}

TEST(Seasons, LeavingAfterALossLosesTheSeasonsWinsOnlyWhenSeasonsAreRewarded) {
  for (bool rewarded : {true, false}) {
    RaceFixture f;
    RunS2RemoteSettings::SeasonRewardedStatus = rewarded;
    // Two wins of season 3 are at stake, so a lost stage shows as a drop from 2 to 0.
    Store(3, 2);
    int failed = 0;
    SeasonManager::Instance().OnSeasonFailed.AddListener([&](int) { ++failed; });
    RunS2GameManager::GameFinishedEvent.Invoke(GameMode::fixedLap, 3);
    // The race's end only leaves the season waiting; this choice settles it, and the steps let it
    // be taken up. Afterwards the choice is back at Nothing, ready for the next race.
    f.manager().SetUserActionOnFinish(UserActionOnFinish::Exit);
    f.tw.Step(2);
    EXPECT_EQ(DataStorage().GetValue("CurrentStage", -1), rewarded ? 0 : 2);
    EXPECT_EQ(failed, rewarded ? 1 : 0);
    EXPECT_EQ(f.manager().userActionOnFinish(), UserActionOnFinish::Nothing);
  }
}

TEST(Seasons, TryAgainWithWinsAtStakeOffersARewardedVideo) {
  RaceFixture f;
  f.fakes.ads.rewardedAvailable = true;
  Store(2, 1);
  int searches = 0;
  RunS2GameManager::StartSearchingEvent.AddListener([&] { ++searches; });
  RunS2GameManager::GameFinishedEvent.Invoke(GameMode::fixedLap, 2);
  f.manager().SetUserActionOnFinish(UserActionOnFinish::TryAgain);
  // With one win at stake the video is asked for first, and no search begins.
  EXPECT_EQ(searches, 0);
  EXPECT_EQ(f.fakes.ads.CountCalls("ShowRewardedVideo"), 1);
  EXPECT_EQ(f.fakes.analytics.Count("Mavrix", "TryAgain", "2"), 1);
  f.tw.Step(2);
  // Choosing to try again keeps the win, unlike leaving after a loss.
  EXPECT_EQ(DataStorage().GetValue("CurrentStage", -1), 1);
  // Without wins at stake the search starts again at once.
  Store(2, 0);
  RunS2GameManager::GameFinishedEvent.Invoke(GameMode::fixedLap, 2);
  f.manager().SetUserActionOnFinish(UserActionOnFinish::TryAgain);
  // The count runs over the whole test, so 1 also proves that the first choice started no search
  // during the two steps after it.
  EXPECT_EQ(searches, 1);
}

TEST(Seasons, CompletingTheSecondSeasonOpensTheRateDialog) {
  RaceFixture f;
  Store(2, 1);
  RunS2GameManager::GameFinishedEvent.Invoke(GameMode::fixedLap, 1);
  int completed = 0;
  // Adding the listener after the race has ended is early enough, because the event is raised only
  // once the player's choice is settled. It carries the new season, 3, not the one just completed.
  SeasonManager::Instance().OnSeasonCompleted.AddListener([&](int s) { completed = s; });
  f.manager().SetUserActionOnFinish(UserActionOnFinish::CompleteSeason);
  EXPECT_EQ(f.fakes.analytics.Count("Mavrix", "CompleteSeason", "3"), 1);
  MyRate* rate = MyRate::GetInstance();
  ASSERT_TRUE(rate);
  EXPECT_TRUE(rate->_isRateOnThisSection);
  f.tw.Step(2);
  EXPECT_EQ(completed, 3);
}

TEST(Seasons, BonusFrequencyOfZeroIsNoBonus) {
  RaceFixture f;
  // With a frequency of zero, completing the season must lead to the new-map pop-up and not to a
  // bonus race.
  RunS2RemoteSettings::BonusModeFrequency = 0;
  Store(1, 0);
  RunS2GameManager::GameFinishedEvent.Invoke(GameMode::fixedLap, 1);
  f.manager().SetUserActionOnFinish(UserActionOnFinish::CompleteSeason);
  // The new-map pop-up is asked for: still pending, or already taken up by the main menu.
  const engine::GameObject* popup = GameUI::UiManagerNew::Instance()->mainMenuUi->popupPanel.get();
  EXPECT_TRUE(f.manager().showMapPopup || (popup && popup->activeSelf()));
}

TEST(Seasons, AStaleChoiceNeverSettlesALaterRace) {
  RaceFixture f;
  Store(3, 2);
  // A choice nobody waits for (a second tap after the finish screen closed).
  f.manager().SetUserActionOnFinish(UserActionOnFinish::Exit);
  EXPECT_EQ(f.manager().userActionOnFinish(), UserActionOnFinish::Nothing);
  RunS2GameManager::GameFinishedEvent.Invoke(GameMode::fixedLap, 2);
  // No new choice is made here, so the season must still be waiting after five steps. Had the
  // earlier Exit been kept, it would have settled this loss at once and could have cost the two
  // stored wins.
  f.tw.Step(5);
  EXPECT_TRUE(SeasonManager::Instance().IsWaiting());
  EXPECT_EQ(DataStorage().GetValue("CurrentStage", -1), 2);
}

TEST(Seasons, StoredProgressIsSettledAgainstTheWinCounts) {
  RaceFixture f;
  // Five wins are more than season 2 needs. Two of them complete it, the remaining three complete
  // season 3, and nothing is left over: season 4, stage 0.
  Store(2, 5);
  f.manager().LoadingFinished();
  EXPECT_EQ(DataStorage().GetValue("CurrentSeason", 0), 4);
  EXPECT_EQ(DataStorage().GetValue("CurrentStage", -1), 0);
}

}  // namespace
}  // namespace race::testing
