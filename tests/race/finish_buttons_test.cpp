/*
 * Checks by table which finish-screen buttons DecideFinishButtons picks for a season's outcome.
 * Each row pairs four inputs with the four expected fields of the returned choice, so no screen or
 * world is needed.
 */
#include <gtest/gtest.h>

#include "race/screens/finish_ui.h"

namespace race::GameUI {
namespace {

TEST(FinishButtons, OneButtonPerSeasonOutcome) {
  using S = GameFinishState;
  using A = UserActionOnFinish;
  // The fields up to rewarded are the inputs; those from button on are expected results.
  struct Case {
    S state;
    int stage;
    bool video, rewarded;
    FinishButton button;
    bool marker;
    A mainMenu;
    bool rewardedShown;
  };
  // For a failure past stage 0, video matters only while rewarded is true: it decides between
  // TryAgainVideo and None. With rewarded false, both rows give TryAgain.
  const Case cases[] = {
      {S::SeasonCompleted, 0, false, true, FinishButton::SeasonCompleted, true, A::CompleteSeason, false},
      {S::LevelCompleted, 1, false, true, FinishButton::NextMatch, true, A::Exit, false},
      {S::Failed, 0, false, true, FinishButton::TryAgain, true, A::Exit, false},  // stage 0: whatever the video
      {S::Failed, 0, true, true, FinishButton::TryAgain, true, A::Exit, false},
      {S::Failed, 2, true, true, FinishButton::TryAgainVideo, true, A::Exit, true},
      {S::Failed, 2, false, true, FinishButton::None, false, A::Exit, false},  // no video to keep the season
      {S::Failed, 2, false, false, FinishButton::TryAgain, true, A::Exit, false},
      {S::Failed, 2, true, false, FinishButton::TryAgain, true, A::Exit, false},
  };
  for (const Case& c : cases) {
    const FinishChoice got = DecideFinishButtons(c.state, c.stage, c.video, c.rewarded);
    // EXPECT checks do not stop the loop, so each message names its row's inputs.
    const auto where = testing::Message() << static_cast<int>(c.state) << " stage " << c.stage << " video " << c.video
                                          << " rewarded " << c.rewarded;
    EXPECT_EQ(got.button, c.button) << where;
    EXPECT_EQ(got.marker, c.marker) << where;
    EXPECT_EQ(got.mainMenuAction, c.mainMenu) << where;
    EXPECT_EQ(got.rewardedButtonShown, c.rewardedShown) << where;
  }
}

}  // namespace
}  // namespace race::GameUI
