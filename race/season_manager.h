#pragma once
// Turns won races into season progress: a season needs a number of wins, a
// completed season marks its map completed and opens the next season.
#include <functional>

#include "core/event.h"
#include "race/race_types.h"

namespace race {

class SeasonManager {
 public:
  static SeasonManager& Instance();
  // Drops the instance and its listeners (the return to the hub).
  static void Clear();

  core::Event<int> OnSeasonCompleted;
  core::Event<int> OnStageCompleted;
  core::Event<int> OnSeasonFailed;
  core::Event<GameMode, int> OnGameFinishProcessed;
  GameFinishState gameFinishState = GameFinishState::Failed;

  // Won races a stored stage may hold at most; a larger (or negative) one is refused at read.
  static constexpr int kMaxStoredStage = 1000;

  // Stored values out of range are refused with a warning: a season below 1 reads 1, a stage
  // outside 0..kMaxStoredStage reads 0.
  int CurrentSeason() const;
  void SetCurrentSeason(int value);
  int CurrentStage() const;
  void SetCurrentStage(int value);
  int StageCountInCurrentSeason() const;

  void Initialize();
  void CompleteStage();
  void FinishSeason();
  void FailSeason();
  void OnGameLoaded();
  void OnGameFinished(GameMode gameMode, int rank);
  void WaitForUserAction(std::function<void(UserActionOnFinish)> callback);
  // A wait for the player's choice is pending.
  bool IsWaiting() const { return waiting_; }

 private:
  core::ListenerId finishedId_ = 0, loadedId_ = 0;
  bool initialized_ = false;
  bool waiting_ = false;
};

}  // namespace race
