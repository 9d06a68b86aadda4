/*
 * Ties one built level to the race's static events. Start collects the active runners, hands them
 * to the ranker and subscribes to the start and finish events; those switch isGamePlaying, and
 * Update re-ranks the runners only while it is on. Start has to run before GameStartedEvent is
 * raised, or the ranks are not updated during that race.
 */
#include "race/run_in_house_level.h"

#include "engine/object/game_object.h"
#include "race/controller.h"
#include "race/nav_mesh_manager.h"
#include "race/run_s2_game_manager.h"
#include "race/settings_manager.h"

namespace race {

void RunInHouseLevel::OnEnable() {
  // Without a settings manager the props stay hidden.
  if (props) props->SetActive(false);
  if (const SettingsManager* dev = SettingsManager::instance(); dev && props) props->SetActive(dev->useProps);
}

void RunInHouseLevel::Start() {
  // Only runners active at this moment reach the ranker, so SetActivePlayers has to come first, as
  // it does in CreateLevel.
  players.clear();
  if (RunS2GameManager* manager = RunS2GameManager::Instance())
    for (Controller* c : manager->GetActivePlayers()) players.emplace_back(c);
  if (navMesh) {
    std::vector<Controller*> list;
    for (auto& p : players)
      if (p) list.push_back(p.get());
    navMesh->InitNavNesh(list, finishPosition ? finishPosition->position() : transform().position());
  }
  RunS2GameManager::GameStartedEvent.AddListener(this, &RunInHouseLevel::OnGameStarted);
  RunS2GameManager::GameFinishedEvent.AddListener(this, &RunInHouseLevel::GameManager_GameFinishedEvent);
}

void RunInHouseLevel::Update() {
  if (isGamePlaying) UpdateRanks();
}

// The events are static and outlive the level, so a listener left behind would refer to a
// destroyed object.
void RunInHouseLevel::OnDestroy() {
  isGamePlaying = false;
  RunS2GameManager::GameStartedEvent.RemoveListener(this, &RunInHouseLevel::OnGameStarted);
  RunS2GameManager::GameFinishedEvent.RemoveListener(this, &RunInHouseLevel::GameManager_GameFinishedEvent);
}

Vector3 RunInHouseLevel::GetStartPosition() const {
  return startPosition ? startPosition->transform().position() : transform().position();
}

void RunInHouseLevel::SetGoldType(LevelGoldType type) {
  if (normalGoldPath) normalGoldPath->SetActive(type == LevelGoldType::Normal);
  if (bonusGoldPath) bonusGoldPath->SetActive(type == LevelGoldType::Bonus);
}

void RunInHouseLevel::UpdateRanks() {
  if (navMesh) navMesh->UpdateRanks();
}

void RunInHouseLevel::OnGameStarted(RunInHouseLevel*) { isGamePlaying = true; }

void RunInHouseLevel::GameManager_GameFinishedEvent(GameMode, int) { isGamePlaying = false; }

}  // namespace race
