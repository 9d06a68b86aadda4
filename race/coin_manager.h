/*
 * Declares the coin, the path that tells where coins go, and the manager that owns the lists of
 * both used and spare coins. CoinPath holds only settings and its spline; CoinManager reads them
 * when a level is laid. Coins reach the manager through its static instance, which is empty until
 * its Awake has run.
 */
#pragma once
// Pooled coins laid along the level's spline paths, spun in step, each turned
// into one gold when the player's runner picks it up.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/prefab.h"
#include "race/race_types.h"

namespace engine {
class SplineContainer;
class ParticleSystem;
class GameObject;
}  // namespace engine

namespace race {

// The values index coinTemplates, so the order of the templates must match.
enum class CoinType { type1 = 0, type2 = 1, type3 = 2 };

class Coin final : public engine::Component {
 public:
  CoinType type = CoinType::type1;
  engine::Ref<engine::GameObject> goldTransform;
  void Awake() override;
  void PoolCoin();
};

class CoinPath final : public engine::Component {
 public:
  CoinType coinType = CoinType::type1;
  engine::Ref<engine::SplineContainer> computer;
  // Must be above 0, or CreatePath skips the path with a warning.
  float coinDisance = 2;
  void Awake() override;
  engine::SplineContainer* GetComputer() const { return computer.get(); }
  float GetCoinDistance() const { return coinDisance; }
  CoinType GetPathType() const { return coinType; }
};

class CoinManager final : public engine::Component {
 public:
  static CoinManager* instance() { return instance_.get(); }
  static void ClearInstance() { instance_.reset(); }

  // One template per coin type.
  std::vector<engine::PrefabPtr> coinTemplates;
  // Hidden coins ready for reuse. A coin moves between this list and activeCoins and should be in
  // just one of them.
  std::vector<engine::Ref<Coin>> coinPool;
  std::vector<engine::Ref<Coin>> activeCoins;
  std::vector<engine::Ref<engine::GameObject>> coinCollectedParticles;
  int coinColelctedParticleIndex = 0;
  int collectedCoinCountInOneLevel = 0;
  float rotateValue = 0;
  // The pickup effect shown last.
  engine::Ref<engine::GameObject> particleSystem;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void CreateLevelCoins();
  Coin* GetCoin(CoinType type);
  void PoolCoin(Coin& coin);
  void PoolAllCoins();
  void CreatePath(CoinPath& path);
  void PlayCoinCollectedParticle(Vector3 pos);

 private:
  static inline engine::Ref<CoinManager> instance_;
};

}  // namespace race
