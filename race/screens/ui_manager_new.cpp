/*
 * Decides which screen of the race is up. ShowPanel shows one panel of _uiPanels and hides the
 * others, driven by the game manager's start, finish and search events and by the function slots
 * of ScreenCalls, which let callers reach the screens without knowing this class. Awake claims the
 * shared instance and fills those slots; Start then shows the menu and subscribes to the events.
 * An instance that fails the claim does none of this.
 */
#include "race/screens/ui_manager_new.h"

#include "core/numeric.h"
#include "core/static_instance.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/services/services.h"
#include "race/matchmaking/search_ui.h"
#include "race/race_screen_calls.h"
#include "race/records/world_record_ui.h"
#include "race/run_s2_game_manager.h"
#include "race/run_s2_remote_settings.h"
#include "race/screens/finish_ui.h"
#include "race/screens/game_play_ui.h"
#include "race/screens/main_menu_ui.h"
#include "race/texts/multi_language_control.h"
#include "shell/shell_settings.h"

namespace race::GameUI {

void UiManagerNew::ClearStatics() { instance_.reset(); }

void UiManagerNew::Awake() {
  // A second manager stops here, leaving the first one's screen calls in place.
  if (!core::ClaimStaticInstanceQuietly(instance_, *this)) return;
  BuildPanelList();
  InstallScreenCalls();
}

// A missing panel leaves an empty Ref in its place, so the indexes after it still match.
void UiManagerNew::BuildPanelList() {
  // In the order of UiPanelType, so a panel's place in the list is its type's value.
  _uiPanels = {engine::Ref<UiPanelBase>(mainMenuUi.get()), engine::Ref<UiPanelBase>(finishUi.get()),
               engine::Ref<UiPanelBase>(searchUi.get()), engine::Ref<UiPanelBase>(gamePlayUi.get()),
               engine::Ref<UiPanelBase>(worldRecordUi.get())};
}

void UiManagerNew::Start() {
  // An instance that lost the claim must not subscribe, or each event would be handled twice.
  if (instance_.get() != this) return;
  BuildPanelList();  // references set after creation count too
  ShowPanel(UiPanelType::MainMenu);
  RunS2GameManager::GameStartedEvent.AddListener(this, &UiManagerNew::OnGameStarted);
  RunS2GameManager::GameFinishedEvent.AddListener(this, &UiManagerNew::OnGameFinished);
  RunS2GameManager::StartSearchingEvent.AddListener(this, &UiManagerNew::OnSearchStarted);
  subscribed_ = true;
}

void UiManagerNew::OnDestroy() {
  // Stays false for an instance that returned early from Start, which has no listeners to remove.
  if (subscribed_) {
    RunS2GameManager::GameStartedEvent.RemoveListener(this, &UiManagerNew::OnGameStarted);
    RunS2GameManager::GameFinishedEvent.RemoveListener(this, &UiManagerNew::OnGameFinished);
    RunS2GameManager::StartSearchingEvent.RemoveListener(this, &UiManagerNew::OnSearchStarted);
  }
  core::ReleaseStaticInstance(instance_, *this);
}

void UiManagerNew::ShowPanel(UiPanelType panelType) {
  current_ = panelType;
  // Hidden panels get their Show(false) on each call, and a type that matches no index hides the
  // whole list.
  for (size_t i = 0; i < _uiPanels.size(); ++i)
    if (UiPanelBase* panel = _uiPanels[i].get()) panel->Show(static_cast<int>(i) == static_cast<int>(panelType));
  if (engine::GameObject* platform = searchPlatform.get()) platform->SetActive(panelType == UiPanelType::Search);
}

void UiManagerNew::SetLapCount(int currentLap, int maxLap) {
  if (GamePlayUi* ui = gamePlayUi.get()) ui->SetLapCount(currentLap, maxLap);
}

void UiManagerNew::SetEliminatePlayer(int playerID, const std::string& playerName, const engine::Color& color) {
  if (GamePlayUi* ui = gamePlayUi.get()) ui->SetEliminateInfo(playerID, playerName, color);
}

// MainMenuUi::Start checks Values::NoAds() once, so a purchase after that has to hide the button
// here.
void UiManagerNew::NoAdsBuy() {
  if (MainMenuUi* menu = mainMenuUi.get())
    if (engine::Button* button = menu->noAdsButton.get()) button->gameObject().SetActive(false);
}

void UiManagerNew::ShowRateUsPanel() {
  if (engine::GameObject* panel = rateusPanel.get()) panel->SetActive(true);
}

void UiManagerNew::GoToStorePage() { engine::Services::urls().Open(shell::StoreDetailsAddress()); }

void UiManagerNew::OnGameStarted(RunInHouseLevel*) { ShowPanel(UiPanelType::GamePlay); }

void UiManagerNew::OnSearchStarted() {
  ShowPanel(UiPanelType::Search);
  if (SearchUi* search = searchUi.get()) {
    // The callback may outlive this manager, so it holds a Ref and tests it. Starting the game
    // goes through the game manager and does not depend on that test.
    search->StartForSearching([self = engine::Ref<UiManagerNew>(this)] {
      if (RunS2GameManager* manager = RunS2GameManager::Instance()) manager->StartGame(0, false);
      if (UiManagerNew* ui = self.get()) ui->ShowPanel(UiPanelType::GamePlay);
    });
  }
}

void UiManagerNew::OnGameFinished(GameMode mode, int rank) {
  RunS2GameManager* manager = RunS2GameManager::Instance();
  // A record attempt ends on the records panel and returns before the game count is raised, so it
  // does not add to it.
  if (manager && manager->IsInRecordMode()) {
    ShowPanel(UiPanelType::WorldRecord);
    if (WorldRecordUi* records = worldRecordUi.get()) records->SetEndPanel();
    return;
  }
  // Counted before the panel is shown, so code run by the finish screen sees a number that
  // includes this race. The add saturates, so the count cannot wrap to a negative one.
  Values::SetGameCount(core::SaturatingAdd(Values::GameCount(), 1));
  ShowPanel(UiPanelType::Finish);
  if (FinishUi* finish = finishUi.get()) finish->UpdateFinishUi(mode, rank);
}

// Each slot captures a Ref and looks the manager up when called, so a call made after it is
// destroyed does nothing. The panels are looked up at that moment too, which lets them be assigned
// after Awake.
void UiManagerNew::InstallScreenCalls() {
  RaceScreenCalls& calls = ScreenCalls();
  const engine::Ref<UiManagerNew> self(this);
  calls.ShowPanel = [self](RacePanel panel) {
    UiManagerNew* ui = self.get();
    if (!ui) return;
    // Spelled out case by case, so the two enums need not share values.
    switch (panel) {
      case RacePanel::Empty: ui->ShowPanel(UiPanelType::Empty); break;
      case RacePanel::MainMenu: ui->ShowPanel(UiPanelType::MainMenu); break;
      case RacePanel::Search: ui->ShowPanel(UiPanelType::Search); break;
      case RacePanel::GamePlay: ui->ShowPanel(UiPanelType::GamePlay); break;
      case RacePanel::Finish: ui->ShowPanel(UiPanelType::Finish); break;
      case RacePanel::WorldRecord: ui->ShowPanel(UiPanelType::WorldRecord); break;
      // The store lives inside the main menu, so the menu is shown first and then switched to its
      // store view.
      case RacePanel::Store:
        ui->ShowPanel(UiPanelType::MainMenu);
        if (MainMenuUi* menu = ui->mainMenuUi.get()) menu->OpenStore();
        break;
    }
  };
  calls.SetLapCount = [self](int lap, int count) {
    if (UiManagerNew* ui = self.get()) ui->SetLapCount(lap, count);
  };
  calls.SetEliminatePlayer = [self](int id, const std::string& name, const engine::Color& color) {
    if (UiManagerNew* ui = self.get()) ui->SetEliminatePlayer(id, name, color);
  };
  calls.HideEliminateNotice = [self] {
    if (UiManagerNew* ui = self.get())
      if (GamePlayUi* play = ui->gamePlayUi.get()) play->HideEliminateNotice();
  };
  calls.CheckForBonusLevel = [self] {
    if (UiManagerNew* ui = self.get())
      if (MainMenuUi* menu = ui->mainMenuUi.get()) menu->CheckForBonusLevel();
  };
  // This slot and the next reach the board inside the finish panel without calling ShowPanel;
  // bringing the panel up is a separate step.
  calls.FixedRaceFinish = [self] {
    if (UiManagerNew* ui = self.get())
      if (FinishUi* finish = ui->finishUi.get()) finish->leaderBoardPanel.FixedRaceFinish();
  };
  calls.BattleRoyaleFinished = [self] {
    if (UiManagerNew* ui = self.get())
      if (FinishUi* finish = ui->finishUi.get()) finish->leaderBoardPanel.BattleRoyaleFinished();
  };
}

}  // namespace race::GameUI

namespace race {
// Clears the shared manager and the language statics together. The screen calls are not reset here
// and rely on their own Ref tests.
void ClearScreenStatics() {
  GameUI::UiManagerNew::ClearStatics();
  MultiLanguageControl::ClearStatics();
}
}  // namespace race
