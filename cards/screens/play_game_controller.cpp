/*
 * Runs the play screen around the table: buttons, clock, move count, and the win, lose and
 * auto-finish pop-ups. The table reports through the events wired in Awake, and this class answers
 * by changing labels, pop-ups and the clock. Moves and seconds live in the board that Compute
 * holds, so the labels are just a view of it. A win stops the clock and shows the result; the next
 * step plays the table's win animation, whose end starts a new game. In an arcade game the level
 * is saved and advanced before that animation.
 */
#include "cards/screens/play_game_controller.h"

#include <algorithm>

#include "cards/core/progress.h"
#include "cards/screens/panel.h"
#include "cards/screens/popup_controller.h"
#include "cards/screens/solute_scene_manager.h"
#include "cards/table/audio_controller.h"
#include "cards/table/compute.h"
#include "cards/table/layout.h"
#include "cards/table/table.h"
#include "core/static_instance.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "shell/ads_all.h"

namespace cards {

namespace {

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
  if (engine::Button* b = button.get()) b->SetInteractable(on);
}

}  // namespace

void PlayGameController::Awake() {
  instance = this;
  // The table must have set its instance before this runs, or none of its events are wired here.
  if (Table* table = Table::m_Instance) {
    TableEvents& on = table->events;
    on.movesChanged = [this](int moves) { ShowMove(moves); };
    on.firstTouch = [this] { StartTimeCount(); };
    on.dealt = [this] { ActiveUI(true); };
    on.resumed = [this](int moves, int seconds) {
      // A resumed game waits for its first touch before the clock counts.
      clockRunning_ = false;
      ActiveUI(true);
      // Only the labels change here; the resumed values are not written back to the board.
      ShowMove(moves);
      ShowTime(seconds);
    };
    on.hintButtons = [this](bool on) { ActiveHintButton(on); };
    on.lost = [this] { ShowLose(); };
    on.autoFinishOffered = [this] { ShowAutoWin(); };
    on.won = [this] { ShowWin(); };
    on.winShowStarted = [this] { EnableNewGame(); };
    on.winShowEnded = [this] { NewGame(); };
  }
  if (PopupController* popup = m_PopupController.get()) {
    popup->onRetry = [] {
      if (Table* table = Table::m_Instance) table->ShowAnimationWIn();
    };
    popup->onNext = [this] { OnResultNext(); };
  }
}

void PlayGameController::Start() {
  // The pop-ups start hidden, also when a resumed game goes on without a new deal.
  solute_panel::Hide(LosePopUp.get());
  solute_panel::Hide(AutoWinPopUp.get());
  if (PopupController* popup = m_PopupController.get()) popup->HidePopup();
}

// An arcade win is saved on this step by RunWin. A classic one was already saved in ShowWin, so it
// just goes on to the animation.
void PlayGameController::OnResultNext() {
  SoluteSceneManager* manager = SoluteSceneManager::instance;
  if (manager && manager->m_GameMode == GameMode::Arcade) {
    RunWin();
    return;
  }
  if (PopupController* popup = m_PopupController.get()) popup->HidePopup();
  if (Table* table = Table::m_Instance) {
    table->ShowAnimationWIn();
    table->EnablekAllCard();
  }
}

void PlayGameController::OnDestroy() {
  core::ReleaseStaticInstance(instance, *this);
}

void PlayGameController::Update() {
  if (!testKeys || !IsShown()) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::Space)) ShowWin();
}

// Without a Compute the count reads as 0.
int PlayGameController::MoveCount() const { return Compute::m_Instance ? Compute::m_Instance->m_Board.MoveCount : 0; }

void PlayGameController::SetMoveCount(int count) {
  if (Compute::m_Instance) Compute::m_Instance->m_Board.MoveCount = count;
  ShowMove(count);
}

int PlayGameController::Time() const { return Compute::m_Instance ? Compute::m_Instance->m_Board.Time : 0; }

void PlayGameController::SetTime(int seconds) {
  if (Compute::m_Instance) Compute::m_Instance->m_Board.Time = seconds;
  ShowTime(seconds);
}

void PlayGameController::ShowMove(int count) { SetText(MoveText, "Move : " + std::to_string(count)); }

// 125 seconds show as 02:05. The minutes have no upper limit: 6000 seconds show as 100:00.
void PlayGameController::ShowTime(int t) { SetText(TimeText, "Time " + TwoDigits(t / 60) + ":" + TwoDigits(t % 60)); }

void PlayGameController::StartTimeCount() {
  // Stays set while a pop-up holds the clock, which tells HideAutoPopUp that there is a count to
  // resume.
  clockRunning_ = true;
  InvokeRepeating("AddTime", 0, 1, [this] { AddTime(); });
}

