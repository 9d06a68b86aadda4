// The table's answers to the player: the pointer on the cards, move, draw
// and undo animations, the hint display, the automatic finish and the win show.

#include <algorithm>

#include "cards/core/solver.h"
#include "cards/table/audio_controller.h"
#include "cards/table/card.h"
#include "cards/table/compute.h"
#include "cards/table/draw_card.h"
#include "cards/table/layout.h"
#include "cards/table/table.h"
#include "core/input/modal_input.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"

namespace cards {

using SoliteGameData::CARD_RATIO;
using SoliteGameData::CARD_RATIO_HEIGHT;
using SoliteGameData::CARD_SCALE;
using SoliteGameData::DEPT;

namespace {

SoluteBoard& Board() { return Compute::m_Instance->m_Board; }

// Positions the lose verdict searches before it gives up on a game.
constexpr int kLoseSearchPositions = 4000;

// Gives the mouse and a finger the same form, so HandlePointer needs no separate paths for them.
struct PointerState {
  bool down = false, held = false, up = false;
  engine::Vector2 screen{};
};

// Reads the plain input, not the BoardInput used for new presses, so a card already held still
// gets its release when a pop-up opens. A finger that is no longer listed counts as up, which ends
// its drag; screen stays at zero then and must not be used.
PointerState ReadPointer(int pointer) {
  PointerState s;
  if (pointer == -1) {
    s.down = engine::Input::GetMouseButtonDown(0);
    s.held = engine::Input::GetMouseButton(0);
    s.up = engine::Input::GetMouseButtonUp(0);
    const engine::Vector3 m = engine::Input::mousePosition();
    s.screen = {m.x, m.y};
    return s;
  }
  for (const engine::Touch& t : engine::Input::touches())
    if (t.fingerId == pointer) {
      s.screen = t.position;
      s.down = t.phase == engine::TouchPhase::Began;
      s.up = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
      s.held = !s.up;
      return s;
    }
  s.up = true;  // the finger is gone
  return s;
}

// Drops the depth, since hits and drags on the table are worked out in x and y. Without a main
// camera the screen point is passed through unchanged.
engine::Vector3 ToWorld(const engine::Vector2& screen) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return {screen.x, screen.y, 0};
  const engine::Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 800});
  return {w.x, w.y, 0};
}

}  // namespace

// Works in two states. With no pointer held it looks for a new press and decides what that press
// hits; once a card is taken, it follows that one pointer until it goes up and ignores all others.
void Table::HandlePointer() {
  Compute* compute = Compute::m_Instance;
  if (!compute) return;
  if (pointer_ == -2) {
    // One world pointer at a time: the mouse, else the first finger that goes down.
    int candidate = -2;
    // Nothing under an open pop-up starts a press on the cards.
    if (core::BoardInput::GetMouseButtonDown(0)) candidate = -1;
    else
      for (const engine::Touch& t : core::BoardInput::touches())
        if (t.phase == engine::TouchPhase::Began) {
          candidate = t.fingerId;
          break;
        }
    if (candidate == -2) return;
    const PointerState s = ReadPointer(candidate);
    // A panel in front of the table takes the press.
    if (engine::EventSystem* events = engine::EventSystem::current();
        events && events->IsPointerOverGameObject(candidate))
      return;
    // A press while something moves is dropped, not queued: a press counts only in the frame in
    // which it begins.
    if (!IsIdle()) return;
    const engine::Vector3 world = ToWorld(s.screen);
    const engine::Vector2 p{world.x, world.y};
    // Overlapping cards can all contain the point; the smallest z is the one the player sees on
    // top.
    float nearest = 1e9f;
    int picked = -1;
    for (Card* card : Cards)
      if (card->isFlip() && card->boxEnabled() && card->Contains(p) && card->transform().position().z < nearest) {
        nearest = card->transform().position().z;
        picked = card->Value();
      }
    cards::DrawCard* draw = m_CardDraw.get();
    // The stock competes by depth like a card. Pressing it draws at once and holds no pointer, so
    // there is nothing to drag or release.
    if (draw && draw->boxEnabled() && draw->Contains(p) && 1 - DEPT < nearest) {
      DrawCard();
      return;
    }
    if (picked < 0) return;
    Card* card = Cards[static_cast<size_t>(picked)];
    pointer_ = candidate;
    touchedCard_ = picked;
    if (card->Collum() >= 11) Compute::Dept = card->transform().position().z;
    compute->HandleOnTouch(card->Collum(), card->Index(), card->Value(), card->transform().position());
    return;
  }
  const PointerState s = ReadPointer(pointer_);
  Card* card = touchedCard_ >= 0 ? Cards[static_cast<size_t>(touchedCard_)] : nullptr;
  if (!card) {
    pointer_ = -2;
    return;
  }
  if (s.up) {
    // The pointer is let go before HandleEndDrag runs, so whatever that call starts finds no card
    // held.
    pointer_ = -2;
    touchedCard_ = -1;
    compute->HandleEndDrag(card->Collum(), card->Index(), card->Value(), card->transform().position());
  } else if (s.held) {
    compute->HandleOnDrag(ToWorld(s.screen), card->Collum(), card->Index());
  }
}

