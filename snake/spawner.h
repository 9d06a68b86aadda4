#pragma once
// The endless level: a grid of 5 columns generated line by line just above
// the view. Each line is a block line or an interval line; every few block
// lines comes a barrage (a block in every column). Block values are capped
// against the snake's ball count on certain lines so a way through exists.

#include <functional>
#include <unordered_set>
#include <vector>

#include "core/pool.h"
#include "engine/math/math.h"
#include "snake/game.h"

namespace engine {
class Camera;
}

namespace Vordle {

class SpawnManager : public engine::Component {
 public:
  struct StartingPhase {
    int intervalHeight = 5;
    int ballCount = 3;
  };
  struct SecondPhase {
    int intervalHeight = 3;
  };
  StartingPhase startingPhase;
  SecondPhase secondPhase;
  int intervalHeightMin = 1, intervalHeightMax = 3;
  float intervalBallProbability = 0.1f;
  int minBallValue = 1, maxBallValue = 5;
  int barragePeriodMin = 2, barragePeriodMax = 4;
  int blockLineCountMin = 1, blockLineCountMax = 3;
  int minBlockValue = 1, maxBlockValue = 20;
  float minBarrageBlockValueFactor = 0.5f;
  float minFirstAndLastBlockLineValueFactor = 0.25f;
  float barProbability = 0.2f;

  static SpawnManager* Instance() { return instance.get(); }
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<SpawnManager> instance;
};

// Pooled base of blocks, pickups and bars; registered with the game while its object lives.
class SpawnItem : public UniPool::PoolInstance, public GameFramework::IGameBehaviour {
 public:
  virtual float Extent() const { return 0; }
  float Top() const;

  void NotifyLoadGame() override {}
  void NotifyLoadGameEnd() override { DestroyPoolInstance(); }
  void NotifyGameStart() override {}
  void NotifyGameOver() override {}

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  bool registered_ = false;
};

// What one spawned line holds, as the spawner decided it (tests read it).
struct SpawnedCell {
  enum class Kind { Block, Pickup, Bar };
  Kind kind;
  int line, column, value;
  float height = 0;  // bars
  engine::Vector3 position{0};
};

class Spawner : public GameFramework::GameBehaviourSingletonTemplate<Spawner> {
 public:
  struct Coordinates {
    int i = 0, j = 0;
    friend bool operator==(const Coordinates&, const Coordinates&) = default;
  };
  struct CoordinatesHash {
    size_t operator()(const Coordinates& c) const { return static_cast<size_t>(c.i ^ c.j); }
  };

  float windowTopOffset = 9.6f;
  float windowBottomOffset = -9.6f;
  float beginLineBottom = 9.6f;
  int column = 5;
  engine::Vector2 cellSize{2, 2};
  // When set, the window offsets follow this camera's real view (its half
  // height on the current screen) instead of the fixed offsets.
  engine::Ref<engine::Camera> viewCamera;
  // Called for every item the spawner lays out (tests and tools listen).
  std::function<void(const SpawnedCell&)> onSpawned;
  // Off: the layout is decided and reported, but no item is taken from the pools.
  bool createItems = true;

  float Bottom() const;
  float Top() const;
  int CurrentLine() const { return currentLine; }
  bool InStartingPhase() const { return startingPhase; }
  bool InSecondPhase() const { return secondPhase; }
  const std::unordered_set<Coordinates, CoordinatesHash>& StartingPhaseBallCoordinates() const {
    return startingPhaseBallCoordinates;
  }
  float LineBottom(int line) const;
  engine::Vector3 CellCenter(int line, int col) const;

  // Spawns every line that has entered the view.
  void SpawnVisibleLines();
  void SpawnLine();
  // Spawns line `CurrentLine()` and moves on to the next.
  void SpawnNextLine() {
    SpawnLine();
    ++currentLine;
  }

  void Update() override;

 protected:
  void OnLoadGame() override;

 private:
  void Spawn(SpawnedCell cell);

  int currentLine = 0;
  int currentIntervalHeight = 0;
  int lineRemainingBeforeNextBlockLine = 0;
  int blockLineRemainingBeforeNextBarrage = 0;
  int currentBlockLineCountBetweenBarrage = 0;
  bool startingPhase = false;
  bool secondPhase = false;
  std::unordered_set<Coordinates, CoordinatesHash> startingPhaseBallCoordinates;
  float startOffset = 0;
};

}  // namespace Vordle
