/*
 * Moves the piece over the board and paints the tiles it passes. Keys and swipes meet in
 * MoveDirection, PerformMovement slides the piece to the last free tile with a tween, and the
 * tween's completion updates the current tile and announces the end. TilePainter follows those
 * start and end events and paints in between on fixed steps. Player supplies the starting tile,
 * and its init event is what makes TilePainter connect to the controller.
 */
#include "painting/play/player.h"

#include "core/input/modal_input.h"
#include "core/layout/swipe_recognizer.h"
#include "engine/anim/tween.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "painting/board/plintr_grid.h"
#include "painting/flow/world_manager.h"
#include "painting/haptics/haptic_feedback.h"

namespace painting {

void Player::Start() {
  if (_ready)
    Init();
  else
    gameObject().SetActive(false);  // a piece placed without the level flow stays hidden
}

void Player::Init() {
  _grid = PlintrGrid::HasInstance() ? PlintrGrid::GetInstance() : nullptr;
  if (!_grid) return;
  Tile* start = nullptr;
  // Scans column by column from x = 0, each from y = 0 upwards, and stops at the first free tile
  // without a gem; testing start in both conditions ends both loops.
  for (int x = 0; x < _grid->fieldSizeX && !start; ++x)
    for (int y = 0; y < _grid->fieldSizeY && !start; ++y) {
      Tile* t = _grid->TileAt(x, y);
      if (t && t->IsFree() && !t->SpawnWithGem()) start = t;
    }
  if (!start) {
    engine::Log::Error("The board has no start tile: the level cannot be played");
    // Leaving here means no current tile and no init event, so PerformMovement refuses every move
    // and TilePainter is not set up by this call.
    return;
  }
  SetCurrentTile(start);
  start->IsFirstTile = true;
  _controller = engine::FindObjectOfType<PlintraPlayerController>();
  initEvent.Invoke();
}

void Player::SetCurrentTile(Tile* t) {
  _currentTile = t;
  // Snaps the piece exactly onto the tile; a null tile clears the current one and leaves the piece
  // where it stands.
  if (t) transform().SetPosition(t->transform().position());
}

void PlintraPlayerController::Start() {
  _swipeRecognizer = GetComponent<SwipeRecognizer>();
  if (!_swipeRecognizer) _swipeRecognizer = &gameObject().AddComponent<SwipeRecognizer>();
  _swipeRecognizer->OnSwipeInchesContinue.AddListener(this, &PlintraPlayerController::OnSwipeInchesContinue);
  _swipeRecognizer->OnSwipeEnded.AddListener(this, &PlintraPlayerController::OnSwipeEnded);
  _worldManager = WorldManager::HasInstance() ? WorldManager::GetInstance() : nullptr;
  if (!player) player = GetComponent<Player>();
}

// A held key asks for a move each frame, and MoveDirection drops the requests while a slide runs,
// so holding it chains moves. With two keys down, the first direction that can move wins and the
// later ones are ignored, while a blocked one lets the next try.
void PlintraPlayerController::Update() {
  // Through the board's view of input: keys pressed while a pop-up is open do not reach the piece.
  using core::BoardInput;
  using engine::KeyCode;
  if (BoardInput::GetKey(KeyCode::UpArrow) || BoardInput::GetKey(KeyCode::W)) MoveDirection(EDirection::Up);
  if (BoardInput::GetKey(KeyCode::DownArrow) || BoardInput::GetKey(KeyCode::S)) MoveDirection(EDirection::Down);
  if (BoardInput::GetKey(KeyCode::LeftArrow) || BoardInput::GetKey(KeyCode::A)) MoveDirection(EDirection::Left);
  if (BoardInput::GetKey(KeyCode::RightArrow) || BoardInput::GetKey(KeyCode::D)) MoveDirection(EDirection::Right);
}

void PlintraPlayerController::OnSwipeInchesContinue(engine::Vector2 delta, EDirection direction) {
  swipeMagnitude = glm::length(delta);
  if (swipeMagnitude > kSwipeWhileHeld) {
    MoveDirection(direction);
    // Starting the measurement over lets one long drag give several moves, and keeps the release
    // from repeating the move just made.
    Reset();
  }
}

void PlintraPlayerController::OnSwipeEnded(EDirection direction) {
  // The magnitude is the one left by the last continue event; it is 0 when the drag has just been
  // used up.
  if (swipeMagnitude > kSwipeAtRelease) MoveDirection(direction);
  Reset();
}

void PlintraPlayerController::Reset() {
  swipeMagnitude = 0;
  if (_swipeRecognizer) _swipeRecognizer->Reset();
}

// movementStartedEvent fires for each accepted request, even if the piece then turns out to be
// blocked; onPlayerMovementStartedEvent fires only for a real slide.
void PlintraPlayerController::MoveDirection(EDirection d) {
  if ((_worldManager && _worldManager->IsGameEnded()) || _isMoving) return;
  movementStartedEvent.Invoke();
  PerformMovement(d);
}

void PlintraPlayerController::PerformMovement(EDirection d) {
  if (d == EDirection::None || !player) return;
  Tile* start = player->CurrentTile();
  if (!start) return;
  Tile* end = start->GetLastFreeTile(d);
  // A wall right beside the piece: nothing starts, and _isMoving stays false so that another
  // direction can be tried.
  if (end == start) return;
  const float distance = glm::length(end->transform().position() - transform().position());
  // Dividing by the speed gives long and short slides the same average pace: 6 units at speed 30
  // take 0.2 seconds.
  const float duration = distance / playerSpeed;
  _isMoving = true;
  // The callback runs later, so it holds references it can check instead of raw pointers to
  // objects that may be gone by then.
  engine::Ref<Tile> endRef(end), startRef(start);
  engine::Tween::Move(transform(), end->transform().position(), duration)
      .SetEase(easeType)
      .OnComplete([self = engine::Ref<PlintraPlayerController>(this), startRef, endRef] {
        PlintraPlayerController* c = self.get();
        if (!c) return;
        // The flag and the current tile are updated before the event, so listeners find the piece
        // at rest on its new tile and may start the next move.
        c->_isMoving = false;
        if (c->player) c->player->SetCurrentTile(endRef.get());
        HapticFeedbackHelper::DoLight();
        c->onPlayerMovementEndedEvent.Invoke(startRef.get(), endRef.get());
      });
  // Timed apart from the tween so that the impact can come before or after the landing: a 0.2
  // second slide with factor 0.9 collides after 0.18 seconds. The max keeps a negative factor from
  // giving a negative delay.
  Invoke("collision", std::max(0.0f, duration * collisionTimeModif), [self = engine::Ref<PlintraPlayerController>(this)] {
    if (PlintraPlayerController* c = self.get()) c->collisionEvent.Invoke();
  });
  _movementDirection = d;
  onPlayerMovementStartedEvent.Invoke(start, end, d);
}

void TilePainter::Start() {
  if (!playerController) playerController = GetComponent<PlintraPlayerController>();
  Player* player = GetComponent<Player>();
  if (!player) player = Player::HasInstance() ? Player::GetInstance() : nullptr;
  if (!player) return;
  player->initEvent.AddListener([self = engine::Ref<TilePainter>(this)] {
    if (TilePainter* p = self.get()) p->Init();
  });
}

void TilePainter::Init() {
  if (PlintrGrid::HasInstance()) gridHelper = PlintrGrid::GetInstance()->GetComponent<GridHelper>();
  if (playerController) {
    playerController->onPlayerMovementStartedEvent.AddListener(this, &TilePainter::OnPlayerMovementStarted);
    playerController->onPlayerMovementEndedEvent.AddListener(this, &TilePainter::OnPlayerMovementEnded);
  }
  if (gridHelper)
    if (Tile* here = gridHelper->GetClosestTile(transform().position())) here->CoverByPlayer(true);
}

void TilePainter::OnPlayerMovementStarted(Tile* startTile, Tile* endTile, EDirection) {
  _isMoving = true;
  _startMovementTile = startTile;
  _endMovementTile = endTile;
  // A slide runs along one axis, so differing columns are enough to tell a horizontal move from a
  // vertical one.
  _isHorizontal = startTile->X() != endTile->X();
  _isGrowing = _isHorizontal ? startTile->X() < endTile->X() : startTile->Y() < endTile->Y();
}

void TilePainter::OnPlayerMovementEnded(Tile*, Tile*) {
  // Painting must come before the flag is cleared, because PaintTiles returns when no move is
  // running. This last pass covers tiles reached since the latest fixed step.
  PaintTiles();
  _isMoving = false;
}

void TilePainter::FixedUpdate() { PaintTiles(); }

// Paints the whole span from the start tile to the one nearest the piece, so tiles skipped by a
// fast slide between two steps are not missed. From x = 2 with the piece near x = 5, it covers 2,
// 3, 4 and 5. Later passes cover the same tiles again, so CoverByPlayer has to tolerate repeats.
void TilePainter::PaintTiles() {
  if (!_isMoving || !gridHelper || !_startMovementTile) return;
  Tile* closest = gridHelper->GetClosestTile(transform().position());
  Tile* start = _startMovementTile.get();
  if (!closest || closest == start) return;
  if (_isHorizontal) {
    // Ordering the two ends lets one upward loop serve slides in both directions.
    const int from = std::min(start->X(), closest->X()), to = std::max(start->X(), closest->X());
    for (int x = from; x <= to; ++x)
      if (Tile* t = gridHelper->TryGetCell(x, start->Y()); t && t->IsFree()) t->CoverByPlayer(false);
  } else {
    const int from = std::min(start->Y(), closest->Y()), to = std::max(start->Y(), closest->Y());
    for (int y = from; y <= to; ++y)
      if (Tile* t = gridHelper->TryGetCell(start->X(), y); t && t->IsFree()) t->CoverByPlayer(false);
  }
}

}  // namespace painting
