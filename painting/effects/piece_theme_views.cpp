/*
 * Animates the worm, the floor waves and the disco ball from the movement events of the player
 * controller. The worm filters those events and raises its own, and the wave managers listen to
 * the worm, so waves go out when it sets off and appear on the tile where it stops. Tweens write
 * the worm's blend weights, which the baked view then turns into a plain mesh. The disco ball
 * takes its squash from its measured motion each frame, and its roll from the last move's
 * direction.
 */
#include "painting/effects/piece_theme_views.h"

#include <cmath>

#include "engine/anim/tween.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/time/time.h"
#include "painting/board/tile.h"
#include "painting/flow/game_config.h"
#include "painting/flow/world_manager.h"
#include "painting/play/player.h"
#include "painting/themes/tile_view.h"

namespace painting {

namespace {
// These three fall back to fixed values, so the pieces still animate in a scene without a
// GameConfig.
float ExpandTime() { return GameConfig::HasInstance() ? GameConfig::GetInstance()->expandAnimTime : 0.1f; }
float ShrinkTime() { return GameConfig::HasInstance() ? GameConfig::GetInstance()->shrinkAnimTime : 0.3f; }
float SlowWaveSpeed() { return GameConfig::HasInstance() ? GameConfig::GetInstance()->slowWaveSpeed : 0.5f; }

// Rises from 0 to length and back, for t of zero or more: with length 1, t = 0.25 gives 0.25, t =
// 1.25 gives 0.75 and t = 2 gives 0 again.
float PingPong(float t, float length) {
  const float m = std::fmod(t, length * 2);
  return length - std::abs(m - length);
}
}  // namespace

// Gives the same angles as RotateToDirection, but from two cells. A difference in x wins over one
// in y, and the same cell twice gives 0.
float WormPlayerView::YawFor(const Tile& start, const Tile& end) {
  if (end.X() < start.X()) return 90;
  if (end.X() > start.X()) return 270;
  if (end.Y() < start.Y()) return 0;
  if (end.Y() > start.Y()) return 180;
  return 0;
}

// The resting weight is 100, so a longer move pulls the worm further from it: 75 for one cell, 30
// for two, 0 from three on.
float WormPlayerView::StretchFor(int cells) { return cells <= 1 ? 75.0f : cells == 2 ? 30.0f : 0.0f; }

float WormPlayerView::RotateToDirection(EDirection direction) {
  switch (direction) {
    case EDirection::Up:
      return 180;
    case EDirection::Down:
      return 0;
    case EDirection::Right:
      return 270;
    case EDirection::Left:
      return 90;
    default:
      return 0;
  }
}

void WormPlayerView::OnEnable() {
  _playerController = GetComponentInParent<PlintraPlayerController>();
  if (_playerController) {
    _playerController->onPlayerMovementStartedEvent.AddListener(this, &WormPlayerView::HandleMoveStarted);
    _playerController->onPlayerMovementEndedEvent.AddListener(this, &WormPlayerView::HandleMoveEnded);
  }
  // An arrival can be missed while disabled; a flag left set would make HandleMoveStarted ignore
  // the next move.
  _isMoving = false;
}

void WormPlayerView::OnDisable() {
  // Also reached when OnEnable found no controller in the parents.
  if (!_playerController) {
    engine::Log::Warning("WormPlayerView: the controller is gone, nothing to unsubscribe from");
    return;
  }
  _playerController->onPlayerMovementStartedEvent.RemoveListener(this, &WormPlayerView::HandleMoveStarted);
  _playerController->onPlayerMovementEndedEvent.RemoveListener(this, &WormPlayerView::HandleMoveEnded);
}

void WormPlayerView::HandleMoveStarted(Tile* startTile, Tile* endTile, EDirection) {
  // A move that goes nowhere is dropped here and leaves the flag unset, so its arrival is dropped
  // as well and the waves hear of neither.
  if (!startTile || !endTile || startTile == endTile || _isMoving) return;
  _isMoving = true;
  Rotate(YawFor(*startTile, *endTile));
  // On a straight move one of the differences is 0, so the sum is the cell count: (2, 3) to (6, 3)
  // gives 4, and StretchFor(4) gives 0.
  const int n = std::abs((endTile->X() - startTile->X()) + (endTile->Y() - startTile->Y()));
  // Ends a shrink still running from the last arrival, which would otherwise write the same
  // weights as the new tween. The size then restarts from rest.
  engine::Tween::Kill(this);
  AdjustSize(100);
  engine::Tween::Float(100, StretchFor(n), ExpandTime(), [self = engine::Ref<WormPlayerView>(this)](float v) {
    if (WormPlayerView* w = self.get()) w->AdjustSize(v);
  })
      .SetEase(engine::Ease::InOutSine)
      .SetTarget(this);
  ++runTriggers;
  handleMovementStartedEvent.Invoke();
}

void WormPlayerView::HandleMoveEnded(Tile*, Tile* endTile) {
  if (!_isMoving) return;
  _isMoving = false;
  engine::Tween::Kill(this);
  // A short move can end before the stretch does, so the shrink starts from the weight actually
  // shown to avoid a jump.
  const float from = BodyRenderer ? BodyRenderer->GetBlendShapeWeight(0) : size_;
  engine::Tween::Float(from, 100, ShrinkTime(), [self = engine::Ref<WormPlayerView>(this)](float v) {
    if (WormPlayerView* w = self.get()) w->AdjustSize(v);
  })
      .SetEase(engine::Ease::InOutSine)
      .SetTarget(this);
  ++hitTriggers;
  handleMovementEndedEvent.Invoke(endTile);
}

void WormPlayerView::AdjustSize(float value) {
  // Stored even without renderers, so HandleMoveEnded still has a starting value.
  size_ = value;
  if (BodyRenderer) BodyRenderer->SetBlendShapeWeight(0, value);
  if (EyesRenderer) EyesRenderer->SetBlendShapeWeight(0, value);
}

void WormPlayerView::Rotate(float angle) {
  if (snakeTransform) snakeTransform->SetEulerAngles({0, angle, 0});
}

void BakedBlendShapeView::LateUpdate() {
  engine::SkinnedMeshRenderer* skinned = GetComponent<engine::SkinnedMeshRenderer>();
  engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
  if (!skinned || !filter || !skinned->sharedMesh() || skinned->weightsVersion() == bakedVersion_) return;
  bakedVersion_ = skinned->weightsVersion();
  // One mesh is made at the first bake and overwritten by later ones.
  if (!baked_) baked_ = std::make_shared<engine::Mesh>();
  skinned->BakeMesh(*baked_);
  filter->SetSharedMesh(baked_);
}

void TileWave::Awake() { _renderer = GetComponent<engine::SkinnedMeshRenderer>(); }

// Nothing in the game calls it: the waves show, but never start their slow swell.
void TileWave::OnComplete() {
  TileView* view = GetComponentInParent<TileView>();
  Tile* here = Player::HasInstance() ? Player::GetInstance()->CurrentTile() : nullptr;
  if (!view || view->tile.get() != here) {
    gameObject().SetActive(false);
    return;
  }
  _slowAnimated = true;
}

void TileWave::SetBlendWeight(float weight) {
  // A mesh without blend shapes has no weight 0 to set.
  if (_renderer && _renderer->sharedMesh() && _renderer->sharedMesh()->blendShapeCount() > 0) _renderer->SetBlendShapeWeight(0, weight);
}

void TileWave::Update() {
  if (_slowAnimated) SetBlendWeight(100 * PingPong(engine::Time::time() * SlowWaveSpeed(), 1));
}

void TileWaveManager::Start() {
  if (!tileView) tileView = GetComponent<TileView>();
  if (tileView) {
    tileView->onTilePaintedEvent.AddListener(this, &TileWaveManager::OnPlayerPainted);
    // The start tile is painted when the piece starts, which may come before this: take its paint now.
    if (tileView->wasPainted()) OnPlayerPainted(tileView->paintedMaterial());
  }
  if (WormPlayerView::HasInstance()) {
    WormPlayerView* worm = WormPlayerView::GetInstance();
    worm->handleMovementEndedEvent.AddListener(this, &TileWaveManager::HandleMovementEnded);
    worm->handleMovementStartedEvent.AddListener(this, &TileWaveManager::HandleMovementStarted);
  }
  // Waves start hidden even on a tile already painted; it takes an arrival of the worm to show
  // them.
  ToggleWaves(false);
}

void TileWaveManager::ToggleWaves(bool on) {
  for (const auto& r : waveRenderers)
    if (r) r->gameObject().SetActive(on);
}

void TileWaveManager::HandleMovementEnded(Tile* endTile) {
  // Every wave manager hears each arrival, so each compares the end tile with its own.
  if (tileView && endTile == tileView->tile.get() && endTile->IsFree()) ToggleWaves(true);
}

void TileWaveManager::OnPlayerPainted(std::shared_ptr<engine::Material> material) {
  if (!gameObject().activeInHierarchy()) return;
  for (const auto& r : waveRenderers)
    if (r) r->SetSharedMaterial(material);
}

void DiscoBallView::Start() {
  if (!playerController) playerController = GetComponentInParent<PlintraPlayerController>();
  if (playerController) {
    playerController->onPlayerMovementStartedEvent.AddListener(this, &DiscoBallView::OnMovementStarted);
    playerController->onPlayerMovementEndedEvent.AddListener(this, &DiscoBallView::OnMovementEnded);
  }
  if (WorldManager::HasInstance()) WorldManager::GetInstance()->OnLevelEndEvent.AddListener(this, &DiscoBallView::OnLevelEnd);
}

void DiscoBallView::OnMovementStarted(Tile*, Tile*, EDirection direction) {
  _isMoving = true;
  _movementDirection = direction;
  // Clears the tilt left by the last roll, so the new one turns about unrotated axes.
  if (rotationTarget) rotationTarget->SetEulerAngles({0, 0, 0});
}

void DiscoBallView::OnMovementEnded(Tile*, Tile*) {
  _isMoving = false;
  // Arrival is what sets the roll speed; RotateNew then lets it die down in the direction of the
  // last move.
  _rotationSpeedActual = rotationSpeed;
}

void DiscoBallView::OnLevelEnd(bool) { animatorEnabled = true; }

void DiscoBallView::LateUpdate() {
  const float dt = engine::Time::deltaTime();
  float speed = 0;
  // Without a usable measurement this frame, the spring, the scale and the roll all stay as they
  // are.
  if (!motion_.Track(transform().position(), dt, speed)) return;
  spring.Step(speed, dt);
  if (scaleTarget) {
    // Squashes along the axis of motion: a squash of 0.2 scales x to 0.8 on a horizontal move, and
    // y otherwise.
    const float s = 1 - spring._squash;
    scaleTarget->SetLocalScale(motion_.horizontal ? engine::Vector3(s, 1, 1) : engine::Vector3(1, s, 1));
  }
  RotateNew(dt);
}

void DiscoBallView::RotateNew(float dt) {
  if (!_isMoving) {
    // Loses a share of the speed each frame: with a dying rate of 5 and a frame of 0.02 s, 10
    // drops to 9. The cap at 1 keeps a long frame from pushing the speed past zero into reverse.
    _rotationSpeedActual += (0 - _rotationSpeedActual) * std::min(1.0f, rotationSpeedDying * dt);
    FixRotation();
  }
  if (!rotationTarget) return;
  const float angle = _rotationSpeedActual * dt;
  // Opposite directions share an axis and differ in sign. Turning about its own forward or right
  // leaves that axis unchanged, so the roll stays steady from frame to frame.
  switch (_movementDirection) {
    case EDirection::Right:
      rotationTarget->Rotate(rotationTarget->forward(), angle, engine::Space::World);
      break;
    case EDirection::Left:
      rotationTarget->Rotate(rotationTarget->forward(), -angle, engine::Space::World);
      break;
    case EDirection::Up:
      rotationTarget->Rotate(-rotationTarget->right(), angle, engine::Space::World);
      break;
    case EDirection::Down:
      rotationTarget->Rotate(-rotationTarget->right(), -angle, engine::Space::World);
      break;
    default:
      break;
  }
}

void DiscoBallView::FixRotation() {
  if (!rotationTarget) return;
  const float yaw = rotationTarget->eulerAngles().y;
  const engine::Quaternion upright = engine::Euler(0, yaw, 0);
  // Keeps the yaw and removes the tilt. The power is capped at 1, so the default of 5 rights the
  // ball in one call; a value of 0.25 would cover a quarter of the way each time.
  rotationTarget->SetRotation(glm::slerp(rotationTarget->rotation(), upright, std::min(1.0f, rotationFixingPower)));
}

void DiscoLightSprite::Start() {
  if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
  if (!spriteRenderer) return;
  // Set directly, so the sprite does not show its authored colour before the fade's first step.
  spriteRenderer->SetColor(startColor);
  // The fade holds its own reference to the sprite and tests it at each step, because the sprite
  // may be gone before the fade ends.
  engine::Ref<engine::SpriteRenderer> sprite = spriteRenderer;
  engine::Tween::ColorValue(startColor, targetColor, fadeTime, [sprite](engine::Color c) {
    if (sprite) sprite->SetColor(c);
  })
      .SetEase(easeType)
      .SetTarget(this);
}

}  // namespace painting
