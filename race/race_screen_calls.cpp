/*
 * Keeps one shared call table, created on first use and emptied in place, so held references stay
 * valid.
 */
#include "race/race_screen_calls.h"

namespace race {

RaceScreenCalls& ScreenCalls() {
  static RaceScreenCalls calls;
  return calls;
}

void ClearScreenCalls() { ScreenCalls() = RaceScreenCalls{}; }

}  // namespace race
