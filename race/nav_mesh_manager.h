#pragma once
// Ranks the runners of a level again and again: more laps first, then the
// shorter remaining navigation path to the finish. One agent measures every
// runner in turn, one runner a frame.
#include <vector>

#include "engine/object/component.h"
#include "engine/routine/routine.h"
#include "race/race_types.h"

namespace engine {
class NavMeshAgent;
}

namespace race {

class Controller;
class RunS2GameManager;

struct RankData {
  engine::Ref<Controller> playerMotor;
  float distance = 0;
  int lapCount = 0;
};

class NavMeshManager final : public engine::Component {
 public:
  engine::Ref<engine::NavMeshAgent> agent;
  std::vector<RankData> ranks;
  bool lastUpdateFinished = true;
  float maxCalculateTime = 0.4f;
  float lastCalculateTime = 0;
  std::vector<engine::Ref<Controller>> players;
  Vector3 finishPosition{0};

  void InitNavNesh(const std::vector<Controller*>& runners, Vector3 finish);
  void UpdateRanks();
  static float GetPathDistance(const std::vector<Vector3>& corners);
  // Most laps first, then the shortest distance; equal records keep their order.
  static void SortRanks(std::vector<RankData>& ranks);
  // Fixed-lap races: the runners that finished first, in their finishing order.
  static void PutFinishedFirst(std::vector<RankData>& ranks, const RunS2GameManager& manager);

 private:
  engine::Routine SetRanks();
  engine::Coroutine pass_;
};

}  // namespace race
