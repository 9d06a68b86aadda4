/*
 * Places gems on the board and collects them along the path of a moving piece. GemSpawner waits
 * for the grid's init event and tags what it creates; GemCollector finds gems by that tag and
 * tests them against the segment from its last position to the present one. Each sweep starts
 * where the previous one ended, so a fast move leaves no gap. The collector's running total goes
 * to the gem, which derives its sound's pitch from it.
 */
#include "painting/gems/gems.h"

#include <algorithm>

#include "painting/flow/game_sound.h"
#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/random/random.h"
#include "painting/board/plintr_grid.h"
#include "painting/flow/game_config.h"
#include "painting/haptics/haptic_feedback.h"

namespace painting {

void Gem::CollectGem(int totalCollectedGems) {
  if (collected_) return;
  // Set before the event is raised, so a listener that leads back here cannot collect the gem
  // twice.
  collected_ = true;
  if (!gemTakenSound.empty()) {
    const auto& clip = gemTakenSound[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(gemTakenSound.size())))];
    // With the sound off there is no source, but the event and the destruction still follow.
    if (engine::AudioSource* source = PlayGameSound(clip).get()) {
      source->SetPitch(PitchFor(totalCollectedGems));
      source->SetVolume(gemTakenVolume);
    }
  }
  onCollectedEvent.Invoke();
  engine::Destroy(&gameObject());
}

// Makes the first sweep begin at the piece itself and not at the field's initial value.
void GemCollector::Start() { lastPosition_ = transform().position(); }

void GemCollector::CollectGem(Gem& gem) {
  if (gem.collected()) return;
  HapticFeedbackHelper::DoLight();
  // Passes the count before this gem, so the first one gets 0.
  gem.CollectGem(_total);
  ++_total;
}

void GemCollector::Sweep(const engine::Vector3& from, const engine::Vector3& to) {
  struct Hit {
    float along;
    Gem* gem;
  };
  std::vector<Hit> hits;
  const engine::Vector3 segment = to - from;
  const float length2 = glm::dot(segment, segment);
  for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag(Gem::kTag)) {
    Gem* gem = object->GetComponent<Gem>();
    if (!gem || gem->collected()) continue;
    const engine::Vector3 p = object->transform().position();
    // Projects the gem onto the segment, limited to its ends. Moving from x = 0 to 4 at the gem's
    // height, a gem at x = 3 gives 12 / 16 = 0.75 and a nearest point of x = 3. A zero length
    // would divide by zero, so it uses the start point.
    const float t = length2 > 0 ? std::clamp(glm::dot(p - from, segment) / length2, 0.0f, 1.0f) : 0.0f;
    const engine::Vector3 nearest = from + segment * t;
    // On the board's plane: the gem's height above the floor plays no part.
    const engine::Vector2 gap(p.x - nearest.x, p.z - nearest.z);
    if (glm::dot(gap, gap) <= pickUpRadius * pickUpRadius) hits.push_back({t, gem});
  }
  // Sorted by distance along the path, so the total, and the pitch with it, rises in the order the
  // piece passes the gems.
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.along < b.along; });
  for (const Hit& h : hits) CollectGem(*h.gem);
}

void GemCollector::FixedUpdate() {
  const engine::Vector3 now = transform().position();
  // Sweeps even when the piece stands still, so a gem that appears within reach is taken too.
  Sweep(lastPosition_, now);
  lastPosition_ = now;
}

// Moves made between physics steps (the tween runs in the frame) are swept too.
void GemCollector::LateUpdate() {
  const engine::Vector3 now = transform().position();
  if (now != lastPosition_) {
    Sweep(lastPosition_, now);
    lastPosition_ = now;
  }
}

void GemSpawner::Start() {
  _grid = PlintrGrid::HasInstance() ? PlintrGrid::GetInstance() : nullptr;
  if (!_grid) return;
  _grid->initEvent.AddListener([self = engine::Ref<GemSpawner>(this)] {
    if (GemSpawner* s = self.get()) s->Init();
  });
}

void GemSpawner::Init() {
  if (!GameConfig::HasInstance() || !GameConfig::GetInstance()->GemEnabled || !_grid) return;
  for (int x = 0; x < _grid->fieldSizeX; ++x)
    for (int y = 0; y < _grid->fieldSizeY; ++y)
      if (Tile* t = _grid->TileAt(x, y); t && t->SpawnWithGem()) SpawnGem(*t);
}

void GemSpawner::SpawnGem(Tile& t) {
  engine::GameObject* object = nullptr;
  if (gemTemplate) {
    object = &engine::Instantiate(gemTemplate, t.transform().position(), t.transform().rotation(), &transform());
  } else {
    object = &engine::GameObject::Create("Gem", transform());
    object->transform().SetPositionAndRotation(t.transform().position(), t.transform().rotation());
  }
  // Sweep finds gems by this tag alone; an untagged one could not be collected.
  object->SetTag(Gem::kTag);
  // A template may already carry the component, and a second one would count as another gem state
  // on the same object.
  if (!object->GetComponent<Gem>()) object->AddComponent<Gem>();
  ++spawned_;
}

}  // namespace painting