void PlayGameController::ResumeTimeCount() {
  // Ends a repeat that may still run, since two of them would count each second twice. The new one
  // waits a full second before it adds.
  CancelInvoke("AddTime");
  InvokeRepeating("AddTime", 1, 1, [this] { AddTime(); });
}

void PlayGameController::AddTime() { SetTime(CountedUp(Time())); }

// Switching off also stops the clock, but switching on does not start it; StartTimeCount or
// ResumeTimeCount does that.
void PlayGameController::ActiveUI(bool isPlay) {
  if (!isPlay) StopTimeCount();
  SetInteractable(m_NewGame, isPlay);
  SetInteractable(m_Undo, isPlay);
  SetInteractable(m_Hint, isPlay);
}

void PlayGameController::ActiveHintButton(bool on) {
  SetInteractable(m_Hint, on);
  SetInteractable(m_Undo, on);
}

// The undo button has two roles: while isAuto is set, Undo runs the auto finish instead of taking
// a move back.
void PlayGameController::ShowAutoWinButton(bool on) {
  SetText(UndoText, on ? "Auto" : "Undo");
  isAuto = on;
}

void PlayGameController::EnableNewGame() { SetInteractable(m_NewGame, true); }

void PlayGameController::LoadLevelText() {
  SoluteSceneManager* manager = SoluteSceneManager::instance;
  if (manager && manager->m_GameMode == GameMode::Arcade)
    SetText(LevelText, "Level: " + std::to_string(manager->CurrentLevel + 1));
  else
    SetText(LevelText, "");
}

void PlayGameController::ShowPlayGame() {
  solute_panel::Show(PlayGame.get());
  // Hiding the screen moves the camera 10000 up, away from the table; showing it must bring the
  // camera back.
  if (engine::Camera* camera = MainCamera.get()) camera->transform().SetPosition({0, 0, -800});
  if (PopupController* popup = m_PopupController.get()) popup->HidePopup();
}

void PlayGameController::HidePlayGame() {
  solute_panel::Hide(PlayGame.get());
  if (engine::Camera* camera = MainCamera.get()) camera->transform().SetPosition({0, 10000, -800});
}

bool PlayGameController::IsShown() const { return solute_panel::IsShown(PlayGame.get()); }

// Clears the pop-ups, resets the table and deals after a pause. The buttons stay off until the
// table reports the deal as done.
void PlayGameController::NewGame() {
  SoluteSceneManager* manager = SoluteSceneManager::instance;
  // The draw mode is taken from the manager for each new game, with one card as the fallback.
  SoliteGameData::MODEDRAW =
      (!manager || manager->GetGameMode() == 1) ? SoliteGameData::eModeDraw::OneCard : SoliteGameData::eModeDraw::ThreeCard;
  AudioController::Button();
  if (AdsAll* ads = AdsAll::Instance()) ads->ShowInterstitial();
  if (PopupController* popup = m_PopupController.get()) popup->HidePopup();
  // This call also turns the undo button to Auto, enables the buttons and may resume the clock.
  // The lines below undo all three, so they must come after it.
  HideAutoPopUp();
  HideLosePopUp();
  Table* table = Table::m_Instance;
  if (table && table->isShowAnimation) table->StopAnimation();
  ShowAutoWinButton(false);
  // The table gets the level number in an arcade game and -1 in a classic one, before it is reset
  // and dealt.
  Table::levelInPlay = manager && manager->m_GameMode == GameMode::Arcade ? manager->CurrentLevel : -1;
  if (table) {
    table->ResetTable();
    // Drops a deal still waiting, so two new games within 0.6 seconds lead to one deal.
    CancelInvoke("Deal");
    Invoke("Deal", 0.6f, [] {
      if (Table* t = Table::m_Instance) t->CHIABAI();
    });
  }
  ActiveUI(false);
  clockRunning_ = false;
  // Both setters write to the board as well as the labels, so the new game starts from 0 in each.
  SetTime(0);
  SetMoveCount(0);
  LoadLevelText();
}

