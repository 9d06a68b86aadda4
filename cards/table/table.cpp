/*
 * Builds the card objects and keeps them in step with the board. A new game runs from InitTable or
 * ResetTable, which deal the board and gather the cards at the stock, through CHIABAI, which
 * slides them out column by column, to HandleOndone, which opens the table for play. Flips and
 * slides are only shown on top of a board that has already changed; once everything rests,
 * LateUpdate lays the cards out from the board and writes a requested save. LoadDataGame skips the
 * deal and puts a stored board in place directly.
 */
#include "cards/table/table.h"

#include <algorithm>

#include "cards/core/save_codec.h"
#include "cards/table/audio_controller.h"
#include "cards/table/card.h"
#include "cards/table/compute.h"
#include "cards/table/draw_card.h"
#include "cards/table/layout.h"
#include "cards/table/unreadable_text.h"
#include "core/data_storage.h"
#include "core/static_instance.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"

namespace cards {

using SoliteGameData::CARD_SCALE;


namespace {
// Needs a live Compute: Awake tests for it before it builds the table, and SaveGame before it
// reads the board.
SoluteBoard& Board() { return Compute::m_Instance->m_Board; }
}  // namespace

void Table::Awake() {
  m_Instance = this;
  rectange.motions = &motions;
  rectange.onCardSound = [] { AudioController::Sort(); };
  rectange.onFinished = [this] { Raise(events.winShowEnded); };
  Chiabaixong.push_back([this] { HandleOndone(); });
  // Without a Compute at this point nothing is built here, and InitTable has to be called later.
  if (Compute::m_Instance) InitTable();
}

void Table::OnDestroy() {
  core::ReleaseStaticInstance(m_Instance, *this);
  Result.clear();
}

void Table::InitTable() {
  engine::GameObject& stock = engine::GameObject::Create("Stock", transform());
  engine::SpriteRenderer& marker = stock.AddComponent<engine::SpriteRenderer>();
  cards::DrawCard& draw = stock.AddComponent<cards::DrawCard>();
  draw.m_SpriteRender = engine::Ref<engine::SpriteRenderer>(&marker);
  draw.CardBacks = BackSprites;
  draw.m_Background = {PlaceholderSprite, PlaceholderSprite};
  engine::GameObject& frame = engine::GameObject::Create("Border", stock.transform());
  frame.AddComponent<engine::SpriteRenderer>().SetSprite(BorderSprite);
  // A smaller z is nearer the viewer, so the border lies in front of its picture.
  frame.transform().SetLocalPosition({0, 0, -0.5f});
  frame.SetActive(false);
  draw.m_Border = engine::Ref<engine::GameObject>(&frame);
  m_CardDraw = engine::Ref<cards::DrawCard>(&draw);
  const engine::Vector2 origin = PositionOrigin();
  // HandlePointer compares this same depth, 1 - DEPT, with the cards under the pointer, so the two
  // have to change together.
  stock.transform().SetPosition({origin.x, origin.y, 1 - SoliteGameData::DEPT});
  stock.transform().SetLocalScale({CARD_SCALE, CARD_SCALE, 1});
  draw.OriginPosition = origin;
  draw.DrawPosition = PositionDraw();

  Cards.clear();
  for (int i = 0; i < 52; ++i) {
    engine::GameObject& object = engine::GameObject::Create("Card" + std::to_string(i), transform());
    engine::SpriteRenderer& renderer = object.AddComponent<engine::SpriteRenderer>();
    Card& card = object.AddComponent<Card>();
    card.Background = engine::Ref<engine::SpriteRenderer>(&renderer);
    card.m_SpriteCard = FaceSprites;
    card.CardBacks = BackSprites;
    engine::GameObject& border = engine::GameObject::Create("Border", object.transform());
    border.AddComponent<engine::SpriteRenderer>().SetSprite(BorderSprite);
    border.transform().SetLocalPosition({0, 0, -0.5f});
    border.SetActive(false);
    card.m_Border = engine::Ref<engine::GameObject>(&border);
    card.SetIndexCardFace(cardFaceIndex);
    object.transform().SetLocalScale({CARD_SCALE, CARD_SCALE, 1});
    Cards.push_back(&card);
  }
  BG.clear();
  // Slots 0 to 6 are the columns and 7 to 10 the foundations. They stand at z 1, behind cards
  // lying at z 0 or less.
  for (int k = 0; k < 11; ++k) {
    engine::GameObject& slot = engine::GameObject::Create("Slot" + std::to_string(k), transform());
    slot.AddComponent<engine::SpriteRenderer>().SetSprite(PlaceholderSprite);
    const engine::Vector2 p = SlotPosition(k);
    slot.transform().SetPosition({p.x, p.y, 1});
    slot.transform().SetLocalScale({CARD_SCALE, CARD_SCALE, 1});
    BG.emplace_back(&slot);
  }
  CardControl(Board().CardValues, SoliteGameData::eCardControl::Init, Compute::m_Instance->random);
  Restart();
  for (int i = 0; i < 52; ++i) {
    Card* card = Cards[static_cast<size_t>(i)];
    // Card i gets value i, which is what lets the rest of the table use a board value directly as
    // an index into Cards.
    card->SetValue(i);
    card->transform().SetPosition({origin.x, origin.y, 0});
    card->SetFlip(false);
  }
  InitCardDraw();
  ChangeCardBack(cardBackIndex);
  // Stays set until the deal has ended or a saved board is loaded; until then the table is not
  // idle and nothing is saved.
  dealing_ = true;
}

void Table::Restart() {
  SoluteBoard& b = Board();
  // The draw mode is fixed on the board here, and DrawCard reads it from the board, not from the
  // setting.
  b.MODEDRAW = SoliteGameData::MODEDRAW;
  cards::Restart(b, Compute::m_Instance->random);
}

void Table::InitCardDraw() {
  const SoluteBoard& b = Board();
  // Stock cards carry the waste column as their place, with their position in the stock list as
  // index.
  for (size_t i = 0; i < b.ListCardResult.size(); ++i)
    Cards[static_cast<size_t>(b.ListCardResult[i])]->SetPlace(SoliteGameData::WASTE_COLLUM, static_cast<int>(i));
  if (cards::DrawCard* draw = m_CardDraw.get()) draw->InitCardDraw();
}

void Table::ResetTable() {
  // Cancelling comes first, so that no action of the old game can run on the new board.
  motions.CancelAll();
  HideHint();
  // A hint display cut short by the new deal ends here: its last slide will never arrive.
  hintShowing_ = false;
  ChiaBai = false;
  dealing_ = true;
  // A finger or mouse still holding a card loses it here; it has to press again to pick one up.
  pointer_ = -2;
  Result.clear();
  const engine::Vector2 origin = PositionOrigin();
  for (size_t i = 0; i < Cards.size(); ++i) {
    Card* card = Cards[i];
    const bool last = i + 1 == Cards.size();
    // All the slides take the same time, so one action on the last card is enough to know that the
    // stock is gathered. Each card keeps its own depth on the way.
    motions.Move(card->transform(), {origin.x, origin.y, card->transform().position().z}, 0.1f, engine::Ease::OutQuad,
                 last ? std::function<void()>([this] {
                   for (Card* c : Cards) {
                     c->ResetCard(CARD_SCALE);
                     c->TurnInteractable(true);
                   }
                   InitCardDraw();
                 })
                      : nullptr);
  }
  // The board is dealt anew at once, while the cards are still sliding. The InitCardDraw in the
  // last card's action therefore already reads the new stock list.
  Compute::m_Instance->Reset();
  Restart();
  rectange.Reset();
  if (cards::DrawCard* draw = m_CardDraw.get()) draw->isFirstDrawCard = true;
}

void Table::CHIABAI() {
  ChiaBai = true;
  dealing_ = true;
  MoveCardsToCollum(0);
}

// Deals column k and calls itself for k + 1 when its last card lands. Columns 0 to 2 hold 1 + 2 +
// 3 = 6 cards, so column 3 takes entries 6 to 9 of CardValues, and entry 5 is the top card of
// column 2. Clearing ChiaBai stops the chain at the next call.
void Table::MoveCardsToCollum(int k) {
  if (!ChiaBai) return;
  const SoluteBoard& b = Board();
  const int s = SumNumber(k);
  // Each call first turns up the top card of the column before it. That is why the chain runs on
  // to k = 7, where column 6 gets its flip and the listeners are told.
  if (k > 0) AnimationCard(b.CardValues[static_cast<size_t>(s - 1)]);
  if (k >= 7) {
    for (auto& listener : Chiabaixong) listener();
    return;
  }
  float t = 0.1f;
  for (int i = 0; i <= k; ++i) {
    AudioController::Sort();
    // Later cards take longer, from 0.15 seconds for the first to 0.45 for the seventh, so the
    // action on the last card runs when the whole column is in place.
    t += 0.05f;
    Card* card = Cards[static_cast<size_t>(b.CardValues[static_cast<size_t>(s + i)])];
    card->SetFlip(false);
    motions.Move(card->transform(), CardPlacement(k, i, k), t, engine::Ease::InCubic,
                 i == k ? std::function<void()>([this, k] {
                   SetAttributrCollum(k);
                   MoveCardsToCollum(k + 1);
                 })
                        : nullptr);
  }
}

void Table::SetAttributrCollum(int k) {
  const SoluteBoard& b = Board();
  const int s = SumNumber(k);
  for (int i = 0; i <= k; ++i) Cards[static_cast<size_t>(b.CardValues[static_cast<size_t>(s + i)])]->SetPlace(k, i);
}

void Table::HandleOndone() {
  Raise(events.dealt);
  if (cards::DrawCard* draw = m_CardDraw.get()) draw->EnableDraw(true);
  rectange.Reset();
  ChiaBai = false;
  // The flip of the last column is still running, so the table is not idle yet and the save
  // requested below waits for it.
  dealing_ = false;
  RequestSave();
}

// Shows a flip by squeezing the card to zero width and widening it again, 0.04 seconds each way.
// The picture changes at zero width, where the swap can't be seen.
void Table::AnimationCard(int v) {
  Card* card = Cards[static_cast<size_t>(v)];
  BlockClick();
  motions.ScaleX(card->transform(), 0, 0.04f, [this, card, v] {
    // The face the board has for it: a flip can never leave the two apart.
    card->SetFlip(ChiaBai || Board().IsFaceUp(v));
    // BlockClick passes over a card that is face down, so the flipped card is shut here and opened
    // again when it has its full width.
    card->TurnInteractable(false);
    motions.ScaleX(card->transform(), CARD_SCALE, 0.04f, [this, card] {
      EnableClick();
      card->TurnInteractable(true);
      RequestSave();
    });
  });
}

// Turns off the boxes that are on and remembers them for EnableClick. A second call finds the
// column cards already off and does not list them again; the waste's top card may be listed twice,
// which merely turns it on twice.
void Table::BlockClick() {
  const SoluteBoard& b = Board();
  for (int k = 0; k < 11; ++k)
    for (int v : b.Collums[static_cast<size_t>(k)])
      if (Cards[static_cast<size_t>(v)]->isFlip() && Cards[static_cast<size_t>(v)]->boxEnabled()) {
        Cards[static_cast<size_t>(v)]->TurnInteractable(false);
        ListCardFlip.push_back(v);
      }
  if (const int top = b.GetLastCardDrawed(); top >= 0) {
    Cards[static_cast<size_t>(top)]->TurnInteractable(false);
    ListCardFlip.push_back(top);
  }
  if (cards::DrawCard* draw = m_CardDraw.get()) draw->EnableDraw(false);
}

void Table::EnableClick() {
  // A won board stays untouchable until the next deal.
  if (Board().won) {
    ListCardFlip.clear();
    return;
  }
  // The list is shared by all callers of BlockClick, so a single call here releases everything
  // they have shut.
  for (int v : ListCardFlip) Cards[static_cast<size_t>(v)]->TurnInteractable(true);
  ListCardFlip.clear();
  if (cards::DrawCard* draw = m_CardDraw.get()) draw->EnableDraw(true);
}

void Table::BlockAllCard() {
  for (Card* card : Cards) card->TurnInteractable(false);
  if (cards::DrawCard* draw = m_CardDraw.get()) draw->EnableDraw(false);
}

void Table::EnablekAllCard() {
  if (Board().won) return;
  for (Card* card : Cards) card->TurnInteractable(true);
  if (cards::DrawCard* draw = m_CardDraw.get()) {
    draw->EnableDraw(true);
    draw->SetUpCardDraw(Cards);
  }
}

void Table::ChangeCardBack(int index) {
  cardBackIndex = index;
  for (Card* card : Cards) card->SetIndexCardBack(index);
  if (cards::DrawCard* draw = m_CardDraw.get()) draw->SetCardBack(index);
}

void Table::ChangeCardFace(int index) {
  cardFaceIndex = index;
  for (Card* card : Cards) card->SetIndexCardFace(index);
}

bool Table::GetStateCard(int v) const { return Cards[static_cast<size_t>(v)]->isFlip(); }

// Where the board wants card v, whatever the object shows now. Foundations have no face-down
// cards, hence the 0.
engine::Vector3 Table::ModelPlacement(int v) const {
  const SoluteBoard& b = Board();
  const CardPlace place = b.Find(v);
  if (place.collum >= 0 && place.collum <= 10)
    return CardPlacement(place.collum, place.index, place.collum < 7 ? b.CardFlip[static_cast<size_t>(place.collum)] : 0);
  if (place.inStock) {
    const engine::Vector2 o = PositionOrigin();
    // Each stock card lies 0.01 in front of the one before it: index 23 is at z -0.23.
    return {o.x, o.y, -static_cast<float>(place.index) * 0.01f};
  }
  return WasteFanPlacement(place.index, static_cast<int>(b.ListCardDrawed.size()));
}

// Takes place, face, position, scale and touch from the board alone. It needs no memory of earlier
// positions, so it also undoes a rejected drag and shows a loaded game.
void Table::LayoutAll() {
  const SoluteBoard& b = Board();
  for (int v = 0; v < 52; ++v) {
    Card* card = Cards[static_cast<size_t>(v)];
    const CardPlace place = b.Find(v);
    card->SetPlace(place.collum, place.index);
    card->SetFlip(b.IsFaceUp(v));
    card->transform().SetPosition(ModelPlacement(v));
    card->transform().SetLocalScale({CARD_SCALE, CARD_SCALE, 1});
    card->HideHint();
    // Face-up cards take touches; in the waste only the top one.
    const bool top = place.collum == SoliteGameData::WASTE_COLLUM ? !place.inStock && v == b.GetLastCardDrawed() : true;
    card->TurnInteractable(!b.won && card->isFlip() && top);
  }
  // The boxes have just been set from the board, so a leftover list must not open others later.
  ListCardFlip.clear();
  if (cards::DrawCard* draw = m_CardDraw.get()) draw->EnableDraw(!b.won);
}

void Table::Update() { HandlePointer(); }

void Table::LateUpdate() {
  const bool idle = IsIdle();
  // Whenever the table comes to rest the cards lie where the board has them.
  if (idle && !wasIdle_ && !dealing_) LayoutAll();
  wasIdle_ = idle;
  // Requests made during a motion wait here, so several of them end in one save of the settled
  // board.
  if (idle && pendingSave_ && !dealing_) SaveGame();
}

void Table::SaveGame() {
  // The request is cleared even when the next line returns, so a direct call during a deal drops
  // it; HandleOndone asks again.
  pendingSave_ = false;
  if (dealing_ || !Compute::m_Instance) return;
  const SoluteBoard& b = Board();
  // A won board is not kept: the next start deals a new game.
  DataStorage().SetValue(DATA_GAME, b.won ? std::string() : SaveBoardText(b, levelInPlay));
}

bool Table::LoadDataGame(const std::string& text, int levelCount) {
  if (text.empty()) return false;
  std::string error;
  std::optional<LoadedBoard> loaded = ParseBoardText(text, &error);
  // Levels count from 0: with 50 levels, 49 is the last one accepted. The classic mode's -1 always
  // passes this test.
  if (loaded && loaded->level >= levelCount) {
    error = "arcade level " + std::to_string(loaded->level) + " beyond the " + std::to_string(levelCount) + " levels";
    loaded.reset();
  }
  if (!loaded) {
    engine::Log::Error("Klondike: the saved game is damaged (" + error + "); a new game is dealt");
    // The text is put aside before its key is emptied, or the damaged save would be lost. With the
    // key empty, the next start returns at the first test.
    KeepUnreadable(DATA_GAME, text);
    DataStorage().SetValue(DATA_GAME, "");
    return false;
  }
  // A deal under way would otherwise go on sliding cards away from the loaded places.
  motions.CancelAll();
  hintShowing_ = false;
  // A save that carries no draw mode takes the current setting.
  if (!loaded->hasDrawMode) loaded->board.MODEDRAW = SoliteGameData::MODEDRAW;
  Board() = loaded->board;
  levelInPlay = loaded->level;
  Compute::m_Instance->isFirstTouch = true;
  ChiaBai = false;
  dealing_ = false;
  if (cards::DrawCard* draw = m_CardDraw.get()) draw->RefreshMarker();
  LayoutAll();
  Raise(events.resumed, Board().MoveCount, Board().Time);
  return true;
}

}  // namespace cards
