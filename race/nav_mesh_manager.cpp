#include "race/nav_mesh_manager.h"

#include <algorithm>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/time/time.h"
#include "race/controller.h"
#include "race/ranking_manager.h"
#include "race/run_s2_game_manager.h"

namespace race {

void NavMeshManager::InitNavNesh(const std::vector<Controller*>& runners, Vector3 finish) {
  players.clear();
  ranks.clear();
  finishPosition = finish;
  for (Controller* c : runners) {
    players.emplace_back(c);
    ranks.push_back(RankData{c, 0.0f, c ? c->currentLapCount : 0});
  }
}

void NavMeshManager::UpdateRanks() {
  if (!lastUpdateFinished && engine::Time::time() - lastCalculateTime > maxCalculateTime) {
    if (pass_.running()) StopCoroutine(pass_);
    lastUpdateFinished = true;
  }
  if (!lastUpdateFinished) return;
  pass_ = StartCoroutine(SetRanks());
}

float NavMeshManager::GetPathDistance(const std::vector<Vector3>& corners) {
  float sum = 0;
  for (size_t i = 1; i < corners.size(); ++i) sum += engine::Distance(corners[i - 1], corners[i]);
  return sum;
}

void NavMeshManager::SortRanks(std::vector<RankData>& list) {
  std::stable_sort(list.begin(), list.end(), [](const RankData& a, const RankData& b) {
    if (a.lapCount != b.lapCount) return a.lapCount > b.lapCount;
    return a.distance < b.distance;
  });
}

void NavMeshManager::PutFinishedFirst(std::vector<RankData>& list, const RunS2GameManager& manager) {
  // In the fixed-lap mode a runner that finished is ahead of every runner still racing, in the
  // order they finished: its last measurement was taken before the line and its lap count is
  // cleared when it stops, so the path alone would place it wrongly.
  if (manager.gameMode != GameMode::fixedLap) return;
  std::vector<RankData> ordered;
  for (const auto& done : manager.finishedPlayers)
    for (const RankData& d : list)
      if (d.playerMotor.get() == done.get()) ordered.push_back(d);
  for (const RankData& d : list) {
    bool finished = false;
    for (const auto& done : manager.finishedPlayers) finished |= d.playerMotor.get() == done.get();
    if (!finished) ordered.push_back(d);
  }
  list = std::move(ordered);
}

engine::Routine NavMeshManager::SetRanks() {
  lastCalculateTime = engine::Time::time();
  lastUpdateFinished = false;
  for (auto& ref : players) {
    Controller* runner = ref.get();
    if (!runner || !runner->isGamePlaying) continue;
    if (!agent || !agent->Warp(runner->transform().position()) || !agent->isOnNavMesh()) break;
    if (!agent->SetDestination(finishPosition)) continue;
    auto ready = [this] { return !agent || (!agent->pathPending() && agent->hasPath()); };
    co_await engine::WaitUntil(ready);
    if (!agent || !ref) continue;
    for (RankData& data : ranks) {
      if (data.playerMotor.get() != runner) continue;
      const auto& corners = agent->path().corners();
      data.distance = GetPathDistance(corners);
      data.lapCount = runner->currentLapCount;
      runner->UpdatePlayerPath(corners);
    }
  }
  SortRanks(ranks);
  if (const RunS2GameManager* manager = RunS2GameManager::Instance()) PutFinishedFirst(ranks, *manager);
  for (size_t i = 0; i < ranks.size(); ++i)
    if (Controller* c = ranks[i].playerMotor.get()) {
      // A runner out of the race keeps the place it was given; its rank mark is gone anyway.
      if (c->isGamePlaying)
        c->UpdateRank(static_cast<int>(i) + 1);
      else
        c->playerRank = static_cast<int>(i) + 1;
    }
  if (RankingManager* ranking = RankingManager::Instance()) ranking->SetRanking();
  lastUpdateFinished = true;
}

}  // namespace race
