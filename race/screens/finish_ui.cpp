/*
 * Fills the finish screen and turns the race's outcome into a follow-up action. UpdateFinishUi
 * sizes and fills the standings, shows the records, hides the action buttons and starts a wait for
 * the season bar. When the bar has stopped filling, DecideFinishButtons picks a button from the
 * season state, the stage and whether a video is ready, and UpdateProcessButton shows it and moves
 * the marker to the bar's position. The buttons hand their actions to the game manager; the
 * main-menu button is bound anew as its action changes.
 */
#include "race/screens/finish_ui.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "race/analytics/analytics_manager.h"
#include "race/controller.h"
#include "race/records/map_record_manager.h"
#include "race/records/world_record_data.h"
#include "race/run_s2_game_manager.h"
#include "race/run_s2_remote_settings.h"
#include "race/screens/progress_bar_script.h"
#include "race/screens/screen_rules.h"
#include "race/season_manager.h"
#include "race/texts/multi_language_control.h"
#include "race/texts/number_format.h"
#include "core/layout/text_fit.h"
#include "race/texts/race_text_keys.h"
#include "shell/ads_all.h"

namespace race::GameUI {

void LeaderboardItem::Awake() { _bgImage = gameObject().GetComponent<engine::Image>(); }

// The winner's row carries the crown in place of the number, so the rank text and the crown are
// never on together.
void LeaderboardItem::SetItem(int rank, const std::string& username, bool isMyPlayer) {
  if (engine::Text* t = rankText.get()) {
    t->SetText(std::to_string(rank) + ".");
    t->gameObject().SetActive(rank != 1);
  }
  if (engine::Image* crown = crownImage.get()) crown->gameObject().SetActive(rank == 1);
  if (engine::Text* t = playerNameText.get()) {
    core::FitTextToLabel(*t, username, nameSize, core::TextFit::OneLine);
    t->SetColor(isMyPlayer ? firstPlayerNameColor : defaultNameColor);
  }
  if (engine::Image* bg = _bgImage.get()) bg->SetColor(isMyPlayer ? firstPlayerBgColor : defaultBgColor);
}

// Counts rows that are active in the hierarchy, so under a hidden parent the result is 0 even for
// rows switched on themselves. The board must therefore be visible when the finish methods read
// this count.
int LeaderboardPanel::GetActiveLeaderBoardsCount() const {
  int n = 0;
  for (const auto& item : leaderBoardItems)
    if (item && item->gameObject().activeInHierarchy()) ++n;
  return n;
}

// Shows a slot for each runner and fits the board's height to them. Without a manager the count is
// 0 and the rows are hidden. An empty slot still uses up its index, so it costs a row instead of
// shifting the others down.
void LeaderboardPanel::SetBoardCount() {
  RunS2GameManager* manager = RunS2GameManager::Instance();
  const int n = manager ? manager->activePlayerCount : 0;
  if (n > static_cast<int>(leaderBoardItems.size()))
    engine::Log::Warning("The finish board has " + std::to_string(leaderBoardItems.size()) + " rows for " +
                         std::to_string(n) + " runners; the others are left off");
  float heights = 0;
  int shown = 0;
  for (size_t i = 0; i < leaderBoardItems.size(); ++i) {
    LeaderboardItem* item = leaderBoardItems[i].get();
    if (!item) continue;
    const bool active = static_cast<int>(i) < n;
    item->gameObject().SetActive(active);
    if (active) {
      ++shown;
      if (auto* rect = item->gameObject().GetComponent<engine::RectTransform>()) heights += rect->rect().height;
    }
  }
  engine::RectTransform* board = leaderBoard.get();
  engine::VerticalLayoutGroup* layout = leaderBoardLayout.get();
  if (board && layout) {
    // A top padding of 10, a spacing of 5 and three rows of 60 give 10 + 45 + 5 * 2 + 180 = 245.
    // The max keeps a board with no rows from subtracting a gap.
    const float height = static_cast<float>(layout->padding().top) + 45 + layout->spacing() * static_cast<float>(std::max(shown - 1, 0)) + heights;
    board->SetSizeDelta({board->sizeDelta().x, height});
  }
}

namespace {

void FillRows(LeaderboardPanel& panel, const std::vector<BoardRow>& rows) {
  RunS2GameManager* manager = RunS2GameManager::Instance();
  if (!manager) return;
  const auto& finished = manager->GetFinishedPlayers();
  for (size_t r = 0; r < rows.size() && r < panel.leaderBoardItems.size(); ++r) {
    LeaderboardItem* item = panel.leaderBoardItems[r].get();
    if (!item) continue;
    const BoardRow& row = rows[r];
    // The finisher is an index into the finished list. A negative one, or one past the end, leaves
    // the runner null, and the row then shows "?" in the default colours.
    Controller* runner = row.finisher >= 0 && row.finisher < static_cast<int>(finished.size())
                             ? finished[static_cast<size_t>(row.finisher)].get()
                             : nullptr;
    if (runner) item->SetItem(row.rank, runner->GetPlayerName(), !runner->isAIPlayer);
    else item->SetItem(row.rank, "?", false);
  }
}

}  // namespace

void LeaderboardPanel::FixedRaceFinish() {
  // This goes first because the row count passed on below is read back from the slots it switched
  // on.
  SetBoardCount();
  RunS2GameManager* manager = RunS2GameManager::Instance();
  if (!manager) return;
  FillRows(*this, FixedRaceRows(GetActiveLeaderBoardsCount(), static_cast<int>(manager->GetFinishedPlayers().size())));
}

void LeaderboardPanel::BattleRoyaleFinished() {
  SetBoardCount();
  RunS2GameManager* manager = RunS2GameManager::Instance();
  if (!manager) return;
  const int finished = static_cast<int>(manager->GetFinishedPlayers().size());
  const int rows = GetActiveLeaderBoardsCount();
  // A count above 5 is only reported; the rows are filled all the same.
  if (finished > 5) engine::Log::Warning("finished count more than 5! : " + std::to_string(rows - 1));
  FillRows(*this, BattleRoyaleRows(rows, finished));
}

// A failure on stage 0, or with seasonRewarded off, offers a retry without a video. Otherwise the
// retry is the video one, and with no video ready the choice stays empty: stage 2 with
// seasonRewarded on gives TryAgainVideo or, lacking a video, no button and no marker.
FinishChoice DecideFinishButtons(GameFinishState state, int stage, bool videoAvailable, bool seasonRewarded) {
  FinishChoice choice;
  if (state == GameFinishState::Failed && !videoAvailable && stage > 0 && seasonRewarded) return choice;
  choice.marker = true;
  switch (state) {
    case GameFinishState::SeasonCompleted:
      choice.button = FinishButton::SeasonCompleted;
      // Leaving through the main menu then completes the season too, instead of sending the plain
      // Exit.
      choice.mainMenuAction = UserActionOnFinish::CompleteSeason;
      break;
    case GameFinishState::LevelCompleted:
      choice.button = FinishButton::NextMatch;
      break;
    case GameFinishState::Failed:
      if (stage == 0 || !seasonRewarded) {
        choice.button = FinishButton::TryAgain;
      } else {
        choice.button = FinishButton::TryAgainVideo;
        choice.rewardedButtonShown = true;
      }
      break;
  }
  return choice;
}

void FinishUi::Start() {
  auto bind = [](engine::Button* button, UserActionOnFinish action) {
    if (!button) return;
    button->onClick.AddListener([action] {
      if (RunS2GameManager* m = RunS2GameManager::Instance()) m->SetUserActionOnFinish(action);
    });
  };
  BindMainMenu(UserActionOnFinish::Exit);
  // Both retry buttons send the same action. These four listeners are added without clearing
  // earlier ones, so running Start twice would send each action twice.
  bind(tryAgainWithoutVideoButton.get(), UserActionOnFinish::TryAgain);
  bind(tryAgainVideoButton.get(), UserActionOnFinish::TryAgain);
  bind(seasonCompletedButton.get(), UserActionOnFinish::CompleteSeason);
  bind(nextMatchButton.get(), UserActionOnFinish::NextLevel);
}

// Clears the button first, or the earlier action would be sent along with the new one; listeners
// put on it elsewhere go as well. The action is remembered even when there is no button.
void FinishUi::BindMainMenu(UserActionOnFinish action) {
  mainMenuAction_ = action;
  engine::Button* button = returnToMainMenuButton.get();
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([action] {
    if (RunS2GameManager* m = RunS2GameManager::Instance()) m->SetUserActionOnFinish(action);
  });
}

void FinishUi::UpdateFinishUi(GameMode gameMode, int) {
  if (engine::GameObject* ads = _nativeAds.get()) ads->SetActive(true);
  if (gameMode == GameMode::fixedLap) leaderBoardPanel.FixedRaceFinish();
  else leaderBoardPanel.BattleRoyaleFinished();
  if (RunS2RemoteSettings::ShowRecordOnFinishUi) {
    if (engine::GameObject* panel = recordPanel.get()) panel->SetActive(true);
    ShowRecords();
  } else if (engine::GameObject* panel = recordPanel.get()) {
    panel->SetActive(false);
  }
  // The last race's button has to go before the wait starts, as UpdateProcessButton shows one but
  // hides none.
  for (engine::Button* b : {tryAgainWithoutVideoButton.get(), tryAgainVideoButton.get(), seasonCompletedButton.get(),
                            nextMatchButton.get()})
    if (b) b->gameObject().SetActive(false);
  if (engine::RectTransform* marker = triangle.get()) marker->gameObject().SetActive(false);
  StartCoroutine(WaitForBar());
}

void FinishUi::ShowRecords() {
  RunS2GameManager* manager = RunS2GameManager::Instance();
  const int map = manager ? manager->currentMapIndex : 0;
  const WorldRecordData& world = RaceWorldRecords();
  const float personal = MapRecordManager::Instance().MyRecords().GetTimeOfMap(map);
  if (engine::Text* t = worldRecordSec.get()) t->SetText(FormatNumber(world.GetWorldRecordDataOfMap(map), "###.##"));
  // A time of 0 or less counts as no personal record: the world record stays on show and the
  // personal fields get a dash.
  if (personal <= 0) {
    if (engine::Text* t = personalRecordSec.get()) t->SetText("-");
    if (engine::Text* t = percentageText.get()) t->SetText("-");
    return;
  }
  if (engine::Text* t = personalRecordSec.get()) t->SetText(FormatNumber(personal, "00.00"));
  // Every language reads the same number: the share of racers the best time beats, within 0..100.
  const std::string share = FormatNumber(BetterThanShare(world.GetPercentageOfPersonalRecord(map, personal)), "##.##");
  std::string sentence;
  if (MultiLanguageControl::CurrentLanguage() == Languages::EN) {
    sentence = "Your Score is Better Than " + share + "% of Racers";
  } else {
    // The translated sentence holds "*" where the share goes and "#" where the personal time goes,
    // so the word order is up to each language.
    sentence = ReplaceAll(MultiLanguageControl::GetText("percentSentence"), "*", share);
    sentence = ReplaceAll(sentence, "#", FormatNumber(personal, "00.00"));
  }
  if (engine::Text* t = percentageText.get()) t->SetText(sentence);
}

engine::Routine FinishUi::WaitForBar() {
  const int run = ++waitRun_;
  // At least one frame passes before the bar is looked at, so a fill begun later in the same frame
  // is waited for too. Without a bar the wait ends after that frame.
  do {
    co_await engine::NextFrame();
    // A newer call has begun its own wait, and this one must not show a button for the earlier
    // race.
    if (run != waitRun_) co_return;
  } while (progressBarScript && progressBarScript->FillAnimRunning());
  SeasonManager& seasons = SeasonManager::Instance();
  const AdsAll* ads = AdsAll::Instance();
  // A missing ads object counts as no video. This check alone can leave the screen without a
  // button, as UpdateProcessButton takes a video for granted.
  const bool video = ads && ads->CheckVideoAvailable();
  const FinishChoice choice = DecideFinishButtons(seasons.gameFinishState, seasons.CurrentStage(), video,
                                                  RunS2RemoteSettings::SeasonRewardedStatus);
  if (choice.marker) UpdateProcessButton();
}

void FinishUi::UpdateProcessButton() {
  SeasonManager& seasons = SeasonManager::Instance();
  // With video availability passed as true, the choice is never the empty one, so whether to show
  // anything has to be settled before this call.
  const FinishChoice choice =
      DecideFinishButtons(seasons.gameFinishState, seasons.CurrentStage(), true, RunS2RemoteSettings::SeasonRewardedStatus);
  if (engine::RectTransform* marker = triangle.get()) marker->gameObject().SetActive(true);
  BindMainMenu(choice.mainMenuAction);
  engine::Button* shown = nullptr;
  switch (choice.button) {
    case FinishButton::SeasonCompleted: shown = seasonCompletedButton.get(); break;
    case FinishButton::NextMatch: shown = nextMatchButton.get(); break;
    case FinishButton::TryAgain: shown = tryAgainWithoutVideoButton.get(); break;
    case FinishButton::TryAgainVideo: shown = tryAgainVideoButton.get(); break;
    case FinishButton::None: break;
  }
  if (shown) shown->gameObject().SetActive(true);
  if (choice.rewardedButtonShown) AnalyticsManager::RewardedButtonShown();
  if (engine::RectTransform* marker = triangle.get(); marker && progressBarScript) {
    engine::Vector2 at = marker->anchoredPosition();
    // The position is read as the bar stands now, which is why the wait comes first: during a fill
    // the marker would be left at a passing value. Its height is kept.
    at.x = progressBarScript->GetCurrentBarPosition();
    marker->SetAnchoredPosition(at);
  }
}

}  // namespace race::GameUI
