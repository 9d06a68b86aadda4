/*
 * Ties the race to the shell's events: a granted reward is passed to the current game manager, and
 * leaving for the hub wipes the race's static state.
 */
#include "race/race_hooks.h"

#include "race/race_screen_calls.h"
#include "race/run_s2_game_manager.h"
#include "race/screens/ui_manager_new.h"
#include "shell/game_hooks.h"
#include "shell/main_all.h"

namespace race {

void ClearRaceState() {
  RunS2GameManager::ClearStatics();
  ClearScreenCalls();
  ClearScreenStatics();
}

void RegisterRaceHooks(std::function<void()> alsoOnReturn) {
  shell::GameHooks hooks;
  hooks.onRewardGranted = [] {
    // The manager is looked up when the reward arrives, so a reward with none present does
    // nothing.
    if (RunS2GameManager* manager = RunS2GameManager::Instance()) manager->StartSearching();
  };
  hooks.onReturnToHub = [also = std::move(alsoOnReturn)] {
    ClearRaceState();
    if (also) also();
  };
  shell::SetGameHooks(MainAll::kPlayRunInHouse, std::move(hooks));
}

}  // namespace race
