#pragma once
// What the race's flow asks of its screens, sounds, records, store and
// analytics. Those live in their own modules (race/screens, race/store,
// race/records, race/texts), which fill these in when they are built into the
// race scene; an empty call does nothing, so the race runs headless and
// without them. The return to the hub clears them with the race's statics.
#include <functional>
#include <memory>
#include <string>

#include "engine/math/math.h"
#include "race/race_types.h"

namespace engine {
class Texture2D;
}

namespace race {

class Controller;

enum class RacePanel { Empty, MainMenu, Search, GamePlay, Finish, Store, WorldRecord };

struct RaceScreenCalls {
  // Screen switcher (UiManagerNew).
  std::function<void(RacePanel)> ShowPanel;
  std::function<void(int lap, int lapCount)> SetLapCount;
  std::function<void(int playerID, const std::string& name, const engine::Color& color)> SetEliminatePlayer;
  // The in-race display's elimination notice hidden (`eliminateGo`).
  std::function<void()> HideEliminateNotice;
  // Main menu.
  std::function<void()> CheckForBonusLevel;
  // Finish board.
  std::function<void()> FixedRaceFinish;
  std::function<void()> BattleRoyaleFinished;
  // Sound.
  std::function<void(int)> PlaySoundFXLoop;
  std::function<void(int)> PlaySoundBG;
  std::function<void()> SoundBGALLStop;
  // Records (MapRecordManager).
  std::function<void()> RecordMyUpdate;
  std::function<void()> RecordStartTimer;
  std::function<void(int mapIndex, bool win)> RecordEndTimer;
  // Analytics hooks (AnalyticsManager).
  std::function<void(int mapIndex)> GameWinEvent;
  std::function<void(int mapIndex)> GameLoseEvent;
  std::function<void(int season)> CompletedLevel;
  // Store: the shirt texture of a card, and the T-shirt in use.
  std::function<std::shared_ptr<engine::Texture2D>(GameUI::StoreItemType, int id)> GetItemTexture;
  std::function<std::shared_ptr<engine::Texture2D>()> TshirtInUse;
  // Developer stopwatch.
  std::function<void()> StopwatchStart;
  std::function<void()> StopwatchStop;
};

RaceScreenCalls& ScreenCalls();
void ClearScreenCalls();

// Calls `f` with the arguments when it is set.
template <class F, class... Args>
void Call(const F& f, Args&&... args) {
  if (f) f(std::forward<Args>(args)...);
}

}  // namespace race
