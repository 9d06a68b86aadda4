/*
 * Runs the card scene: it keeps settings, best times and arcade progress in key-value storage and
 * decides which panel the back key leads to. Awake finds the panels, fills in missing keys and
 * loads the progress; Start relies on that to apply the chosen looks, resume a stored board and
 * put up the loading panel. CurrentLevel counts from 0 across all maps, and CurrentMap, counted
 * from 1, is derived from it. The home panel passes its buttons on to the manager, while the sound
 * switch turns a stored string into the listener volume.
 */
#include "cards/screens/solute_scene_manager.h"

#include <algorithm>

#include "cards/screens/loading_controller.h"
#include "cards/screens/main_setting_controller.h"
#include "cards/screens/map_controller.h"
#include "cards/screens/panel.h"
#include "cards/screens/play_game_controller.h"
#include "cards/screens/popup_controller.h"
#include "cards/table/audio_controller.h"
#include "cards/table/table.h"
#include "cards/table/unreadable_text.h"
#include "core/data_storage.h"
#include "core/static_instance.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/services/services.h"
#include "shell/main_all.h"
#include "shell/my_ads.h"
#include "shell/shell_settings.h"

namespace cards {

namespace {
// Every stored value of the game goes through the one typed access.
DataStorage Storage() { return DataStorage(); }
// Slots are numbered from 1, so the first key is "TOP_SCOREKLONDIKE1".
std::string TopKey(int i) { return std::string(SoluteSceneManager::TOP_SCORE) + std::to_string(i); }
}  // namespace

void SoluteSceneManager::Awake() {
  instance = this;
  home_ = engine::FindObjectOfType<SoluteHomeController>(true);
  loading_ = engine::FindObjectOfType<LoadingController>(true);
  map_ = engine::FindObjectOfType<MapController>(true);
  settings_ = engine::FindObjectOfType<MainSettingController>(true);
  play_ = engine::FindObjectOfType<PlayGameController>(true);
  rate_ = engine::FindObjectOfType<PopUpRateController>(true);
  choosers_.clear();
  for (ChooserController* chooser : engine::FindObjectsOfType<ChooserController>(true)) choosers_.emplace_back(chooser);
  // Only missing keys are written, so the player's earlier choices survive a restart.
  for (const char* key : {CARD_BACK, CARD_FACE, BACK_GROUND})
    if (!Storage().HasKey(key)) Storage().SetValue(key, 0);
  if (!Storage().HasKey(GAME_MODE)) Storage().SetValue(GAME_MODE, 1);
  if (!Storage().HasKey(USER_DATA)) CreateNewDataUser();
  // Passing 10000, the mark for no time, creates the slots on a first run without recording a
  // result.
  SaveTopScore(10000);
  LoadUserData();
}

void SoluteSceneManager::OnDestroy() {
  core::ReleaseStaticInstance(instance, *this);
}

void SoluteSceneManager::Start() {
  if (Table* table = Table::m_Instance) {
    table->ChangeCardBack(GetCardBack());
    table->ChangeCardFace(GetCardFace());
  }
  ApplyBackground(GetBackGround());
  if (Storage().HasKey(DATA_GAME)) {
    LoadDataGame();
    // The level text is refreshed after LoadDataGame because that call may change the current
    // level and mode.
    if (PlayGameController* screen = play_.get()) screen->LoadLevelText();
  } else {
    Storage().SetValue(DATA_GAME, "");
  }
  // The panels may start in any state, so each is set explicitly, leaving the loading panel in
  // front.
  if (SoluteHomeController* home = home_.get()) home->HideHome();
  if (LoadingController* loading = loading_.get()) loading->ShowLoading();
  if (MainSettingController* settings = settings_.get()) settings->HideMainSetting();
  HideChoosers();
  if (PlayGameController* screen = play_.get()) screen->HidePlayGame();
  if (MapController* map = map_.get()) map->HideMap();
  if (PopUpRateController* rate = rate_.get()) rate->HidePopUpRate();
}

void SoluteSceneManager::Update() {
  // Both sources share one condition, so a press reported by both in the same frame goes back only
  // one step.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) || engine::Input::backPressed()) OnButtonBackNativeClick();
  if (PlayGameController::testKeys && engine::Input::GetKeyDown(engine::KeyCode::C))
    if (PlayGameController* screen = play_.get()) screen->ShowLose();
}

// The index is limited on reading and the stored value is left alone: a stored 7 with 5 pictures
// reads as 4. The inner max keeps the upper bound at 0 when the count is 0, since clamp needs its
// bounds in order.
int SoluteSceneManager::GetCardBack() const { return std::clamp(Storage().GetValue(CARD_BACK, 0), 0, std::max(cardBackCount - 1, 0)); }
int SoluteSceneManager::GetCardFace() const { return std::clamp(Storage().GetValue(CARD_FACE, 0), 0, std::max(cardFaceCount - 1, 0)); }
int SoluteSceneManager::GetBackGround() const {
  return std::clamp(Storage().GetValue(BACK_GROUND, 0), 0, std::max(backgroundCount - 1, 0));
}
int SoluteSceneManager::GetGameMode() const { return Storage().GetValue(GAME_MODE, 1); }

namespace {
// The HasKey test matters for 0: a missing key also reads as 0 here and would otherwise never be
// written.
void SetIfChanged(const char* key, int value) {
  if (!Storage().HasKey(key) || Storage().GetValue(key, 0) != value) Storage().SetValue(key, value);
}
}  // namespace

void SoluteSceneManager::SetCardBack(int value) { SetIfChanged(CARD_BACK, value); }
void SoluteSceneManager::SetCardFace(int value) { SetIfChanged(CARD_FACE, value); }
void SoluteSceneManager::SetBackGround(int value) { SetIfChanged(BACK_GROUND, value); }
void SoluteSceneManager::SetGameMode(int value) { SetIfChanged(GAME_MODE, value); }

// The first slot's key stands for all of them. When it is missing, the call only creates the slots
// and drops the given time, so the call in Awake has to come before any real result.
void SoluteSceneManager::SaveTopScore(int time) {
  if (!Storage().HasKey(TopKey(1))) {
    for (int i = 1; i <= NumberTopScore; ++i) Storage().SetValue(TopKey(i), 10000);
    return;
  }
  std::array<int, 3> best = GetTopScore();
  InsertBestTime(best, time);
  for (int i = 1; i <= NumberTopScore; ++i) Storage().SetValue(TopKey(i), best[static_cast<size_t>(i - 1)]);
}

// The array has three places and the loop runs to NumberTopScore, so the two must change together.
std::array<int, 3> SoluteSceneManager::GetTopScore() const {
  std::array<int, 3> best{};
  for (int i = 1; i <= NumberTopScore; ++i) {
    int t = Storage().GetValue(TopKey(i), 10000);
    // A time is seconds from 0 to "none" (10000); anything else was not written by a game.
    if (t < 0 || t > 10000) {
      engine::Log::Warning("Klondike: the stored best time \"" + TopKey(i) + "\" (" + std::to_string(t) + ") is out of range; it reads as none");
      t = 10000;
    }
    best[static_cast<size_t>(i - 1)] = t;
  }
  return best;
}

// RecordWin updates the maps and returns the level to go on with, so the map number and the saved
// text must come after it. LEVEL_MAX only rises, so replaying an early level does not lower it.
void SoluteSceneManager::SavePoint() {
  const int old = CurrentLevel;
  CurrentLevel = RecordWin(AllMapData, old, CurrentMapData);
  CurrentMap = CurrentLevel / kLevelsPerMapArithmetic + 1;
  SaveData();
  if (CurrentLevel > Storage().GetValue(LEVEL_MAX, 0)) Storage().SetValue(LEVEL_MAX, CurrentLevel);
}

void SoluteSceneManager::SaveData() { Storage().SetValue(USER_DATA, ProgressText(AllMapData)); }

// Unreadable progress is replaced by a new one and parsed again; if even that fails, the maps end
// up empty rather than unset.
void SoluteSceneManager::LoadUserData() {
  std::optional<AllMaps> maps = ParseProgressText(Storage().GetValue(USER_DATA, ""));
  if (!maps) {
    engine::Log::Warning("Klondike: the arcade progress is unreadable; it starts over");
    // The old text must be kept before CreateNewDataUser, which overwrites the same key.
    KeepUnreadable(USER_DATA, Storage().GetValue(USER_DATA, ""));
    CreateNewDataUser();
    maps = ParseProgressText(Storage().GetValue(USER_DATA, ""));
  }
  AllMapData = maps ? std::move(*maps) : AllMaps{};
}

void SoluteSceneManager::CreateNewDataUser() { Storage().SetValue(USER_DATA, NewProgressText(MapNumber, LevelPerMap)); }

void SoluteSceneManager::LoadDataGame() {
  const std::string text = Storage().GetValue(DATA_GAME, "");
  if (text.empty()) return;
  Table* table = Table::m_Instance;
  // When there is no table or it rejects the text, level and mode stay as they were. The second
  // argument is the total number of levels, 15 * 20 = 300 by default.
  if (!table || !table->LoadDataGame(text, MapNumber * LevelPerMap)) return;
  CurrentLevel = Table::levelInPlay;
  // A negative level marks a classic board; from 0 up it is an arcade level.
  if (CurrentLevel >= 0) {
    // The record is built anew from the level, with its place in the map counted from 1, and is
    // not looked up in AllMapData.
    CurrentMapData = MapData(CurrentLevel % kLevelsPerMapArithmetic + 1, 1, 1, 1);
    CurrentMap = CurrentLevel / kLevelsPerMapArithmetic + 1;
    m_GameMode = GameMode::Arcade;
  } else {
    m_GameMode = GameMode::Classis;
  }
}

// Only the stored text goes; AllMapData stays in memory, and a later SaveData would write it back.
void SoluteSceneManager::ClearData() { Storage().DeleteKey(USER_DATA); }
void SoluteSceneManager::ClearDataGame() { Storage().DeleteKey(DATA_GAME); }

// Returns how many level records the current map holds, not CurrentLevel, and 0 when the map is
// not in the data.
int SoluteSceneManager::GetCurrentLevel() const {
  auto it = AllMapData.find(CurrentMap);
  return it == AllMapData.end() ? 0 : static_cast<int>(it->second.size());
}

// Splits CurrentLevel into a map from 1 and a place from 0. If kLevelsPerMapArithmetic were 20,
// level 45 would give map 3 and place 5, the sixth record there.
void SoluteSceneManager::NextLevel() {
  const int map = CurrentLevel / kLevelsPerMapArithmetic + 1;
  const int place = CurrentLevel % kLevelsPerMapArithmetic;
  auto it = AllMapData.find(map);
  if (it != AllMapData.end() && place < static_cast<int>(it->second.size())) {
    CurrentMapData = it->second[static_cast<size_t>(place)];
  } else {
    // Past the last map: the last level is played again.
    CurrentLevel = std::max(CurrentLevel - 1, 0);
    const int lastMap = CurrentLevel / kLevelsPerMapArithmetic + 1;
    // The empty check guards size() - 1, which would wrap around on an unsigned zero; min then
    // keeps the place inside a map with fewer records.
    if (auto last = AllMapData.find(lastMap); last != AllMapData.end() && !last->second.empty())
      CurrentMapData = last->second[std::min(static_cast<size_t>(CurrentLevel % kLevelsPerMapArithmetic), last->second.size() - 1)];
  }
  CurrentMap = CurrentLevel / kLevelsPerMapArithmetic + 1;
}

void SoluteSceneManager::BackToHub() {
  if (MainAll* main = m_MainAll.get()) main->BackMM();
}

// Each press closes one layer. The panels are tested in a fixed order and the first one shown
// takes the press, so a new panel needs its place in this chain.
void SoluteSceneManager::OnButtonBackNativeClick() {
  SoluteHomeController* home = home_.get();
  MapController* map = map_.get();
  MainSettingController* settings = settings_.get();
  PlayGameController* screen = play_.get();
  if (home && home->IsShown()) {
    // The collection goes on: back to the hub, not out of the app.
    BackToHub();
    return;
  }
  if (map && map->IsShown()) {
    map->HideMap();
    ShowHome(home ? home->isPlayGame : false);
    return;
  }
  for (const engine::Ref<ChooserController>& ref : choosers_)
    if (ChooserController* chooser = ref.get(); chooser && chooser->IsShown()) {
      // The origin is passed on to the settings, so the next press can still tell whether to
      // return to the game or to home.
      const bool fromPlay = chooser->IsPlayGame;
      HideChoosers();
      if (settings) settings->ShowMainSetting(fromPlay);
      return;
    }
  if (settings && settings->IsShown()) {
    settings->HideMainSetting();
    // Settings opened during a game lead back to the table; otherwise home returns with the flag
    // it already had.
    if (settings->IsPlayGame && screen) screen->ShowPlayGame();
    else ShowHome(home ? home->isPlayGame : false);
    return;
  }
  // None of the tested panels is shown, so the press is taken as leaving the play screen.
  if (screen) screen->HidePlayGame();
  ShowHome(true);
}

void SoluteHomeController::Awake() { instance = this; }

void SoluteHomeController::OnDestroy() {
  core::ReleaseStaticInstance(instance, *this);
}

// The flag is kept because the back handling passes it on when home is shown again.
void SoluteHomeController::ShowHome(bool isplay) {
  isPlayGame = isplay;
  solute_panel::Show(Alpha.get());
}

void SoluteHomeController::HideHome() { solute_panel::Hide(Alpha.get()); }

bool SoluteHomeController::IsShown() const { return solute_panel::IsShown(Alpha.get()); }

void SoluteHomeController::OnArcadeClick() {
  AudioController::Button();
  if (SoluteSceneManager* manager = SoluteSceneManager::instance) manager->OpenMap();
}

void SoluteHomeController::OnClassicClick() {
  if (MyAds* ads = MyAds::instance()) ads->HideAll();
  AudioController::Button();
  if (SoluteSceneManager* manager = SoluteSceneManager::instance) manager->PlayClassic();
}

void SoluteHomeController::OnSettingClick() {
  AudioController::Button();
  // False tells the settings that they were not opened from a game.
  if (SoluteSceneManager* manager = SoluteSceneManager::instance) manager->OpenSettings(false);
}

void SoluteHomeController::OnMoreClick() {
  AudioController::Button();
  engine::Services::urls().Open(shell::StorePublisherAddress());
}

void SoluteHomeController::OnHomeClick() {
  AudioController::Button();
  if (SoluteSceneManager* manager = SoluteSceneManager::instance) manager->BackToHub();
}

void SoluteHomeController::OnBackClick() {
  AudioController::Button();
  if (SoluteSceneManager* manager = SoluteSceneManager::instance) manager->BackToHub();
}

void SoluteSoundManager::Awake() {
  instance = this;
  // The volume has to be read before Apply changes it, or OnDestroy would give back this scene's
  // own setting.
  volumeBefore_ = engine::AudioListener::volume();
  // Writes the switch back in its two-value form: a missing value, or one other than "TRUE",
  // becomes "FALSE", which means sound on.
  Storage().SetValue(IS_OFF_MUSIC, IsOnAudio() ? "FALSE" : "TRUE");
  // The stored switch holds from the first frame, not only once the settings panel opens.
  Apply();
}

void SoluteSoundManager::OnDestroy() {
  core::ReleaseStaticInstance(instance, *this);
  engine::AudioListener::SetVolume(volumeBefore_);
}

bool SoluteSoundManager::IsOnAudio() { return Storage().GetValue(IS_OFF_MUSIC, "FALSE") != "TRUE"; }
// This and the next two methods change only the stored switch; nothing is heard of it until Apply
// runs.
void SoluteSoundManager::PlayBgMusic() { Storage().SetValue(IS_OFF_MUSIC, "FALSE"); }
void SoluteSoundManager::PauseBgMusic() { Storage().SetValue(IS_OFF_MUSIC, "TRUE"); }
void SoluteSoundManager::OnOffSound() { Storage().SetValue(IS_OFF_MUSIC, IsOnAudio() ? "TRUE" : "FALSE"); }
// On means full volume, 1, not the level found in Awake.
void SoluteSoundManager::Apply() { engine::AudioListener::SetVolume(IsOnAudio() ? 1.0f : 0.0f); }

}  // namespace cards
