#pragma once
// Gems on flagged floor tiles, picked up as the piece passes (sound and a
// light pulse; they do not count for the win). The pick-up is a swept test
// along the piece's path since the last physics step: at full speed the
// piece crosses several tiles in one step and a plain overlap would miss
// the gems between.

#include <memory>
#include <vector>

#include "core/event.h"
#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/prefab.h"

namespace painting {

class Tile;
class PlintrGrid;

class Gem : public engine::Component {
 public:
  static constexpr const char* kTag = "Gem";
  float gemTakenVolume = 1;
  float gemPitchStep = 0.05f;
  std::vector<std::shared_ptr<engine::AudioClip>> gemTakenSound;
  core::Event<> onCollectedEvent;

  // Pitch of the pick-up sound after `totalCollectedGems` gems of this level.
  float PitchFor(int totalCollectedGems) const { return 1 + gemPitchStep * static_cast<float>(totalCollectedGems); }
  void CollectGem(int totalCollectedGems);
  bool collected() const { return collected_; }

 private:
  bool collected_ = false;
};

class GemCollector : public engine::Component {
 public:
  // Distance from the piece's path at which a gem is taken (the piece's radius).
  float pickUpRadius = 0.5f;
  int totalGemCollectedInLevels() const { return _total; }

  void CollectGem(Gem& gem);
  // Takes every gem within the radius of the segment from `from` to `to`, nearest to `from` first.
  void Sweep(const engine::Vector3& from, const engine::Vector3& to);

  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  int _total = 0;
  engine::Vector3 lastPosition_{0};
};

class GemSpawner : public engine::Component {
 public:
  engine::PrefabPtr gemTemplate;

  void Init();
  void SpawnGem(Tile& t);
  void Start() override;
  int spawned() const { return spawned_; }

 private:
  engine::Ref<PlintrGrid> _grid;
  int spawned_ = 0;
};

class GemView : public engine::Component {
 public:
  engine::Ref<Gem> gem;
  void OnGemCollected() {}
};

}  // namespace painting