void Table::DragCard(const engine::Vector3& position) {
  for (size_t i = 0; i < Result.size(); ++i) {
    engine::Transform& t = Cards[static_cast<size_t>(Result[i])]->transform();
    // The first call of a drag lifts the cards in front of the table, the third one to -DEPT - 2;
    // later calls keep that depth. isDrag has to be cleared at the end of a drag, or the next one
    // would not be lifted.
    const float z = isDrag ? t.position().z : -DEPT - static_cast<float>(i);
    t.SetPosition({position.x, position.y - CARD_RATIO * static_cast<float>(i), z});
  }
  isDrag = true;
}

// The board has already made the move, so the cards only slide to the places it gives them:
// firstIndex is the place of the first moved card, and the others follow it in order.
void Table::MoveCardResultToCollum(const MoveOutcome& move, int) {
  BlockClick();
  const SoluteBoard& b = Board();
  const int f = move.target < 7 ? b.CardFlip[static_cast<size_t>(move.target)] : 0;
  for (size_t i = 0; i < move.cards.size(); ++i) {
    Card* card = Cards[static_cast<size_t>(move.cards[i])];
    engine::Vector3 from = card->transform().position();
    // Lifted in front of the table for the slide.
    card->transform().SetPosition({from.x, from.y, -DEPT - static_cast<float>(i)});
    const bool last = i + 1 == move.cards.size();
    const int cardflip = move.cardflip;
    // Each card takes slightly longer than the one before, 0.082 seconds for the first and 0.086
    // for the third, so the last card's action finds all of them arrived.
    motions.Move(card->transform(), CardPlacement(move.target, move.firstIndex + static_cast<int>(i), f),
                 0.08f + 0.002f * static_cast<float>(i + 1), engine::Ease::OutQuad,
                 last ? std::function<void()>([this, cardflip] {
                   // Lay out now, the uncovered card still face down for its flip.
                   LayoutAll();
                   if (cardflip >= 0) {
                     // LayoutAll has just shown this card face up, as the board has it; it is
                     // turned back so that the flip has something to reveal.
                     Cards[static_cast<size_t>(cardflip)]->SetFlip(false);
                     AnimationCard(cardflip);
                   }
                   RequestSave();
                   EnableClick();
                   Result.clear();
                   isDrag = false;
                 })
                      : nullptr);
    AudioController::Sort();
  }
}

void Table::RejectCards(bool withSound) {
  if (withSound)
    for (size_t i = 0; i < Result.size(); ++i)
      if (AudioController* audio = AudioController::instance) audio->PlaySoundWrong();
  // A rejected drag leaves the board as it was, so laying it out again returns the cards without
  // remembering where they came from.
  LayoutAll();
  Result.clear();
  isDrag = false;
}

void Table::DrawCard() {
  if (!IsIdle()) return;
  HideHint();
  // The class needs its namespace here, because inside Table the plain name means this method.
  if (cards::DrawCard* draw = m_CardDraw.get()) draw->Draw(Board().MODEDRAW, Cards);
}

