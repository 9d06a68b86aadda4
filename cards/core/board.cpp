/*
 * Answers questions about a card table: where a card lies, whether it shows its face, and whether
 * the table is sound. Places are not stored with the cards, so Find searches the lists on each
 * call and IsFaceUp builds on its answer. CheckBoardWhole does its own count instead, because a
 * search that stops at the first match would hide a duplicate.
 */
#include "cards/core/board.h"

#include <numeric>

namespace cards {

// The shuffle only swaps entries, so the 52 different values must be here before it; from zeros it
// would give only zeros.
SoluteBoard::SoluteBoard() { std::iota(CardValues.begin(), CardValues.end(), 0); }

int SoluteBoard::LastCard(int k) const {
  const auto& column = Collums[static_cast<size_t>(k)];
  return column.empty() ? -1 : column.back();
}

int SoluteBoard::FoundationCount() const {
  int n = 0;
  for (int d = 7; d <= 10; ++d) n += GetLenghtCollum(d);
  return n;
}

// Stock and waste answer with the same column number, and only inStock tells them apart. A value
// found nowhere gives column -1.
CardPlace SoluteBoard::Find(int value) const {
  for (int k = 0; k < 11; ++k) {
    const auto& column = Collums[static_cast<size_t>(k)];
    for (size_t i = 0; i < column.size(); ++i)
      if (column[i] == value) return {k, static_cast<int>(i), false};
  }
  for (size_t i = 0; i < ListCardResult.size(); ++i)
    if (ListCardResult[i] == value) return {SoliteGameData::WASTE_COLLUM, static_cast<int>(i), true};
  for (size_t i = 0; i < ListCardDrawed.size(); ++i)
    if (ListCardDrawed[i] == value) return {SoliteGameData::WASTE_COLLUM, static_cast<int>(i), false};
  return {};
}

bool SoluteBoard::IsFaceUp(int value) const {
  const CardPlace place = Find(value);
  if (place.collum < 0) return false;
  // With a face-down count of 2, indexes 0 and 1 are hidden and index 2 upwards shows.
  if (IsTableau(place.collum)) return place.index >= CardFlip[static_cast<size_t>(place.collum)];
  if (place.collum == SoliteGameData::WASTE_COLLUM) return !place.inStock;
  return true;
}

// Order within each list matters. The deal order and the won flag are not compared either.
bool SoluteBoard::SameCards(const SoluteBoard& other) const {
  return Collums == other.Collums && CardFlip == other.CardFlip && ListCardResult == other.ListCardResult &&
         ListCardDrawed == other.ListCardDrawed;
}

std::string CheckBoardWhole(const SoluteBoard& board) {
  std::array<int, 52> seen{};
  auto count = [&](const std::vector<int>& list, const char* where) -> std::string {
    for (int v : list) {
      // The range test must come first, since the value then indexes seen. That tally is shared by
      // all the lists, so a card lying in two of them is caught as well.
      if (v < 0 || v > 51) return std::string("card value out of range in ") + where;
      if (++seen[static_cast<size_t>(v)] > 1) return "card " + std::to_string(v) + " appears twice";
    }
    return {};
  };
  for (int k = 0; k < 11; ++k)
    if (std::string e = count(board.Collums[static_cast<size_t>(k)], "a column"); !e.empty()) return e;
  if (std::string e = count(board.ListCardResult, "the stock"); !e.empty()) return e;
  if (std::string e = count(board.ListCardDrawed, "the waste"); !e.empty()) return e;
  for (int v = 0; v < 52; ++v)
    if (seen[static_cast<size_t>(v)] == 0) return "card " + std::to_string(v) + " is missing";
  for (int c = 0; c < 7; ++c) {
    const int f = board.CardFlip[static_cast<size_t>(c)], n = board.GetLenghtCollum(c);
    // A column with cards needs at least one face up: 3 cards allow a count of 0 to 2. An empty
    // column must have 0.
    if (f < 0 || (n > 0 && f >= n) || (n == 0 && f != 0))
      return "face-down count of column " + std::to_string(c) + " out of range";
  }
  for (int d = 7; d <= 10; ++d) {
    const auto& column = board.Collums[static_cast<size_t>(d)];
    // Rank must equal index, so 2, 6, 10 passes as ace, two, three of suit 2. Any suit may lie on
    // any foundation, and an empty one passes.
    for (size_t i = 0; i < column.size(); ++i)
      if (CardRank(column[i]) != static_cast<int>(i) || CardSuit(column[i]) != CardSuit(column[0]))
        return "foundation " + std::to_string(d) + " is not built by suit from the ace";
  }
  return {};
}

}  // namespace cards
