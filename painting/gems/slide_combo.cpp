/*
 * Compares the number of painted tiles before and after a slide and reports the result to
 * ComboManager. Start waits for the game launch, Listen then hooks the piece's movement events,
 * and the start handler's count is what the end handler measures against.
 */
#include "painting/gems/slide_combo.h"

#include "painting/board/plintr_grid.h"
#include "painting/flow/world_manager.h"
#include "painting/gems/points.h"
#include "painting/play/player.h"

namespace painting {

// The piece is made when the level launches, which may come after this component starts.
void SlideCombo::Start() {
  if (!WorldManager::HasInstance()) return;
  WorldManager::GetInstance()->FireOnGameLaunch([self = engine::Ref<SlideCombo>(this)] {
    if (SlideCombo* c = self.get()) c->Listen();
  });
}

void SlideCombo::Listen() {
  // A controller already held means the events are hooked; a second launch call would otherwise
  // count a slide twice.
  if (controller_ || !Player::HasInstance()) return;
  Player* piece = Player::GetInstance();
  controller_ = piece->GetComponent<PlintraPlayerController>();
  if (!controller_) return;
  controller_->onPlayerMovementStartedEvent.AddListener([self = engine::Ref<SlideCombo>(this)](Tile*, Tile*, EDirection) {
    if (SlideCombo* c = self.get()) c->OnSlideStarted();
  });
  controller_->onPlayerMovementEndedEvent.AddListener([self = engine::Ref<SlideCombo>(this)](Tile*, Tile*) {
    if (SlideCombo* c = self.get()) c->OnSlideEnded();
  });
}

int SlideCombo::PaintedTiles() const {
  int n = 0;
  if (PlintrGrid::HasInstance())
    for (const engine::Ref<Tile>& t : PlintrGrid::GetInstance()->allTiles) n += t && t->IsPainted() ? 1 : 0;
  return n;
}

void SlideCombo::OnSlideStarted() { paintedAtStart_ = PaintedTiles(); }

void SlideCombo::OnSlideEnded() {
  if (!ComboManager::HasInstance()) return;
  ComboManager* combo = ComboManager::GetInstance();
  // With 12 tiles painted at the start, 13 at the end is a hit and 12 closes the run.
  if (PaintedTiles() > paintedAtStart_)
    combo->OnGoodHit(false, false);
  else
    combo->PerformCombo();
}

}  // namespace painting
