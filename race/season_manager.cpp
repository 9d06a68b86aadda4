/*
 * Counts won races as stages of a season and keeps both numbers in DataStorage, not in the object.
 * Initialize ties it to the race manager's events: loading turns surplus stages into seasons, and
 * a race finished outside record mode moves the progress on, then waits for the player's choice. A
 * win is stored before that wait; the season event after it, and the stage reset after a loss,
 * come only with the choice.
 */
#include "race/season_manager.h"

#include <memory>
#include <string>

#include "core/data_storage.h"
#include "core/numeric.h"
#include "core/routines/basic_routine_handler.h"
#include "engine/log/log.h"
#include "race/race_screen_calls.h"
#include "race/run_s2_game_manager.h"

namespace race {

namespace {
std::unique_ptr<SeasonManager>& Slot() {
  static std::unique_ptr<SeasonManager> slot;
  return slot;
}
}  // namespace

// Built on first use. Clear destroys the object, so a reference kept across it dangles, and the
// next call here gives a new one that hears no race events until Initialize runs.
SeasonManager& SeasonManager::Instance() {
  if (!Slot()) Slot() = std::make_unique<SeasonManager>();
  return *Slot();
}

void SeasonManager::Clear() { Slot().reset(); }

int SeasonManager::CurrentSeason() const {
  const int stored = DataStorage().GetValue("CurrentSeason", 1);
  if (stored >= 1) return stored;
  engine::Log::Warning("stored season " + std::to_string(stored) + " is below 1: season 1 is played");
  return 1;
}
void SeasonManager::SetCurrentSeason(int value) { DataStorage().SetValue("CurrentSeason", value); }
int SeasonManager::CurrentStage() const {
  const int stored = DataStorage().GetValue("CurrentStage", 0);
  // More won races than any season holds cannot have been stored by a race: carried over
  // season by season it would keep the game busy for ever.
  if (stored >= 0 && stored <= kMaxStoredStage) return stored;
  engine::Log::Warning("stored stage " + std::to_string(stored) + " is out of range: the season starts again");
  return 0;
}
void SeasonManager::SetCurrentStage(int value) { DataStorage().SetValue("CurrentStage", value); }

int SeasonManager::StageCountInCurrentSeason() const {
  const RunS2GameManager* m = RunS2GameManager::Instance();
  return m ? m->GetWinCount(CurrentSeason()) : 3;
}

void SeasonManager::Initialize() {
  // Dropping the old pair first keeps a repeated call from counting one win twice.
  if (initialized_) {
    RunS2GameManager::GameFinishedEvent.RemoveListener(finishedId_);
    RunS2GameManager::LoadingFinishedEvent.RemoveListener(loadedId_);
  }
  finishedId_ = RunS2GameManager::GameFinishedEvent.AddListener([this](GameMode m, int r) { OnGameFinished(m, r); });
  loadedId_ = RunS2GameManager::LoadingFinishedEvent.AddListener([this] { OnGameLoaded(); });
  initialized_ = true;
}

void SeasonManager::CompleteStage() {
  SetCurrentStage(core::SaturatingAdd(CurrentStage(), 1));
  OnStageCompleted.Invoke(CurrentStage());
}

void SeasonManager::FinishSeason() { OnSeasonCompleted.Invoke(CurrentSeason()); }

// A loss costs the season's wins only while SeasonRewardedStatus is on; otherwise the stage stays
// and no event goes out.
void SeasonManager::FailSeason() {
  if (!RunS2RemoteSettings::SeasonRewardedStatus) return;
  SetCurrentStage(0);
  OnSeasonFailed.Invoke(CurrentSeason());
}

// Carries surplus wins over, rereading the count because the next season may need another number.
// With 3 wins a season, season 1 at stage 7 goes to season 2 at stage 4, then season 3 at stage 1,
// and raises the completed event twice, with 2 and 3.
void SeasonManager::OnGameLoaded() {
  // A win count of 0 or less would never let this loop end.
  for (int count = StageCountInCurrentSeason(); count > 0 && CurrentStage() >= count;
       count = StageCountInCurrentSeason()) {
    SetCurrentStage(CurrentStage() - count);
    SetCurrentSeason(core::SaturatingAdd(CurrentSeason(), 1));
    FinishSeason();
  }
}

void SeasonManager::OnGameFinished(GameMode gameMode, int rank) {
  RunS2GameManager* manager = RunS2GameManager::Instance();
  if (manager && manager->IsInRecordMode()) return;
  Call(ScreenCalls().SoundBGALLStop);
  std::function<void(UserActionOnFinish)> answer;
  if (rank == 1) {
    Call(ScreenCalls().PlaySoundBG, 1);
    CompleteStage();
    // Read after CompleteStage, so the win just scored counts: with 3 stages, a stored 2 becomes 3
    // and ends the season.
    gameFinishState =
        CurrentStage() >= StageCountInCurrentSeason() ? GameFinishState::SeasonCompleted : GameFinishState::LevelCompleted;
    if (gameFinishState == GameFinishState::SeasonCompleted) {
      Call(ScreenCalls().CompletedLevel, CurrentSeason());
      SetCurrentStage(0);
      SetCurrentSeason(core::SaturatingAdd(CurrentSeason(), 1));
      if (manager) manager->AddCompletedMapIDsToPrefs(manager->currentMapIndex);
      // The season number has already moved on, so the event carries the season now open: after
      // season 4 is won, listeners get 5.
      answer = [this](UserActionOnFinish action) {
        if (action == UserActionOnFinish::CompleteSeason || action == UserActionOnFinish::Exit) FinishSeason();
      };
    }
  } else {
    gameFinishState = GameFinishState::Failed;
    answer = [this](UserActionOnFinish action) {
      if (action == UserActionOnFinish::Exit) FailSeason();
    };
  }
  WaitForUserAction(std::move(answer));
  OnGameFinishProcessed.Invoke(gameMode, rank);
}

void SeasonManager::WaitForUserAction(std::function<void(UserActionOnFinish)> callback) {
  // A choice left from a race nobody waited for must not settle this one.
  if (RunS2GameManager* m = RunS2GameManager::Instance()) m->ClearUserActionOnFinish();
  waiting_ = true;
  auto waiting = [] {
    const RunS2GameManager* m = RunS2GameManager::Instance();
    return m && m->userActionOnFinish() == UserActionOnFinish::Nothing;
  };
  // The wait is marked over before the callback, so season listeners see IsWaiting() false. The
  // choice is reset only afterwards, because the callback still reads it.
  auto done = [this, callback = std::move(callback)] {
    waiting_ = false;
    RunS2GameManager* m = RunS2GameManager::Instance();
    if (!m) return;
    if (callback) callback(m->userActionOnFinish());
    m->SetUserActionOnFinish(UserActionOnFinish::Nothing);
  };
  // The manager owns the wait, so a scene change ends it with the manager.
  BasicRoutineHandler::Instance().WaitUntil(waiting, done, RunS2GameManager::Instance());
}

}  // namespace race
