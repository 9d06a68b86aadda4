#pragma once
// The worm and disco-ball pieces: the worm stretches with a blend shape and
// turns to face each move, and the floor tile it rests on shows its waves;
// the disco ball squashes, rolls and rights itself, with fading lights.

#include <vector>

#include "core/layout/direction.h"
#include "core/scene_singleton.h"
#include "core/template_event.h"
#include "engine/anim/easing.h"
#include "engine/math/math.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "painting/play/piece_views.h"

namespace painting {

class Tile;
class TileView;
class PlintraPlayerController;

class WormPlayerView : public SceneSingleton<WormPlayerView> {
 public:
  engine::Ref<engine::Transform> snakeTransform;
  engine::Ref<engine::SkinnedMeshRenderer> BodyRenderer;
  engine::Ref<engine::SkinnedMeshRenderer> EyesRenderer;
  float CollisionRadius = 0.5f;
  TemplateEvent<Tile*> handleMovementEndedEvent;
  core::Event<> handleMovementStartedEvent;

  // Yaw facing a move from `start` to `end`, tested left, right, down, up.
  static float YawFor(const Tile& start, const Tile& end);
  // Blend weight a move of n cells tweens the size to.
  static float StretchFor(int cells);
  static float RotateToDirection(EDirection direction);

  void HandleMoveStarted(Tile* startTile, Tile* endTile, EDirection direction);
  void HandleMoveEnded(Tile* startTile, Tile* endTile);
  void AdjustSize(float value);
  void Rotate(float angle);
  float size() const { return size_; }
  bool isMoving() const { return _isMoving; }
  // Animator triggers ("Run" at a start, "Hit" at an arrival), counted.
  int runTriggers = 0;
  int hitTriggers = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<PlintraPlayerController> _playerController;
  bool _isMoving = false;
  float size_ = 100;
};

// Shows a blend-shaped mesh through a plain mesh renderer on the same object:
// the mesh is baked again whenever the weights change, and only then.
class BakedBlendShapeView : public engine::Component {
 public:
  void LateUpdate() override;

 private:
  uint64_t bakedVersion_ = 0;
  std::shared_ptr<engine::Mesh> baked_;
};

class TileWave : public engine::Component {
 public:
  float animSpeed = 0.2f;
  int loopCount = 2;
  void ToggleWave(bool on) { gameObject().SetActive(on); }
  void Animate() {}
  void OnComplete();
  void SetBlendWeight(float weight);
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::SkinnedMeshRenderer> _renderer;
  bool _slowAnimated = false;
};

class TileWaveManager : public engine::Component {
 public:
  engine::Ref<TileView> tileView;
  std::vector<engine::Ref<engine::Renderer>> waveRenderers;

  void ToggleWaves(bool on);
  void HandleMovementStarted() { ToggleWaves(false); }
  void HandleMovementEnded(Tile* endTile);
  void OnPlayerPainted(std::shared_ptr<engine::Material> material);
  void Start() override;
};

class DiscoBallView : public engine::Component {
 public:
  engine::Ref<PlintraPlayerController> playerController;
  engine::Ref<engine::Transform> scaleTarget;
  engine::Ref<engine::Transform> rotationTarget;
  float CollisionRadius = 0.5f;
  SquashSpring spring;
  float rotationSpeed = 10;
  float rotationSpeedDying = 5;
  float rotationFixingPower = 5;
  float rotationDeath = 50;
  bool animatorEnabled = false;

  void OnMovementStarted(Tile* start, Tile* end, EDirection direction);
  void OnMovementEnded(Tile* start, Tile* end);
  void OnLevelEnd(bool victory);
  void RotateNew(float dt);
  void FixRotation();
  float rotationSpeedActual() const { return _rotationSpeedActual; }

  void Start() override;
  void LateUpdate() override;

 private:
  MotionTracker motion_;
  float _rotationSpeedActual = 0;
  EDirection _movementDirection = EDirection::Up;
  bool _isMoving = false;
};

// A light that fades from its start colour to its target when it appears.
class DiscoLightSprite : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  float fadeTime = 1;
  engine::Ease easeType = engine::Ease::InCirc;
  engine::Color startColor{1, 1, 1, 1};
  engine::Color targetColor{1, 1, 1, 1};
  void Start() override;
};

}  // namespace painting
