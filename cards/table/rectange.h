#pragma once
// The win show: the 52 cards fly one after another to four points around
// the middle of the table, grouped by suit, then the four piles slide on a
// quarter turn; when the last card arrives a new game is dealt.

#include <array>
#include <functional>
#include <vector>

#include "engine/math/math.h"

namespace cards {

class Card;
class CardMotions;

class Rectange {
 public:
  engine::Vector2 Center{0, 0};
  float Radius = 2.5f;
  std::vector<engine::Vector2> ListPos;
  std::array<std::vector<int>, 4> ListResult;
  int index = 0;
  bool isDraw = true;
  float TimeMove = 0.1f;
  // The table's motions, and what runs when the show has ended (the next deal).
  CardMotions* motions = nullptr;
  std::function<void()> onFinished;
  std::function<void()> onCardSound;

  Rectange();
  // One step of the first phase; the table calls it once to start.
  void DrawRectange(std::vector<Card*>& cards, const std::array<int, 52>& cardvalue);
  void MoveRect(std::vector<Card*>& cards);
  void StopAnimation() { isDraw = false; }
  void Reset();
};

}  // namespace cards
