/*
 * Decides which cards may move where, without changing the board. Ranks run from 0 for an ace to
 * 12 for a king; foundations build up by suit, tableau columns build down in alternating colours.
 * Moves and hints follow separate rules: hints leave out legal tableau moves that gain nothing,
 * while a waste card is judged by its fit alone.
 */
#include "cards/core/rule.h"

namespace cards {

namespace {

bool FitsFoundation(const Rule::Columns& c, int value, int d) {
  const auto& f = c[static_cast<size_t>(d)];
  if (CardRank(value) == 0) return f.empty();
  return !f.empty() && CardSuit(f.back()) == CardSuit(value) && CardRank(f.back()) == CardRank(value) - 1;
}

bool FitsOnCard(int below, int value) {
  return CardColour(below) != CardColour(value) && CardRank(below) == CardRank(value) + 1;
}

// Destinations of a card for the waste hint and the lose test (no run conditions).
std::vector<int> WasteDestinations(const Rule::Columns& c, int v) {
  std::vector<int> out;
  for (int d = 7; d <= 10; ++d)
    if (FitsFoundation(c, v, d)) out.push_back(d);
  for (int k = 0; k < 7; ++k) {
    const auto& column = c[static_cast<size_t>(k)];
    if (column.empty() ? CardRank(v) == 12 : FitsOnCard(column.back(), v)) out.push_back(k);
  }
  return out;
}

// The tableau part of the hint rule: -1 no, 1 yes, 0 go on scanning.
int TableauHint(const SoluteBoard& b, int v, int k, int collum, int index) {
  const auto& column = b.Collums[static_cast<size_t>(k)];
  // A king that already lies at the bottom of its column gains nothing from another empty one, so
  // it gets no hint there.
  if (CardRank(v) == 12 && column.empty()) return index > 0 ? 1 : 0;
  if (!column.empty() && FitsOnCard(column.back(), v)) {
    if (index == 0) return 1;
    // The move is worth a hint only when it uncovers a face-down card: with index 3, a count of 3
    // gives 1 and a count of 2 gives -1, which ends the scan.
    return b.CardFlip[static_cast<size_t>(collum)] > index - 1 ? 1 : -1;
  }
  return 0;
}

}  // namespace

bool Rule::CheckInCollum(const Columns& collums, int index, int collum) {
  if (collum > 11) return true;
  if (collum < 0) return false;
  const auto& c = collums[static_cast<size_t>(collum)];
  const int n = static_cast<int>(c.size());
  // A stale index (past the column) picks nothing up.
  if (index < 0 || index >= n) return false;
  if (n < 2 || index == n - 1) return true;
  // Each neighbouring pair must fit, so on a foundation, built in one suit, only the last card can
  // be picked up.
  for (int i = index; i < n - 1; ++i)
    if (!FitsOnCard(c[static_cast<size_t>(i)], c[static_cast<size_t>(i + 1)])) return false;
  return true;
}

std::vector<int> Rule::CheckAllCollum(const Columns& c, int v, int collum, int runLength) {
  std::vector<int> result;
  if (CardRank(v) > 0) {
    // Only a single card may go to a foundation. The ace branch needs no such test, since no card
    // fits on an ace and it is therefore the last of its run.
    if (runLength == 1)
      for (int d = 7; d <= 10; ++d)
        if (d != collum && FitsFoundation(c, v, d)) result.push_back(d);
  } else {
    for (int d = 7; d <= 10; ++d)
      if (d != collum && c[static_cast<size_t>(d)].empty()) result.push_back(d);
  }
  for (int k = 0; k < 7; ++k) {
    if (k == collum) continue;
    const auto& column = c[static_cast<size_t>(k)];
    // The column is tested for being empty before back() is called; an empty one takes only a
    // king.
    if (column.empty() ? CardRank(v) == 12 : FitsOnCard(column.back(), v)) result.push_back(k);
  }
  return result;
}

bool Rule::CheckHintAllCollum(const SoluteBoard& b, int v, int collum, int index) {
  const int runLength = b.GetLenghtCollum(collum) - index;
  if (CardRank(v) > 0) {
    for (int d = 7; d <= 10; ++d)
      if (runLength == 1 && FitsFoundation(b.Collums, v, d)) return true;
  } else {
    for (int d = 7; d <= 10; ++d)
      if (b.Collums[static_cast<size_t>(d)].empty()) return true;
  }
  for (int k = 0; k < 7; ++k) {
    const int answer = TableauHint(b, v, k, collum, index);
    if (answer != 0) return answer > 0;
  }
  return false;
}

void Rule::ComputeHintDes(const SoluteBoard& b, int v, int collum, int index, Hint& hint) {
  hint.Index = index;
  hint.Collum = collum;
  const int runLength = b.GetLenghtCollum(collum) - index;
  for (int d = 7; d <= 10; ++d) {
    if (CardRank(v) > 0 ? runLength == 1 && FitsFoundation(b.Collums, v, d) : b.Collums[static_cast<size_t>(d)].empty())
      hint.ListDes.push_back(d);
  }
  for (int k = 0; k < 7; ++k) {
    const int answer = TableauHint(b, v, k, collum, index);
    // Whether a fitting card gives 1 or -1 depends on its source alone, so no later column could
    // answer better.
    if (answer < 0) break;
    if (answer > 0) hint.ListDes.push_back(k);
  }
}

bool Rule::CheckHintDrawCard(const SoluteBoard& b, int index) {
  if (b.ListCardDrawed.empty()) return false;
  // CheckLose passes places below the top, and such a card is judged as if it lay open.
  if (index < 0) index = static_cast<int>(b.ListCardDrawed.size()) - 1;
  if (index >= static_cast<int>(b.ListCardDrawed.size())) return false;
  return !WasteDestinations(b.Collums, b.ListCardDrawed[static_cast<size_t>(index)]).empty();
}

void Rule::ComputeHintDrawCard(const SoluteBoard& b, Hint& hint) {
  hint.Index = 0;
  hint.Collum = 0;
  if (b.ListCardDrawed.empty()) return;
  const int v = b.ListCardDrawed.back();
  hint.ListCard = {v};
  hint.ListDes = WasteDestinations(b.Collums, v);
}

}  // namespace cards
