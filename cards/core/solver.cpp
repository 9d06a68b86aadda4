/*
 * Searches depth first for a way to win, trying each move on a copy of the board. All calls share
 * the set of seen positions, so loops through the stock end and no position is searched twice.
 * Reaching either limit stops the entire search with the answer unknown; no win is reported only
 * after every reachable position has been tried.
 */
#include "cards/core/solver.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "cards/core/game.h"

namespace cards {

namespace {

// Time, move count and draw mode are left out: the first two do not affect play, the last does not
// change during a search.
std::string Key(const SoluteBoard& b) {
  std::string key;
  key.reserve(80);
  for (const auto& column : b.Collums) {
    // Adding 1 keeps card bytes in 1..52, so none is zero and none can be mistaken for the
    // separator.
    for (int v : column) key += static_cast<char>(v + 1);
    key += '|';
  }
  for (int f : b.CardFlip) key += static_cast<char>(f + 1);
  key += '|';
  for (int v : b.ListCardResult) key += static_cast<char>(v + 1);
  key += '|';
  for (int v : b.ListCardDrawed) key += static_cast<char>(v + 1);
  return key;
}

constexpr int kMaxDepth = 300;

struct Search {
  int budget;
  std::unordered_set<std::string> seen;
  bool exhausted = false;

  // Won when nothing is left outside the foundations (on a whole board: all 52 there).
  static bool Cleared(const SoluteBoard& b) {
    for (int c = 0; c < 7; ++c)
      if (b.GetLenghtCollum(c) > 0) return false;
    return b.ListCardResult.empty() && b.ListCardDrawed.empty();
  }

  bool Run(const SoluteBoard& b, int depth = 0) {
    if (Cleared(b)) return true;
    if (!seen.insert(Key(b)).second) return false;
    // The depth bound keeps the recursion within the stack.
    if (static_cast<int>(seen.size()) > budget || depth > kMaxDepth) {
      exhausted = true;
      return false;
    }
    // Foundation moves first: they find wins sooner.
    std::vector<std::pair<int, int>> sources;
    if (!b.ListCardDrawed.empty()) sources.emplace_back(SoliteGameData::WASTE_COLLUM, 0);
    // Tableau runs may start at each face-up card, foundations give only their top card; an empty
    // foundation starts at -1 and adds nothing.
    for (int k = 0; k < 11; ++k)
      for (int i = IsTableau(k) ? b.CardFlip[static_cast<size_t>(k)] : b.GetLenghtCollum(k) - 1;
           i >= 0 && i < b.GetLenghtCollum(k); ++i)
        sources.emplace_back(k, i);
    for (int pass = 0; pass < 2; ++pass)
      for (auto [collum, index] : sources)
        for (int target : Destinations(b, collum, index)) {
          if (IsFoundation(target) != (pass == 0)) continue;
          SoluteBoard next = b;
          next.m_Undo.clear();
          CommitMove(next, collum, index, target);
          if (Run(next, depth + 1)) return true;
          if (exhausted) return false;
        }
    if (!b.ListCardResult.empty() || !b.ListCardDrawed.empty()) {
      SoluteBoard next = b;
      next.m_Undo.clear();
      Draw(next);
      if (Run(next, depth + 1)) return true;
    }
    return false;
  }
};

}  // namespace

SolveResult SolveBounded(const SoluteBoard& board, int maxPositions) {
  SoluteBoard start = board;
  // Destinations and Draw return nothing on a won board, so a set flag would block the search.
  start.won = false;
  Search search{maxPositions, {}, false};
  if (search.Run(start)) return SolveResult::Win;
  return search.exhausted ? SolveResult::Unknown : SolveResult::NoWin;
}

}  // namespace cards
