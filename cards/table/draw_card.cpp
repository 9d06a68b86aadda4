/*
 * Runs the stock pile and the waste fan on screen. A press changes the board first; the outcome
 * then decides which cards slide, what the stock marker shows and when a save is requested.
 * SortCardDraw gives the waste cards their places and slides, and SetUpCardDraw then leaves only
 * the top one touchable, so the two are called as a pair after the waste changes. The lists are
 * read from the Compute instance's board, and the methods that need it do nothing while there is
 * none.
 */
#include "cards/table/draw_card.h"

#include <algorithm>
#include <cmath>

#include "cards/table/audio_controller.h"
#include "cards/table/card.h"
#include "cards/table/compute.h"
#include "cards/table/layout.h"
#include "cards/table/table.h"
#include "engine/object/game_object.h"

namespace cards {

using SoliteGameData::eModeDraw;

namespace {
SoluteBoard* Board() { return Compute::m_Instance ? &Compute::m_Instance->m_Board : nullptr; }
}  // namespace

void DrawCard::Awake() {
  if (!m_SpriteRender)
    m_SpriteRender = engine::Ref<engine::SpriteRenderer>(gameObject().GetComponent<engine::SpriteRenderer>());
}

// The screen constants must be set by InitGameData before this runs, since scale and both
// positions are read from them once and kept.
void DrawCard::Start() {
  const float s = SoliteGameData::CARD_SCALE;
  transform().SetLocalScale({s, s, 1});
  const engine::Vector2 origin = PositionOrigin();
  // In front of the stock cards, so the presses on the stock come here.
  transform().SetPosition({origin.x, origin.y, 1 - SoliteGameData::DEPT});
  OriginPosition = origin;
  DrawPosition = PositionDraw();
}

// Tests the place kept by Start, not the transform, and does not look at m_Box; Draw checks that
// itself.
bool DrawCard::Contains(const engine::Vector2& p) const {
  return std::abs(p.x - OriginPosition.x) <= SoliteGameData::CARD_WIDTH / 2 &&
         std::abs(p.y - OriginPosition.y) <= SoliteGameData::CARD_HEIGHT / 2;
}

// The mode argument is not used: the board's own draw mode counts, so a changed setting does not
// affect the game in play.
void DrawCard::Draw(eModeDraw, std::vector<Card*>& cards) {
  SoluteBoard* board = Board();
  Table* table = Table::m_Instance;
  if (!board || !table || !m_Box) return;
  // Every press is followed by 0.4 s in which the stock ignores presses.
  m_Box = false;
  Invoke("EnableBox", 0.4f, [this] { m_Box = true; });
  const DrawOutcome out = cards::Draw(*board);
  // Raised before the outcome is looked at, so listeners get the count even when nothing was
  // drawn.
  Raise(table->events.movesChanged, board->MoveCount);
  switch (out.kind) {
    case DrawKind::None:
      return;
    case DrawKind::Recycle:
      ResetCardDraw();
      table->ResetCard(board->ListCardResult);
      table->RequestSave();
      return;
    case DrawKind::One: {
      const int c = out.cards[0];
      Card* card = cards[static_cast<size_t>(c)];
      // The card travels face down; AnimationCard is called for it when the slide completes or is
      // taken over.
      card->SetFlip(false);
      // The stock's size before this draw. Depth follows from it: with 23 cards left n is 24 and z
      // is -1, with none left n is 1 and z is -24, so each later card lies in front of the earlier
      // ones.
      const int n = static_cast<int>(board->ListCardResult.size()) + 1;
      table->motions.Move(card->transform(), {DrawPosition.x, DrawPosition.y, -static_cast<float>(24 - (n - 1))}, 0.2f,
                          engine::Ease::InCubic, [table, c] { table->AnimationCard(c); });
      if (board->MODEDRAW == eModeDraw::OneCard) AudioController::Sort();
      break;
    }
    case DrawKind::Three: {
      // The older waste cards make room while the three turn up at once and slide out
      // one after another, each in 0.1 s, to their places in the fan.
      SortCardDraw(cards, SoliteGameData::TIME_MOVEDRAW);
      // The drawn cards are in the waste list by now, so the sort above has already started slides
      // for them. The delayed moves below take those over and must therefore come after it.
      const int w = static_cast<int>(board->ListCardDrawed.size());
      for (size_t k = 0; k < out.cards.size(); ++k) {
        Card* card = cards[static_cast<size_t>(out.cards[k])];
        card->SetFlip(true);
        AudioController::Sort();
        // With 5 waste cards after the draw, the three new ones get positions 2, 3 and 4 and start
        // after 0, 0.1 and 0.2 s.
        const int position = w - static_cast<int>(out.cards.size()) + static_cast<int>(k);
        table->motions.Move(card->transform(), WasteFanPlacement(position, w), SoliteGameData::TIME_MOVEDRAW,
                            engine::Ease::InCubic, nullptr, SoliteGameData::TIME_MOVEDRAW * static_cast<float>(k));
      }
      SetUpCardDraw(cards);
      if (out.stockEmptied) EndDraw();
      table->RequestSave();
      return;
    }
  }
  // This also moves the card just drawn and takes over its slide from above; CardMotions still
  // runs the older completion, so AnimationCard is not lost.
  SortCardDraw(cards, 0.2f);
  SetUpCardDraw(cards);
  if (out.stockEmptied) EndDraw();
  table->RequestSave();
}

void DrawCard::InitCardDraw() {
  if (engine::SpriteRenderer* marker = m_SpriteRender.get()) marker->SetColor(engine::Color(1, 1, 1, 0));
}

void DrawCard::Undo(std::vector<Card*>& cards, const SoluteUndo& undo) {
  SoluteBoard* board = Board();
  Table* table = Table::m_Instance;
  if (!board || !table) return;
  // Undoing a recycle: the waste is back as a whole, so its cards turn face up again and the
  // marker shows the empty stock.
  if (undo.Collum == SoliteGameData::TOTAL_COLLUM && undo.Index == SoliteGameData::RECYCLE_MARK) {
    for (int v : board->ListCardDrawed) cards[static_cast<size_t>(v)]->SetFlip(true);
    SortCardDraw(cards);
    SetUpCardDraw(cards);
    EndDraw();
  } else if (undo.Collum == SoliteGameData::TOTAL_COLLUM) {
    // Back onto the stock, face down whatever the draw mode is now.
    for (int v : undo.ListCard) {
      Card* card = cards[static_cast<size_t>(v)];
      // Stock cards take no touches; presses there belong to the marker.
      card->TurnInteractable(false);
      table->motions.Move(card->transform(), {OriginPosition.x, OriginPosition.y, 0}, SoliteGameData::TIME_MOVEDRAW,
                          engine::Ease::OutQuad, [card] { card->SetFlip(false); });
    }
    SortCardDraw(cards);
    SetUpCardDraw(cards);
    ResetCardDraw();
    // ResetCardDraw changes only the picture, so the 0.2 alpha that EndDraw may have left has to
    // be cleared here.
    if (engine::SpriteRenderer* marker = m_SpriteRender.get(); marker && board->ListCardResult.size() > 0)
      marker->SetColor(engine::Color(1, 1, 1, 0));
  } else {
    // An undone move between columns or from the waste: the fan is laid out again in case a card
    // came back to it.
    SortCardDraw(cards, SoliteGameData::TIME_MOVEDRAW);
    SetUpCardDraw(cards);
  }
  table->RequestSave();
}

void DrawCard::SortCardDraw(std::vector<Card*>& cards, float seconds) {
  SoluteBoard* board = Board();
  Table* table = Table::m_Instance;
  if (!board || !table) return;
  const int w = static_cast<int>(board->ListCardDrawed.size());
  for (int i = 0; i < w; ++i) {
    Card* card = cards[static_cast<size_t>(board->ListCardDrawed[static_cast<size_t>(i)])];
    // The place is recorded at once, while the card is still sliding, so a touch already finds the
    // right index.
    card->SetPlace(SoliteGameData::WASTE_COLLUM, i);
    table->motions.Move(card->transform(), WasteFanPlacement(i, w), seconds, engine::Ease::Linear);
  }
}

void DrawCard::SetUpCardDraw(std::vector<Card*>& cards) {
  SoluteBoard* board = Board();
  if (!board) return;
  const auto& waste = board->ListCardDrawed;
  // Written as i + 1 because size() - 1 would wrap around on an empty list.
  for (size_t i = 0; i < waste.size(); ++i) cards[static_cast<size_t>(waste[i])]->TurnInteractable(i + 1 == waste.size());
}

void DrawCard::ShowHintDraw() {
  if (engine::GameObject* border = m_Border.get()) border->SetActive(true);
}

void DrawCard::TurnOffShowHint() {
  if (engine::GameObject* border = m_Border.get()) border->SetActive(false);
}

int DrawCard::GetLastCardDrawed() const {
  const SoluteBoard* board = Compute::m_Instance ? &Compute::m_Instance->m_Board : nullptr;
  return board ? board->GetLastCardDrawed() : -1;
}

void DrawCard::SetCardBack(int index) {
  // Kept as given and clamped at each use, so ResetCardDraw can bring this back again after
  // EndDraw has swapped the picture.
  CardBackIndex = index;
  if (engine::SpriteRenderer* marker = m_SpriteRender.get(); marker && !CardBacks.empty())
    marker->SetSprite(CardBacks[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(CardBacks.size()) - 1))]);
}

void DrawCard::EndDraw() {
  engine::SpriteRenderer* marker = m_SpriteRender.get();
  // Without the second picture the marker stays as it is, colour included.
  if (!marker || m_Background.size() < 2) return;
  marker->SetSprite(m_Background[1]);
  marker->SetColor(engine::Color(1, 1, 1, 0.2f));
}

void DrawCard::ResetCardDraw() {
  if (engine::SpriteRenderer* marker = m_SpriteRender.get(); marker && !CardBacks.empty())
    marker->SetSprite(CardBacks[static_cast<size_t>(std::clamp(CardBackIndex, 0, static_cast<int>(CardBacks.size()) - 1))]);
}

void DrawCard::RefreshMarker() {
  SoluteBoard* board = Board();
  if (!board) return;
  if (board->ListCardResult.empty()) {
    EndDraw();
  } else {
    ResetCardDraw();
    if (engine::SpriteRenderer* marker = m_SpriteRender.get()) marker->SetColor(engine::Color(1, 1, 1, 0));
  }
}

}  // namespace cards
