#pragma once
// Where each game of the collection plugs into the shell, by its index in
// the hub's launch table (5 painting, 6 ball-snake, 12 cards, 13 race):
//
//   shell::GameHooks hooks;
//   hooks.onRewardGranted = [] { if (auto* w = WorldManager::Instance()) w->EndGame(true); };
//   shell::SetGameHooks(5, std::move(hooks));
//
// The ad layer calls onRewardGranted one frame end after the ad service
// granted a reward that this game asked for; the return to the hub calls
// onReturnToHub after the physics defaults are back. A hook must check that
// its game's objects still exist: a game scene may be gone by then.

#include <functional>

namespace shell {

struct GameHooks {
  // A rewarded video this game asked for (AdsAll::ShowVideo) paid out.
  std::function<void()> onRewardGranted;
  // A rewarded video this game asked for ended without paying (AdsAll::ReWardVideoFail).
  std::function<void()> onRewardFailed;
  // Leaving this game for the hub: drop the state it keeps across scene loads.
  std::function<void()> onReturnToHub;
};

// Replaces the hooks of game `index` (0..13); out of range is logged and ignored.
void SetGameHooks(int index, GameHooks hooks);
// The hooks of game `index`; empty hooks when none are set.
const GameHooks& GetGameHooks(int index);
void ClearGameHooks();

}  // namespace shell
