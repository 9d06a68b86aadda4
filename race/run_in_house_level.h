#pragma once
// The root of a level template: start and finish, start direction, the
// level's ranker, optional props and the coin paths.
#include <vector>

#include "engine/object/component.h"
#include "race/race_types.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace race {

class Controller;
class NavMeshManager;

class RunInHouseLevel final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> startPosition;
  engine::Ref<engine::Transform> finishPosition;
  Vector3 startDirection{1, 0, 0};
  engine::Ref<NavMeshManager> navMesh;
  engine::Ref<engine::GameObject> props;
  std::vector<engine::Ref<Controller>> players;
  bool isGamePlaying = false;
  engine::Ref<engine::GameObject> normalGoldPath, bonusGoldPath;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  Vector3 GetStartPosition() const;
  void SetGoldType(LevelGoldType type);
  void UpdateRanks();
  void OnGameStarted(RunInHouseLevel* level);
  void GameManager_GameFinishedEvent(GameMode mode, int rank);
};

}  // namespace race
