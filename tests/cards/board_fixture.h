#pragma once
// Small boards for rule tests, written with card names: rank A23456789TJQK
// then suit S C H D (suits 0 and 1 share a colour, 2 and 3 the other).

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "cards/core/board.h"

namespace cards_test {

using namespace cards;

inline int C(const std::string& name) {
  static const std::string ranks = "A23456789TJQK", suits = "SCHD";
  return static_cast<int>(ranks.find(name[0])) * 4 + static_cast<int>(suits.find(name[1]));
}

inline std::vector<int> Cards(const std::string& names) {
  std::vector<int> out;
  std::istringstream in(names);
  for (std::string n; in >> n;) out.push_back(C(n));
  return out;
}

// Columns 0..10 by name ("" for an empty one); face-down counts; stock and waste, top last.
struct BoardSpec {
  std::vector<std::string> columns = {};
  std::vector<int> flips = {};
  std::string stock = {};
  std::string waste = {};
  SoliteGameData::eModeDraw mode = SoliteGameData::eModeDraw::OneCard;
};

inline SoluteBoard MakeBoard(const BoardSpec& layout) {
  SoluteBoard b;
  for (size_t k = 0; k < layout.columns.size() && k < 11; ++k) b.Collums[k] = Cards(layout.columns[k]);
  for (size_t c = 0; c < layout.flips.size() && c < 7; ++c) b.CardFlip[c] = layout.flips[c];
  b.ListCardResult = Cards(layout.stock);
  b.ListCardDrawed = Cards(layout.waste);
  b.MODEDRAW = layout.mode;
  return b;
}

// The remaining cards of a partial board go to the stock bottom, so the board is whole.
inline SoluteBoard Complete(SoluteBoard b) {
  std::vector<bool> seen(52);
  for (const auto& c : b.Collums)
    for (int v : c) seen[static_cast<size_t>(v)] = true;
  for (int v : b.ListCardResult) seen[static_cast<size_t>(v)] = true;
  for (int v : b.ListCardDrawed) seen[static_cast<size_t>(v)] = true;
  std::vector<int> rest;
  for (int v = 0; v < 52; ++v)
    if (!seen[static_cast<size_t>(v)]) rest.push_back(v);
  b.ListCardResult.insert(b.ListCardResult.begin(), rest.begin(), rest.end());
  return b;
}

}  // namespace cards_test
