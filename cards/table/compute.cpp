/*
 * Turns pointer events into moves on the board and has the table follow. A touch fills
 * CurrentCardDarg with the picked-up values and m_Result with their destinations, a drag step
 * keeps CurrentCollum at the slot under the pointer, and the release chooses a target from these
 * and hands it to Commit. The board changes first; the table then animates from the returned
 * outcome. Undo runs in the same order.
 */
#include "cards/table/compute.h"

#include <algorithm>

#include "cards/table/layout.h"
#include "cards/table/table.h"
#include "core/static_instance.h"
#include "engine/random/random.h"

namespace cards {

void Compute::Awake() {
  m_Instance = this;
  // A generator put in before Awake is kept.
  if (!random) random = [](int lo, int hi) { return engine::Random::Range(lo, hi); };
}

void Compute::OnDestroy() {
  core::ReleaseStaticInstance(m_Instance, *this);
}

void Compute::Reset() {
  for (auto& column : m_Board.Collums) column.clear();
  m_Result.clear();
  CurrentCardDarg.clear();
  m_Hint.clear();
  m_Board.m_Undo.clear();
  CurrentCollum = 0;
  isFirstTouch = true;
}

void Compute::HandleOnTouch(int collum, int index, int value, const engine::Vector3& position) {
  if (isFirstTouch) {
    isFirstTouch = false;
    if (Table* table = Table::m_Instance) Raise(table->events.firstTouch);
  }
  // A second touch during a drag must not replace the cards in hand.
  if (isDrag) return;
  if (Table* table = Table::m_Instance) table->HideHint();
  CardOriginPosition = position;
  m_Hint.clear();
  CountHint = 0;
  m_Result.clear();
  CurrentCardDarg.clear();
  Table::Result.clear();
  // A release without a drag step then finds the source under the pointer, so a tap takes the first destination.
  CurrentCollum = collum;
  m_Result = Destinations(m_Board, collum, index);
  if (collum == SoliteGameData::WASTE_COLLUM) {
    // Only the top waste card can be picked up. m_Result may already be filled here, but the empty
    // CurrentCardDarg makes the release reject the move.
    if (m_Board.ListCardDrawed.empty() || m_Board.ListCardDrawed.back() != value) return;
    CurrentCardDarg = {value};
  } else {
    if (!Rule::CheckInCollum(m_Board.Collums, index, collum)) {
      m_Result.clear();
      return;
    }
    const auto& column = m_Board.Collums[static_cast<size_t>(collum)];
    // The touched card and those lying on it: index 3 in a column of 6 picks up 3, 4 and 5.
    CurrentCardDarg.assign(column.begin() + index, column.end());
  }
  Table::Result = CurrentCardDarg;
}

void Compute::HandleOnDrag(const engine::Vector3& position, int collum, int) {
  if (CurrentCardDarg.empty()) return;
  isDrag = true;
  if (Table* table = Table::m_Instance) table->DragCard(position);
  CurrentCollum = ComputeCurrentIndex(position, collum);
}

int Compute::ComputeCurrentIndex(const engine::Vector3& position, int currentcollum) const {
  const engine::Vector2 p{position.x, position.y};
  // Foundations go first because their zones overlap those of the columns below: a foundation's
  // reaches one card height under its slot, while a column's already begins 0.2 card heights under
  // it. The source is skipped, so it is the answer only when no other slot fits.
  for (int d = 7; d <= 10; ++d)
    if (d != currentcollum && CheckPosition(p, d, true)) return d;
  for (int c = 0; c < 7; ++c)
    if (c != currentcollum && CheckPosition(p, c, false)) return c;
  return currentcollum;
}

// Only x is compared: a release within half a card width of the pick-up point counts as in place,
// however far up or down it is.
bool Compute::IsCardMove(const engine::Vector3& position) const {
  return std::abs(position.x - CardOriginPosition.x) <= SoliteGameData::CARD_WIDTH * 0.5f && !m_Result.empty();
}

void Compute::HandleEndDrag(int collum, int index, int value, const engine::Vector3& position) {
  Table* table = Table::m_Instance;
  const bool listed = std::find(m_Result.begin(), m_Result.end(), CurrentCollum) != m_Result.end();
  int target = -1;
  // With m_Result {8, 3}, a release over 3 goes to 3, one over no listed slot but near the
  // starting x goes to 8, and one over no listed slot and far to the side is rejected.
  if (!CurrentCardDarg.empty()) {
    if (IsCardMove(position) && !listed) target = m_Result[0];
    else if (listed) target = CurrentCollum;
  }
  if (target >= 0) {
    Commit(collum, index, target, value);
    if (listed) m_Hint.clear();
  } else if (table) {
    const bool picked = !Table::Result.empty();
    m_Result.clear();
    CurrentCardDarg.clear();
    table->RejectCards(picked);
  }
  isDrag = false;
  CurrentCollum = 0;
}

void Compute::Commit(int collum, int index, int target, int value) {
  MoveOutcome out = CommitMove(m_Board, collum, index, target);
  m_Result.clear();
  CurrentCardDarg.clear();
  Table* table = Table::m_Instance;
  if (!out.committed) {
    if (table) table->RejectCards(true);
    return;
  }
  if (!table) return;
  if (out.offerAutoWin) Raise(table->events.autoFinishOffered);
  table->MoveCardResultToCollum(out, collum > 11 ? value : -1);
  Raise(table->events.movesChanged, m_Board.MoveCount);
  if (out.won) {
    Raise(table->events.won);
    table->BlockAllCard();
  }
}

void Compute::Undo() {
  // Qualified, since the member of the same name hides the free function.
  UndoOutcome out = cards::Undo(m_Board);
  if (!out.undone) return;
  Table* table = Table::m_Instance;
  if (table) table->HideHint();
  m_Result.clear();
  CurrentCardDarg.clear();
  if (table) {
    Raise(table->events.movesChanged, m_Board.MoveCount);
    table->Undo(out);
  }
}

void Compute::HandleCheckHint() {
  Table* table = Table::m_Instance;
  if (table) table->HideHint();
  CountHint = 0;
  m_Hint = cards::HandleCheckHint(m_Board);
  for (Hint& hint : m_Hint) {
    hint.ListPos.clear();
    const int sourceCount = hint.Collum < 7 && !hint.ListCard.empty() && hint.ListCard[0] != m_Board.GetLastCardDrawed()
                                ? m_Board.GetLenghtCollum(hint.Collum)
                                : 0;
    for (int d : hint.ListDes) {
      const engine::Vector2 slot = SlotPosition(d);
      const int n = m_Board.GetLenghtCollum(d);
      const float y = (d < 7 && n > 0) ? slot.y - SoliteGameData::CARD_RATIO * static_cast<float>(n) : slot.y;
      // Column cards lie at z = -index, so for a source column of 5 the depth -5 is just in front
      // of its top card at -4.
      hint.ListPos.push_back({slot.x, y, -static_cast<float>(sourceCount)});
    }
  }
  if (table) table->HandleShowHint(m_Hint);
}

bool Compute::CheckLose() const { return cards::CheckLose(m_Board); }

}  // namespace cards