// Puts the listed cards back on the stock at once, without a slide. Depth and index follow the
// list, so it has to be in stock order to agree with ModelPlacement.
void Table::ResetCard(const std::vector<int>& list) {
  const engine::Vector2 o = PositionOrigin();
  for (size_t i = 0; i < list.size(); ++i) {
    Card* card = Cards[static_cast<size_t>(list[i])];
    card->SetFlip(false);
    card->SetPlace(SoliteGameData::WASTE_COLLUM, static_cast<int>(i));
    card->transform().SetPosition({o.x, o.y, -static_cast<float>(i) * 0.01f});
  }
  if (cards::DrawCard* draw = m_CardDraw.get()) draw->EnableDraw(true);
}

void Table::Undo(const UndoOutcome& undo) {
  const SoluteUndo& u = undo.record;
  // The board is already back in its earlier state, so AnimationCard takes the face to show from
  // there.
  if (undo.recovered >= 0) AnimationCard(undo.recovered);
  if (u.Collum < 11) {
    for (size_t k = 0; k < u.ListCard.size(); ++k) {
      Card* card = Cards[static_cast<size_t>(u.ListCard[k])];
      engine::Vector3 from = card->transform().position();
      card->transform().SetPosition({from.x, from.y, -DEPT - static_cast<float>(k)});
      // No action is needed on arrival: when the slides end, LateUpdate sees the table come to
      // rest and lays it out.
      motions.Move(card->transform(), ModelPlacement(u.ListCard[k]), SoliteGameData::TIME_MOVEDRAW, engine::Ease::OutQuad);
    }
    RequestSave();
  } else if (cards::DrawCard* draw = m_CardDraw.get()) {
    draw->Undo(Cards, u);
  }
}

void Table::ShowHint() {
  if (!IsIdle() || Board().won) return;
  Raise(events.hintButtons, false);
  Compute::m_Instance->HandleCheckHint();
}

void Table::HandleShowHint(const std::vector<Hint>& hints) {
  if (hints.empty()) {
    const SoluteBoard& b = Board();
    // The lose rule looks at the waste only; a short search keeps a game that can still be won alive.
    if (cards::CheckLose(b) && SolveBounded(b, kLoseSearchPositions) != SolveResult::Win) {
      Raise(events.lost);
      BlockAllCard();
    } else if (cards::DrawCard* draw = m_CardDraw.get()) {
      draw->ShowHintDraw();
    }
  }
  // Runs for an empty list too, because its first branch raises hintButtons with true and so
  // answers the false raised by ShowHint.
  ShowAllHint(hints, 0);
}

// Shows one hint at a time: its cards slide to the first destination, jump back, and the action
// then calls for the next index. hintShowing_ keeps the table from being idle through the whole
// chain.
void Table::ShowAllHint(const std::vector<Hint>& hints, size_t index) {
  if (index >= hints.size()) {
    hintShowing_ = false;
    Raise(events.hintButtons, true);
    EnableClick();
    return;
  }
  hintShowing_ = true;
  BlockClick();
  if (AudioController* audio = AudioController::instance) audio->PlayShowHint(true);
  const Hint& h = hints[index];
  const SoluteBoard& b = Board();
  // A hint without a destination is shown on its own column.
  const int d = h.ListDes.empty() ? h.Collum : h.ListDes[0];
  const engine::Vector2 slot = SlotPosition(d);
  const int f = d < 7 ? b.CardFlip[static_cast<size_t>(d)] : 0;
  const int count = b.GetLenghtCollum(d);
  // A hint changes nothing on the board, so the real positions are kept for the way back. They are
  // shared with the action, which outlives this call.
  auto remembered = std::make_shared<std::vector<engine::Vector3>>();
  m_Hint.clear();
  for (size_t k = 0; k < h.ListCard.size(); ++k) {
    Card* card = Cards[static_cast<size_t>(h.ListCard[k])];
    card->ShowHint();
    const engine::Vector3 at = card->transform().position();
    remembered->push_back(at);
    card->transform().SetPosition({at.x, at.y, 10 - DEPT - static_cast<float>(k)});
    const float kk = static_cast<float>(k);
    // The goal is the first free place in the column. With 2 face-down cards out of 5, the first
    // hinted card goes 2 * CARD_RATIO_HEIGHT + 3 * CARD_RATIO below the slot, and the next one
    // CARD_RATIO further down.
    const engine::Vector3 to =
        d < 7 ? engine::Vector3(slot.x, slot.y - (CARD_RATIO_HEIGHT * static_cast<float>(f) + CARD_RATIO * (kk + static_cast<float>(count - f))),
                                -(28 + kk))
              : engine::Vector3(slot.x, slot.y, -(28 + kk));
    m_Hint.assign(1, h.ListCard[k]);
    const bool last = k + 1 == h.ListCard.size();
    // The action holds its own copy of the hints, since the caller's list may be gone when the
    // slide ends.
    motions.Move(card->transform(), to, 0.7f, engine::Ease::OutQuad,
                 last ? std::function<void()>([this, hints, index, remembered] {
                   const Hint& shown = hints[index];
                   for (size_t j = 0; j < shown.ListCard.size(); ++j) {
                     Card* c = Cards[static_cast<size_t>(shown.ListCard[j])];
                     c->transform().SetPosition((*remembered)[j]);
                     c->HideHint();
                   }
                   ShowAllHint(hints, index + 1);
                 })
                      : nullptr);
  }
}

