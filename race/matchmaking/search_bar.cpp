/*
 * Moves a width linearly from where it stood at the last Retarget to the new target, so a change
 * of aim midway causes no jump.
 */
#include "race/matchmaking/search_bar.h"

#include <algorithm>

namespace race::GameUI {

void SearchBarGrowth::Retarget(float target, float seconds) {
  from_ = current_;
  to_ = target;
  duration_ = std::max(seconds, 0.0f);
  elapsed_ = 0;
  if (duration_ <= 0) current_ = to_;
}

float SearchBarGrowth::Advance(float dt) {
  // This also keeps a zero duration away from the division below.
  if (elapsed_ >= duration_) return current_ = to_;
  elapsed_ = std::min(elapsed_ + std::max(dt, 0.0f), duration_);
  current_ = from_ + (to_ - from_) * (elapsed_ / duration_);
  return current_;
}

}  // namespace race::GameUI
