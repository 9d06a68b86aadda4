#pragma once
// What the table tells whoever shows it: counters, the clock's start, the
// ends of a deal, a hint, a game and the win show. The table knows no screen;
// the play screen fills these in when it starts.

#include <functional>
#include <utility>

namespace cards {

struct TableEvents {
  std::function<void(int moves)> movesChanged;
  // The first card touch of a game: the clock starts.
  std::function<void()> firstTouch;
  // The animated deal has reached the last column.
  std::function<void()> dealt;
  // A saved board was laid out with its counters.
  std::function<void(int moves, int seconds)> resumed;
  // A hint display started (false) or ended (true): Hint and Undo follow.
  std::function<void(bool idle)> hintButtons;
  std::function<void()> lost;
  std::function<void()> autoFinishOffered;
  std::function<void()> won;
  std::function<void()> winShowStarted;
  std::function<void()> winShowEnded;
};

template <class... Args, class... Given>
void Raise(const std::function<void(Args...)>& event, Given&&... args) {
  if (event) event(std::forward<Given>(args)...);
}

}  // namespace cards