// Touches the borders and the stock's hint only. A slide still running has to be cancelled by the
// caller, as ResetTable does.
void Table::HideHint() {
  if (cards::DrawCard* draw = m_CardDraw.get()) draw->TurnOffShowHint();
  for (int v : m_Hint) Cards[static_cast<size_t>(v)]->HideHint();
  m_Hint.clear();
}

void Table::RunAutoWin() {
  SoluteBoard& b = Board();
  if (b.won) return;
  // Which suit belongs to which foundation is read before the board is finished below, while it
  // still describes the game as played.
  const std::array<int, 4> suits = GetListAttributeDesCollum(b);
  EnableClick();
  std::vector<int> list = b.ListCardDrawed;
  list.insert(list.end(), b.ListCardResult.begin(), b.ListCardResult.end());
  // The columns join the list after this line, so only waste and stock cards are turned up here.
  for (int v : list) Cards[static_cast<size_t>(v)]->SetFlip(true);
  for (int c = 0; c < 7; ++c) list.insert(list.end(), b.Collums[static_cast<size_t>(c)].begin(), b.Collums[static_cast<size_t>(c)].end());
  // The suit is v % 4 and the rank v / 4, so sorting by value brings all four suits up rank by
  // rank: value 9 is suit 1, rank 2. With the growing time, low ranks land first.
  std::sort(list.begin(), list.end());
  float t = SoliteGameData::TIME_MOVEDRAW;
  for (int v : list) {
    t += 0.02f;
    int j = 0;
    for (int d = 0; d < 4; ++d)
      if (suits[static_cast<size_t>(d)] == v % 4) {
        j = d;
        break;
      }
    AudioController::Sort();
    const engine::Vector2 slot = SlotPosition(7 + j);
    // Higher values lie nearer the viewer, down to z -12.75 for 51, so each pile ends with its
    // highest card on top.
    motions.Move(Cards[static_cast<size_t>(v)]->transform(), {slot.x, slot.y, -0.25f * static_cast<float>(v)}, t, engine::Ease::OutQuad);
  }
  // The board itself ends whole: every card on the foundation of its suit.
  cards::RunAutoWin(b);
  BlockAllCard();
  RequestSave();
}

void Table::ShowAnimationWIn() {
  isShowAnimation = true;
  std::array<int, 52>& values = Board().CardValues;
  // Sorts the board's own values in place, 51 down to 0, so the order of the last deal is gone
  // afterwards. Rectange's quarter turn depends on this descending order.
  std::sort(values.begin(), values.end());
  std::reverse(values.begin(), values.end());
  Raise(events.winShowStarted);
  // StopAnimation leaves isDraw off, and DrawRectange would return at once without this reset.
  rectange.Reset();
  rectange.DrawRectange(Cards, values);
}

// The card in flight still finishes its slide; its action then finds isDraw off and starts no
// other. With the flag cleared, LateUpdate lays the cards out again once the table is at rest.
void Table::StopAnimation() {
  isShowAnimation = false;
  rectange.StopAnimation();
}

}  // namespace cards
