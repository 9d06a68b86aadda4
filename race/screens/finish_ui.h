#pragma once
// The finish screen: the standings board, the player's time against the
// map's world record, the season bar and, once the bar has filled, the one
// action button the season's outcome calls for.

#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/routine/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "race/race_types.h"
#include "race/screens/ui_panel_base.h"

namespace race::GameUI {

class ProgressBarScript;

class LeaderboardItem : public engine::Component {
 public:
  engine::Ref<engine::Text> rankText;
  engine::Ref<engine::Text> playerNameText;
  // The size a name is drawn at; a long one shrinks to fit the row, down to three quarters
  // of it, and only then is shortened. 0 sets the name as it is.
  float nameSize = 0;
  engine::Ref<engine::Image> crownImage;
  engine::Color firstPlayerBgColor{1, 0.85f, 0.3f, 1}, defaultBgColor{1, 1, 1, 0.85f};
  engine::Color firstPlayerNameColor{0.1f, 0.1f, 0.1f, 1}, defaultNameColor{0.2f, 0.25f, 0.35f, 1};

  void SetItem(int rank, const std::string& username, bool isMyPlayer);
  void Awake() override;

 private:
  engine::Ref<engine::Image> _bgImage;
};

struct LeaderboardPanel {
  engine::Ref<engine::RectTransform> leaderBoard;
  engine::Ref<engine::VerticalLayoutGroup> leaderBoardLayout;
  std::vector<engine::Ref<LeaderboardItem>> leaderBoardItems;

  void FixedRaceFinish();
  void BattleRoyaleFinished();
  void SetBoardCount();
  int GetActiveLeaderBoardsCount() const;
};

// Which action button follows a race, as the season's outcome decides.
enum class FinishButton { None, TryAgain, TryAgainVideo, SeasonCompleted, NextMatch };
struct FinishChoice {
  FinishButton button = FinishButton::None;
  bool marker = false;
  UserActionOnFinish mainMenuAction = UserActionOnFinish::Exit;
  bool rewardedButtonShown = false;
};
FinishChoice DecideFinishButtons(GameFinishState state, int currentStage, bool videoAvailable, bool seasonRewarded);

class FinishUi : public UiPanelBase {
 public:
  engine::Ref<engine::GameObject> _nativeAds;
  engine::Ref<ProgressBarScript> progressBarScript;
  LeaderboardPanel leaderBoardPanel;
  engine::Ref<engine::Button> returnToMainMenuButton;
  engine::Ref<engine::Button> tryAgainWithoutVideoButton;
  engine::Ref<engine::Button> tryAgainVideoButton;
  engine::Ref<engine::Button> seasonCompletedButton;
  engine::Ref<engine::Button> nextMatchButton;
  engine::Ref<engine::RectTransform> triangle;
  engine::Ref<engine::GameObject> recordPanel;
  engine::Ref<engine::Text> percentageText;
  engine::Ref<engine::Text> worldRecordSec;
  engine::Ref<engine::Text> personalRecordSec;

  void UpdateFinishUi(GameMode gameMode, int rank);
  void UpdateProcessButton();
  // The action the main-menu button sends now.
  UserActionOnFinish mainMenuAction() const { return mainMenuAction_; }

  void Start() override;

 private:
  engine::Routine WaitForBar();
  void BindMainMenu(UserActionOnFinish action);
  void ShowRecords();

  UserActionOnFinish mainMenuAction_ = UserActionOnFinish::Exit;
  int waitRun_ = 0;
};

}  // namespace race::GameUI
