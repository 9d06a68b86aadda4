/*
 * Plays a Klondike board: moves and draws change it at once and return an outcome that tells what
 * happened. A legal move takes the run off its source, records it for undo, puts it on the target
 * and then turns up an uncovered card, in that order. Moves and draws share one undo list, so they
 * can only be taken back newest first. Once the board is won, moves, draws, undo and the hint
 * search return empty results.
 */
#include "cards/core/game.h"

#include <algorithm>

#include "engine/log/log.h"

namespace cards {

using SoliteGameData::eModeDraw;
using SoliteGameData::RECYCLE_MARK;
using SoliteGameData::TOTAL_COLLUM;
using SoliteGameData::WASTE_COLLUM;

namespace {

std::vector<int>& Column(SoluteBoard& b, int k) { return b.Collums[static_cast<size_t>(k)]; }

// True when the card right below the run at index is face down, so that the move will uncover it.
// CommitMove must ask before IsFlipCard lowers the count: with 3 cards face down and a run from
// index 3, 2 < 3 holds, but after the flip 2 < 2 would not.
bool CheckFlip(const SoluteBoard& b, int collum, int index) {
  return IsTableau(collum) && index > 0 && index - 1 < b.CardFlip[static_cast<size_t>(collum)];
}

}  // namespace

std::vector<int> Destinations(const SoluteBoard& b, int collum, int index) {
  if (b.won) return {};
  // The waste offers its top card only, so index is not looked at and the run length is 1.
  if (collum == WASTE_COLLUM) {
    if (b.ListCardDrawed.empty()) return {};
    return Rule::CheckAllCollum(b.Collums, b.ListCardDrawed.back(), collum, 1);
  }
  // The range test has to come first: CheckInCollum accepts columns above 11, while the indexing
  // below needs 0..10.
  if (collum < 0 || collum > 10 || !Rule::CheckInCollum(b.Collums, index, collum)) return {};
  if (IsTableau(collum) && index < b.CardFlip[static_cast<size_t>(collum)]) return {};
  const int v = b.Collums[static_cast<size_t>(collum)][static_cast<size_t>(index)];
  return Rule::CheckAllCollum(b.Collums, v, collum, b.GetLenghtCollum(collum) - index);
}

int IsFlipCard(SoluteBoard& b, bool& offerAutoWin) {
  for (int c = 1; c < 7; ++c) {
    int& f = b.CardFlip[static_cast<size_t>(c)];
    // A column longer than its face-down count still shows a face-up card. With 3 cards and a
    // count of 3, the count drops to 2 and the last card is returned; an empty column with count 0
    // is passed over.
    if (b.GetLenghtCollum(c) > f) continue;
    if (f > 0) {
      --f;
      // Asked only after a card has turned, so the offer comes with the flip that brings the sum
      // to 0 and is not repeated by later moves.
      if (ChecAutokWin(b)) offerAutoWin = true;
    }
    if (b.GetLenghtCollum(c) > 0) return b.LastCard(c);
  }
  return -1;
}

bool ChecAutokWin(const SoluteBoard& b) {
  int sum = 0;
  for (int f : b.CardFlip) sum += f;
  return sum == 0;
}

MoveOutcome CommitMove(SoluteBoard& b, int collum, int index, int target) {
  MoveOutcome out;
  const std::vector<int> legal = Destinations(b, collum, index);
  if (std::find(legal.begin(), legal.end(), target) == legal.end()) return out;
  if (collum == WASTE_COLLUM) {
    index = static_cast<int>(b.ListCardDrawed.size()) - 1;
    out.cards = {b.ListCardDrawed.back()};
    b.ListCardDrawed.pop_back();
  } else {
    auto& source = Column(b, collum);
    out.cards.assign(source.begin() + index, source.end());
    source.resize(static_cast<size_t>(index));
  }
  // For a column, index equals the number of cards left in the source, and Undoable relies on
  // that. The flip flag has to be worked out before IsFlipCard runs below.
  SoluteUndo record(index, collum, target, out.cards, CheckFlip(b, collum, index));
  b.m_Undo.push_back(record);
  auto& dest = Column(b, target);
  out.firstIndex = static_cast<int>(dest.size());
  dest.insert(dest.end(), out.cards.begin(), out.cards.end());
  out.committed = true;
  out.target = target;
  out.cardflip = IsFlipCard(b, out.offerAutoWin);
  b.MoveCount = CountedUp(b.MoveCount);
  if (b.FoundationCount() == 52) {
    b.won = true;
    out.won = true;
  }
  return out;
}

DrawOutcome Draw(SoluteBoard& b) {
  DrawOutcome out;
  if (b.won) return out;
  const int n = static_cast<int>(b.ListCardResult.size());
  if (n == 0) {
    // Unlimited recycling, also of an empty waste; it counts no move.
    b.m_Undo.emplace_back(RECYCLE_MARK, TOTAL_COLLUM, TOTAL_COLLUM, RECYCLE_MARK, false);
    // Reversed, because cards are drawn from the back: a waste of 5, 9, 20 becomes a stock of 20,
    // 9, 5, and 5 is drawn first again.
    b.ListCardResult.assign(b.ListCardDrawed.rbegin(), b.ListCardDrawed.rend());
    b.ListCardDrawed.clear();
    out.kind = DrawKind::Recycle;
    return out;
  }
  // Three-card mode with one or two cards left draws a single card.
  const int take = (b.MODEDRAW == eModeDraw::ThreeCard && n >= 3) ? 3 : 1;
  for (int k = 0; k < take; ++k) {
    out.cards.push_back(b.ListCardResult.back());
    b.ListCardDrawed.push_back(b.ListCardResult.back());
    b.ListCardResult.pop_back();
  }
  // Index: the stock position of the first card drawn.
  b.m_Undo.emplace_back(n - 1, TOTAL_COLLUM, TOTAL_COLLUM, out.cards, false);
  b.MoveCount = CountedUp(b.MoveCount);
  out.kind = take == 3 ? DrawKind::Three : DrawKind::One;
  out.stockEmptied = b.ListCardResult.empty();
  return out;
}

namespace {

bool EndsWith(const std::vector<int>& list, const std::vector<int>& tail) {
  return list.size() >= tail.size() && std::equal(tail.begin(), tail.end(), list.end() - static_cast<long>(tail.size()));
}

// Does the record fit the board as it stands? A saved record list may not.
bool Undoable(const SoluteBoard& b, const SoluteUndo& u) {
  const size_t m = u.ListCard.size();
  if (u.Collum == TOTAL_COLLUM) {
    // A recycle leaves the waste empty; cards lying there now would be overwritten when Undo
    // refills it from the stock.
    if (u.Index == RECYCLE_MARK) return b.ListCardDrawed.empty();
    return m > 0 && EndsWith(b.ListCardDrawed, u.ListCard);
  }
  if (u.CollumDes < 0 || u.CollumDes > 10 || m == 0) return false;
  if (!EndsWith(b.Collums[static_cast<size_t>(u.CollumDes)], u.ListCard)) return false;
  if (u.Collum == WASTE_COLLUM) return m == 1;
  if (u.Collum < 0 || u.Collum > 10 || u.Collum == u.CollumDes) return false;
  return u.Index == b.GetLenghtCollum(u.Collum);
}

}  // namespace

UndoOutcome Undo(SoluteBoard& b) {
  UndoOutcome out;
  if (b.m_Undo.empty() || b.won) return out;
  SoluteUndo u = b.m_Undo.back();
  // Popped before the check, so a record that does not fit is gone and the next undo reaches the
  // one before it.
  b.m_Undo.pop_back();
  if (!Undoable(b, u)) {
    engine::Log::Error("Klondike: an undo record does not match the board and is dropped");
    return out;
  }
  b.MoveCount = CountedUp(b.MoveCount);
  const size_t m = u.ListCard.size();
  if (u.Collum == TOTAL_COLLUM) {
    if (u.Index == RECYCLE_MARK) {
      // The waste in its former order: the stock reversed.
      b.ListCardDrawed.assign(b.ListCardResult.rbegin(), b.ListCardResult.rend());
      b.ListCardResult.clear();
    } else {
      // Whatever the draw mode now is, every card of the record goes back.
      for (size_t k = 0; k < m; ++k) {
        b.ListCardResult.push_back(b.ListCardDrawed.back());
        b.ListCardDrawed.pop_back();
      }
    }
  } else {
    auto& dest = Column(b, u.CollumDes);
    dest.resize(dest.size() - m);
    if (u.Collum == WASTE_COLLUM) {
      b.ListCardDrawed.push_back(u.ListCard[0]);
    } else {
      auto& source = Column(b, u.Collum);
      source.insert(source.end(), u.ListCard.begin(), u.ListCard.end());
      // Turns down only the card that the move uncovered: with Index 3 and a count of 2, the card
      // at place 2 is the single face-up one below the run.
      if (IsTableau(u.Collum) && u.IsFlip && u.Index - b.CardFlip[static_cast<size_t>(u.Collum)] == 1) {
        out.recovered = source[static_cast<size_t>(b.CardFlip[static_cast<size_t>(u.Collum)])];
        ++b.CardFlip[static_cast<size_t>(u.Collum)];
      }
    }
  }
  out.undone = true;
  out.record = std::move(u);
  return out;
}

// Two passes, so that suits already on foundations are taken before the missing ones are handed
// out. With only suit 2 on foundation 8, the result is 0, 2, 1, 3.
std::array<int, 4> GetListAttributeDesCollum(const SoluteBoard& b) {
  std::array<int, 4> suits{-1, -1, -1, -1};
  std::array<bool, 4> used{};
  for (int d = 0; d < 4; ++d)
    if (!b.Collums[static_cast<size_t>(7 + d)].empty()) {
      suits[static_cast<size_t>(d)] = CardSuit(b.Collums[static_cast<size_t>(7 + d)][0]);
      used[static_cast<size_t>(suits[static_cast<size_t>(d)])] = true;
    }
  for (int d = 0; d < 4; ++d) {
    if (suits[static_cast<size_t>(d)] >= 0) continue;
    for (int s = 0; s < 4; ++s)
      if (!used[static_cast<size_t>(s)]) {
        suits[static_cast<size_t>(d)] = s;
        used[static_cast<size_t>(s)] = true;
        break;
      }
  }
  return suits;
}

void RunAutoWin(SoluteBoard& b) {
  // Has to be read before the loop clears the foundations, whose bottom cards tell the suits.
  const std::array<int, 4> suits = GetListAttributeDesCollum(b);
  for (int d = 0; d < 4; ++d) {
    auto& f = Column(b, 7 + d);
    f.clear();
    // A card value is rank * 4 + suit, so suit 2 gives 2, 6, 10 and so on up to 50.
    for (int r = 0; r < 13; ++r) f.push_back(r * 4 + suits[static_cast<size_t>(d)]);
  }
  for (int c = 0; c < 7; ++c) {
    Column(b, c).clear();
    b.CardFlip[static_cast<size_t>(c)] = 0;
  }
  b.ListCardResult.clear();
  b.ListCardDrawed.clear();
  b.m_Undo.clear();
  b.won = true;
}

std::vector<Hint> HandleCheckHint(const SoluteBoard& b) {
  std::vector<Hint> hints;
  if (b.won) return hints;
  for (int c = 0; c < 7; ++c) {
    const auto& column = b.Collums[static_cast<size_t>(c)];
    const int n = static_cast<int>(column.size());
    for (int i = b.CardFlip[static_cast<size_t>(c)]; i < n; ++i) {
      const int v = column[static_cast<size_t>(i)];
      if (!Rule::CheckInCollum(b.Collums, i, c) || !Rule::CheckHintAllCollum(b, v, c, i)) continue;
      Hint hint;
      Rule::ComputeHintDes(b, v, c, i, hint);
      hint.ListCard.assign(column.begin() + i, column.end());
      hints.push_back(std::move(hint));
    }
  }
  if (Rule::CheckHintDrawCard(b)) {
    Hint hint;
    Rule::ComputeHintDrawCard(b, hint);
    hints.push_back(std::move(hint));
  }
  return hints;
}

bool CheckLose(const SoluteBoard& b) {
  if (!b.ListCardResult.empty()) return false;
  const int w = static_cast<int>(b.ListCardDrawed.size());
  for (int i = 0; i < w; ++i) {
    // Three at a time, these are the cards that come to the top when the waste is dealt again.
    const bool tested = b.MODEDRAW == eModeDraw::OneCard || i % 3 == 2 || (w % 3 != 0 && i >= w - 2);
    // With 8 cards in three-card mode, places 2, 5, 6 and 7 are tested: two draws of three, then
    // two single ones. One playable card is enough to go on, and an empty waste counts as lost.
    if (tested && Rule::CheckHintDrawCard(b, i)) return false;
  }
  return true;
}

}  // namespace cards
