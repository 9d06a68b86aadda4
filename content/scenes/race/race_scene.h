#pragma once
// The race scene "Game". The race's screens (main menu, search, in-race
// display, finish, store, records) are built by their own module through
// SetRaceScreensBuilder; without one the scene has no interface at all.
#include <functional>
#include <vector>

namespace engine {
class GameObject;
}

namespace race {
class RunS2GameManager;
class CameraFollower;
class Controller;
}  // namespace race

namespace race::content {

struct RaceSceneParts {
  RunS2GameManager* manager = nullptr;
  CameraFollower* camera = nullptr;
  // The player's runner first, then the computer runners.
  std::vector<Controller*> runners;
  // The scene object that carries the manager, the settings and the scene services.
  engine::GameObject* root = nullptr;
};

// Called while the scene is built, after the manager, camera and runners exist. The builder
// must call RunS2GameManager::LoadingFinished once its loading overlay has faded, call
// StartGame when its search completes, fill race::ScreenCalls() and build a RankingManager
// with its five rows (see BuildRankingRows).
using RaceScreensBuilder = std::function<void(RaceSceneParts&)>;
void SetRaceScreensBuilder(RaceScreensBuilder builder);

void BuildRaceScene();
// Takes over the hub's scene "Game" with the race's own screens and plugs the race into the shell.
void RegisterRaceScenes();

}  // namespace race::content
