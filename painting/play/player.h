/*
 * Splits the slide into three components linked by events. The controller takes swipe input and
 * announces a move with its start tile, end tile and direction. The painter's handlers accept the
 * same arguments, so it can follow a slide while the controller holds no reference to it. Player
 * is the scene-wide access point that keeps the current tile, the controller and a ready flag.
 */
#pragma once
// The piece the player slides: where it stands, the move controller (swipes
// and keys) and the painter that covers the tiles it crosses.

#include "core/event.h"
#include "core/fire_event.h"
#include "core/layout/direction.h"
#include "core/scene_singleton.h"
#include "core/template_event.h"
#include "engine/anim/easing.h"
#include "engine/math/math.h"

// Declared outside the namespace because the class is global; inside painting this would name a
// different type.
class SwipeRecognizer;

namespace painting {

class Tile;
class PlintrGrid;
class GridHelper;
class WorldManager;
class PlintraPlayerController;

class Player : public SceneSingleton<Player> {
 public:
  PlintraPlayerController* controller() const { return _controller.get(); }
  Tile* CurrentTile() const { return _currentTile.get(); }

  void SetReady() { _ready = true; }
  bool ready() const { return _ready; }
  void Init();
  void SetCurrentTile(Tile* t);

  FireEvent initEvent;

  void Start() override;

 private:
  engine::Ref<PlintraPlayerController> _controller;
  engine::Ref<Tile> _currentTile;
  engine::Ref<PlintrGrid> _grid;
  bool _ready = false;
};

class PlintraPlayerController : public engine::Component {
 public:
  // A held swipe longer than this (inch units) moves at once; a released one needs the second.
  static constexpr float kSwipeWhileHeld = 1.5f;
  // The lower of the two limits: a swipe of 1.2 falls short of kSwipeWhileHeld but passes this
  // one, while 0.8 passes neither.
  static constexpr float kSwipeAtRelease = 1.0f;

  bool IsMoving() const { return _isMoving; }
  // Reads Up until a direction is first stored, so the value alone does not tell that a move has
  // happened.
  EDirection MovementDirection() const { return _movementDirection; }

  FireEvent movementStartedEvent;
  // TilePainter::OnPlayerMovementStarted and UTutorial::OnMovementStarted take exactly this
  // argument list, so the three change together.
  TemplateEvent<Tile*, Tile*, EDirection> onPlayerMovementStartedEvent;
  TemplateEvent<Tile*, Tile*> onPlayerMovementEndedEvent;
  core::Event<> collisionEvent;

  engine::Ease easeType = engine::Ease::OutBounce;
  float playerSpeed = 25;
  float collisionTimeModif = 0.835f;
  engine::Ref<Player> player;
  float swipeMagnitude = 0;

  void MoveDirection(EDirection d);
  void PerformMovement(EDirection d);
  void Reset();
  void OnSwipeInchesContinue(engine::Vector2 delta, EDirection direction);
  // Receives a direction but no length, so a length test at release must rely on a value kept from
  // earlier calls.
  void OnSwipeEnded(EDirection direction);

  void Start() override;
  void Update() override;

 private:
  bool _isMoving = false;
  EDirection _movementDirection = EDirection::Up;
  engine::Ref<WorldManager> _worldManager;
  engine::Ref<SwipeRecognizer> _swipeRecognizer;
};

class TilePainter : public engine::Component {
 public:
  bool IsMoving() const { return _isMoving; }
  bool IsHorizontalMovement() const { return _isHorizontal; }
  bool IsGrowingMovement() const { return _isGrowing; }
  engine::Ref<PlintraPlayerController> playerController;

  void Init();
  void OnPlayerMovementStarted(Tile* startTile, Tile* endTile, EDirection direction);
  void OnPlayerMovementEnded(Tile* startTile, Tile* endTile);
  void PaintTiles();

  void Start() override;
  void FixedUpdate() override;

 private:
  bool _isMoving = false;
  bool _isHorizontal = false;
  bool _isGrowing = false;
  engine::Ref<GridHelper> gridHelper;
  engine::Ref<Tile> _startMovementTile;
  engine::Ref<Tile> _endMovementTile;
};

}  // namespace painting
