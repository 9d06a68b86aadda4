// The manager's routes between the panels: which panel hides and which
// shows for every way from one to another.

#include "cards/screens/loading_controller.h"
#include "cards/screens/main_setting_controller.h"
#include "cards/screens/map_controller.h"
#include "cards/screens/play_game_controller.h"
#include "cards/screens/popup_controller.h"
#include "cards/screens/solute_scene_manager.h"
#include "cards/table/table.h"

namespace cards {

// Gives null when no living chooser has this kind, so callers test the result.
ChooserController* SoluteSceneManager::Chooser(ChooserKind kind) const {
  for (const engine::Ref<ChooserController>& ref : choosers_)
    if (ChooserController* chooser = ref.get(); chooser && chooser->kind() == kind) return chooser;
  return nullptr;
}

void SoluteSceneManager::HideChoosers() {
  for (const engine::Ref<ChooserController>& ref : choosers_)
    if (ChooserController* chooser = ref.get()) chooser->HideChooser();
}

void SoluteSceneManager::ShowHome(bool isPlayGame) {
  if (SoluteHomeController* home = home_.get()) home->ShowHome(isPlayGame);
}

void SoluteSceneManager::OpenMap() {
  // Only a chosen level makes the game an arcade one; a look at the maps keeps the classic game.
  if (SoluteHomeController* home = home_.get()) home->HideHome();
  if (MapController* map = map_.get()) map->ShowMap();
}

// A classic game already under way is only shown again; a new deal comes just when the mode
// changes.
void SoluteSceneManager::PlayClassic() {
  PlayGameController* screen = play_.get();
  if (!screen) return;
  // No level has the number -1, so the next StartLevel deals anew whichever level is chosen.
  CurrentLevel = -1;
  if (SoluteHomeController* home = home_.get()) home->HideHome();
  screen->ShowPlayGame();
  if (m_GameMode != GameMode::Classis) {
    // The mode must change before NewGame, which reads it to decide between a level and a classic
    // deal.
    m_GameMode = GameMode::Classis;
    screen->NewGame();
  }
}

// Choosing the level already in play returns to its game as it stands; a different number starts a
// new deal.
void SoluteSceneManager::StartLevel(const MapData& record, int level) {
  PlayGameController* screen = play_.get();
  if (!screen) return;
  if (MapController* map = map_.get()) map->HideMap();
  screen->ShowPlayGame();
  m_GameMode = GameMode::Arcade;
  // Set before any deal, because a win writes its stars and score into this record.
  CurrentMapData = record;
  if (CurrentLevel != level) {
    CurrentLevel = level;
    // Levels count from 0 and maps from 1, so the whole division gives 0 for the first levels and
    // the 1 makes that map 1.
    CurrentMap = level / kLevelsPerMapArithmetic + 1;
    screen->NewGame();
  }
}

// The flag picks the panel to hide here and, handed through the settings, the panel CloseSettings
// brings back.
void SoluteSceneManager::OpenSettings(bool fromPlay) {
  if (fromPlay) {
    if (PlayGameController* screen = play_.get()) screen->HidePlayGame();
  } else if (SoluteHomeController* home = home_.get()) {
    home->HideHome();
  }
  if (MainSettingController* settings = settings_.get()) settings->ShowMainSetting(fromPlay);
}

void SoluteSceneManager::CloseSettings(bool fromPlay) {
  if (MainSettingController* settings = settings_.get()) settings->HideMainSetting();
  if (fromPlay) {
    if (PlayGameController* screen = play_.get()) screen->ShowPlayGame();
  } else {
    ShowHome(false);
  }
}

// Hides nothing itself: the settings have already hidden themselves before asking for a chooser.
void SoluteSceneManager::OpenChooser(ChooserKind kind, bool fromPlay) {
  if (ChooserController* chooser = Chooser(kind)) chooser->ShowChooser(fromPlay);
}

// The chooser has hidden itself by now, and the flag goes back to the settings for their own back
// click.
void SoluteSceneManager::CloseChooser(bool fromPlay) {
  if (MainSettingController* settings = settings_.get()) settings->ShowMainSetting(fromPlay);
}

void SoluteSceneManager::LeavePlay() {
  if (PlayGameController* screen = play_.get()) screen->HidePlayGame();
  ShowHome(true);
}

void SoluteSceneManager::ShowRate() {
  if (PopUpRateController* rate = rate_.get()) rate->ShowPopUpRate();
}

void SoluteSceneManager::ApplyCardBack(int index) {
  // Without a table the call does nothing.
  if (Table* table = Table::m_Instance) table->ChangeCardBack(index);
}

void SoluteSceneManager::ApplyCardFace(int index) {
  if (Table* table = Table::m_Instance) table->ChangeCardFace(index);
}

void SoluteSceneManager::ApplyBackground(int index) {
  if (MainSettingController* settings = settings_.get()) settings->ApplyBackground(index);
}

}  // namespace cards
