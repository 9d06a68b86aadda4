#pragma once
// The card table as a value: every card in exactly one place (a tableau
// column, a foundation, the stock or the waste), the face-down counts, the
// undo records, the counters and the draw mode. Faces are not stored: a
// card is face up on a foundation, in the waste, and in a tableau column at
// or above the column's face-down count.
//
// A card is a value 0..51: rank = v / 4 (0 ace .. 12 king), suit = v % 4,
// colour = suit / 2. Columns 0..6 are the tableau, 7..10 the foundations;
// 11 stands for the stock and waste in undo records, 12 is the column a
// stock or waste card carries.

#include <array>
#include <string>
#include <vector>

namespace cards {

namespace SoliteGameData {
inline constexpr int NUMBER_CARDDRAW = 24;
inline constexpr int LIMIT_CARDDRAWSHOW = 3;
inline constexpr int TOTAL_COLLUM = 11;
inline constexpr int NUMBER_COLLUM = 7;
inline constexpr int DESTINATION = 4;
inline constexpr int NUMBER_CARD = 52;
inline constexpr int TOTALCARD_INCOLLUM = 28;
inline constexpr int TIMERATE = 60;
// The column number a card in the stock or the waste carries.
inline constexpr int WASTE_COLLUM = TOTAL_COLLUM + 1;
// Index and card of the undo record of turning the waste back over.
inline constexpr int RECYCLE_MARK = 100;
// The largest count the saved board's fields hold (nine digits); counting stops there.
inline constexpr int MAX_COUNT = 999999999;

enum class eCardControl { Init = 0, Shuffer = 1 };
enum class eModeDraw { OneCard = 0, ThreeCard = 1 };
}  // namespace SoliteGameData

inline constexpr int CardRank(int v) { return v / 4; }
inline constexpr int CardSuit(int v) { return v % 4; }
inline constexpr int CardColour(int v) { return (v % 4) / 2; }
inline constexpr bool IsFoundation(int collum) { return collum >= 7 && collum <= 10; }
inline constexpr bool IsTableau(int collum) { return collum >= 0 && collum < 7; }

// One undo record; its public fields are also its saved form.
struct SoluteUndo {
  int Index = 0;
  int Collum = 0;
  int CollumDes = 0;
  std::vector<int> ListCard;
  bool IsFlip = false;

  SoluteUndo() = default;
  SoluteUndo(int index, int collum, int collumdes, std::vector<int> list, bool isflip)
      : Index(index), Collum(collum), CollumDes(collumdes), ListCard(std::move(list)), IsFlip(isflip) {}
  SoluteUndo(int index, int collum, int collumdes, int value, bool isflip)
      : Index(index), Collum(collum), CollumDes(collumdes), ListCard{value}, IsFlip(isflip) {}
  friend bool operator==(const SoluteUndo&, const SoluteUndo&) = default;
};

// Where a card lies: its column (0..10, or 12 for the stock and waste) and its index there.
struct CardPlace {
  int collum = -1;
  int index = -1;
  bool inStock = false;  // with collum 12: the stock rather than the waste
  friend bool operator==(const CardPlace&, const CardPlace&) = default;
};

// One more on a stored counter (moves, seconds), never past MAX_COUNT.
inline int CountedUp(int n) { return n >= SoliteGameData::MAX_COUNT ? SoliteGameData::MAX_COUNT : (n < 0 ? 1 : n + 1); }

struct SoluteBoard {
  // The deal order: position p of the shuffled deck holds a card value.
  std::array<int, 52> CardValues{};
  std::array<std::vector<int>, 11> Collums;
  std::array<int, 7> CardFlip{};
  std::vector<int> ListCardResult;  // the stock, top card last
  std::vector<int> ListCardDrawed;  // the waste, top card last
  std::vector<SoluteUndo> m_Undo;   // oldest first
  int MoveCount = 0;
  int Time = 0;
  SoliteGameData::eModeDraw MODEDRAW = SoliteGameData::eModeDraw::OneCard;
  // Set by the winning move; every action is refused until the next deal.
  bool won = false;

  SoluteBoard();  // identity deal order, nothing dealt

  int GetLenghtCollum(int k) const { return static_cast<int>(Collums[static_cast<size_t>(k)].size()); }
  // The top card of column k, or -1 when it is empty.
  int LastCard(int k) const;
  int FoundationCount() const;
  CardPlace Find(int value) const;
  bool IsFaceUp(int value) const;
  // The waste's top card, or -1.
  int GetLastCardDrawed() const { return ListCardDrawed.empty() ? -1 : ListCardDrawed.back(); }

  // Everything but the undo records, counters and mode.
  bool SameCards(const SoluteBoard& other) const;
  friend bool operator==(const SoluteBoard&, const SoluteBoard&) = default;
};

// Empty when the board is whole (each card once, counts in range, foundations
// built by suit from the ace); otherwise what is wrong, for the log.
std::string CheckBoardWhole(const SoluteBoard& board);

}  // namespace cards