void PlayGameController::ShowWin() {
  StopTimeCount();
  // Cleared so that the HideAutoPopUp call in the next NewGame does not set the clock going again.
  clockRunning_ = false;
  if (AudioController* audio = AudioController::instance) audio->PlayWinGame(true);
  ResultView view;
  view.time = Time();
  SoluteSceneManager* manager = SoluteSceneManager::instance;
  view.arcade = manager && manager->m_GameMode == GameMode::Arcade;
  if (view.arcade) {
    // Shown from 1 and held to the number of levels: with 5 maps of 20, CurrentLevel 99 gives 100
    // and nothing goes beyond.
    view.level = std::min(manager->CurrentLevel + 1, manager->MapNumber * manager->LevelPerMap);
  } else if (manager) {
    view.best = manager->GetTopScore();
  }
  if (PopupController* popup = m_PopupController.get()) popup->ShowPopup(view);
  // With a setting of 5 the rating panel comes after levels 5, 10 and so on. The test for more
  // than 0 keeps the remainder from dividing by zero.
  if (view.arcade && manager->NumberLevelShowPopUp > 0 && view.level % manager->NumberLevelShowPopUp == 0) manager->ShowRate();
  // The classic time enters the best three once the pop-up shows the three before it.
  if (!view.arcade) SaveGame();
  ActiveUI(false);
}

void PlayGameController::SaveGame() {
  SoluteSceneManager* manager = SoluteSceneManager::instance;
  if (!manager) return;
  const int t = Time();
  if (manager->m_GameMode == GameMode::Arcade) {
    // The time becomes stars and a score in the current record first, because SavePoint takes no
    // values of its own.
    const StarResult result = StarsForTime(t, SoliteGameData::TIMERATE);
    manager->CurrentMapData.Star = result.stars;
    manager->CurrentMapData.Score = result.score;
    manager->SavePoint();
  } else {
    manager->SaveTopScore(t);
  }
}

void PlayGameController::RunWin() {
  // Must come before NextLevel: the result belongs in the record of the level just won, not the
  // one that follows.
  SaveGame();
  if (SoluteSceneManager* manager = SoluteSceneManager::instance) manager->NextLevel();
  if (PopupController* popup = m_PopupController.get()) popup->HidePopup();
  if (Table* table = Table::m_Instance) {
    table->ShowAnimationWIn();
    table->EnablekAllCard();
  }
}

void PlayGameController::ShowLose() {
  solute_panel::Show(LosePopUp.get());
  ActiveHintButton(false);
  // Stops the clock too, so the time stands still while the pop-up shows.
  ActiveUI(false);
  if (AudioController* audio = AudioController::instance) audio->PlayLoseGame(true);
}

void PlayGameController::RunLose() {
  if (AudioController* audio = AudioController::instance) audio->PlayLoseGame(false);
  AudioController::Button();
  HideLosePopUp();
  if (Table* table = Table::m_Instance) table->EnablekAllCard();
  NewGame();
}

void PlayGameController::ShowAutoWin() {
  if (AudioController* audio = AudioController::instance) audio->PlayAutoWin(true);
  solute_panel::Show(AutoWinPopUp.get());
  // Holds the clock but leaves clockRunning_ as it is, so declining the offer can resume the
  // count.
  ActiveUI(false);
}

// Reached from Undo as well, once the offer was declined and the button reads Auto.
void PlayGameController::RunAutoWin() {
  AudioController::Button();
  solute_panel::Hide(AutoWinPopUp.get());
  if (Table* table = Table::m_Instance) table->RunAutoWin();
  ShowWin();
}

// Declining keeps the offer open on the undo button. NewGame calls this too and then resets what
// it sets.
void PlayGameController::HideAutoPopUp() {
  AudioController::Button();
  solute_panel::Hide(AutoWinPopUp.get());
  ShowAutoWinButton(true);
  ActiveUI(true);
  // A game finished by hand after "Not now" is timed whole: the clock goes on from where the offer stopped it.
  if (clockRunning_) ResumeTimeCount();
}

void PlayGameController::HideLosePopUp() { solute_panel::Hide(LosePopUp.get()); }

void PlayGameController::Hint() {
  AudioController::Button();
  if (Table* table = Table::m_Instance) table->ShowHint();
}

void PlayGameController::Undo() {
  AudioController::Button();
  Table* table = Table::m_Instance;
  if (!table) return;
  // Tested before the idle check, so the auto finish does not wait for the table to come to rest.
  if (isAuto) {
    RunAutoWin();
    return;
  }
  // No undo while a move, flip or draw still animates: the board and its pictures stay together.
  if (table->IsIdle() && Compute::m_Instance) Compute::m_Instance->Undo();
}

void PlayGameController::OnSettingClick() {
  AudioController::Button();
  // Passing true makes the settings' back click return to this screen instead of the home.
  if (SoluteSceneManager* manager = SoluteSceneManager::instance) manager->OpenSettings(true);
  else HidePlayGame();
}

void PlayGameController::OnButtonBackClick() {
  AudioController::Button();
  if (SoluteSceneManager* manager = SoluteSceneManager::instance) manager->LeavePlay();
  else HidePlayGame();
}

}  // namespace cards
