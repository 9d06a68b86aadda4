/*
 * Runs the closing show as a chain of motions. DrawRectange sends one card to one of four points
 * and calls itself again from that card's completion; past the last index, MoveRect slides the
 * four piles on together. Clearing isDraw breaks the chain at its next step, and Reset arms it
 * again.
 */
#include "cards/table/rectange.h"

#include "cards/table/card.h"
#include "cards/table/card_motions.h"

namespace cards {

Rectange::Rectange() {
  ListPos = {{Center.x, Center.y + Radius}, {Center.x + Radius, Center.y}, {Center.x, Center.y - Radius}, {Center.x - Radius, Center.y}};
}

void Rectange::Reset() {
  for (auto& group : ListResult) group.clear();
  index = 0;
  isDraw = true;
}

void Rectange::DrawRectange(std::vector<Card*>& cards, const std::array<int, 52>& cardvalue) {
  if (!isDraw || !motions) return;
  if (index >= static_cast<int>(cards.size())) {
    MoveRect(cards);
    index = 0;
    return;
  }
  const int s = cards[static_cast<size_t>(index)]->Value() % 4;
  ListResult[static_cast<size_t>(s)].push_back(index);
  Card* card = cards[static_cast<size_t>(cardvalue[static_cast<size_t>(index)])];
  const engine::Vector2 at = ListPos[static_cast<size_t>(s)];
  motions->Move(card->transform(), {at.x, at.y, -static_cast<float>(index)}, TimeMove, engine::Ease::OutQuad,
                [this, &cards, cardvalue] {
                  ++index;
                  DrawRectange(cards, cardvalue);
                });
  if (onCardSound) onCardSound();
}

void Rectange::MoveRect(std::vector<Card*>& cards) {
  // The table passes the values in descending order, so suit g was dealt to point 3 - g. Suit 0
  // goes from the left (3) to the top (0), suit 1 from the bottom (2) to the left (3): one step
  // clockwise for each pile.
  static constexpr int kTarget[4] = {0, 3, 2, 1};
  const size_t n = ListResult[0].size();
  for (size_t g = 0; g < 4 && isDraw; ++g) {
    float seconds = 1;
    for (size_t j = 0; j < n && j < ListResult[g].size() && isDraw; ++j) {
      // The steps add up: the thirteenth card takes 1 + 0.78 = 1.78 seconds, and no card takes
      // longer than the one with the final action.
      seconds += 0.01f * static_cast<float>(j);
      Card* card = cards[static_cast<size_t>(ListResult[g][j])];
      const engine::Vector2 at = ListPos[static_cast<size_t>(kTarget[g])];
      const bool last = g == 3 && j + 1 == n;
      motions->Move(card->transform(), {at.x, at.y, -static_cast<float>(j)}, seconds, engine::Ease::InOutQuad,
                    last ? std::function<void()>([this] {
                      for (auto& group : ListResult) group.clear();
                      if (onFinished) onFinished();
                    })
                         : nullptr);
      if (onCardSound) onCardSound();
    }
  }
}

}  // namespace cards
