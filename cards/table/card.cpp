/*
 * Holds a card's display state and keeps its sprite in step with it. The setters for value,
 * face-up state, face set and back store their field and then run ChangeBackGround, which picks
 * the picture again from all of them, so their order does not matter. SetPlace only records column
 * and index and moves nothing.
 */
#include "cards/table/card.h"

#include <algorithm>

#include "cards/table/layout.h"
#include "engine/object/game_object.h"

namespace cards {

void Card::Awake() {
  if (!Background) Background = engine::Ref<engine::SpriteRenderer>(gameObject().GetComponent<engine::SpriteRenderer>());
}

void Card::SetValue(int value) {
  m_Value = value;
  ChangeBackGround();
}

void Card::SetPlace(int collum, int index) {
  m_Collum = collum;
  m_Index = index;
}

void Card::SetFlip(bool faceUp) {
  IsFlip = faceUp;
  ChangeBackGround();
}

void Card::SetIndexCardFace(int set) {
  m_IndexCardFace = set;
  ChangeBackGround();
}

void Card::SetIndexCardBack(int index) {
  IndexCardBack = index;
  ChangeBackGround();
}

bool Card::Contains(const engine::Vector2& p) const {
  const engine::Vector3 c = transform().position();
  return std::abs(p.x - c.x) <= SoliteGameData::CARD_WIDTH / 2 && std::abs(p.y - c.y) <= SoliteGameData::CARD_HEIGHT / 2;
}

void Card::ShowHint() {
  if (engine::GameObject* border = m_Border.get()) border->SetActive(true);
}

void Card::HideHint() {
  if (engine::GameObject* border = m_Border.get()) border->SetActive(false);
}

void Card::ResetCard(float scale) {
  IsFlip = false;
  m_Collum = 12;
  m_Index = -1;
  ChangeBackGround();
  HideHint();
  engine::Vector3 p = transform().position();
  // x and y stay as they are; the depth puts the card behind the stock marker, which lies at 1 -
  // DEPT.
  transform().SetPosition({p.x, p.y, 1});
  transform().SetLocalScale({scale, scale, 1});
}

void Card::ChangeBackGround() {
  engine::SpriteRenderer* renderer = Background.get();
  if (!renderer) return;
  if (IsFlip) {
    // The chosen face set: 52 pictures a set; a set that is not there falls back to the first.
    size_t at = static_cast<size_t>(std::max(m_IndexCardFace, 0)) * 52 + static_cast<size_t>(m_Value);
    // Set 1 with value 5 asks for picture 57; with only 52 loaded, picture 5 is shown.
    if (at >= m_SpriteCard.size()) at = static_cast<size_t>(m_Value);
    if (at < m_SpriteCard.size()) renderer->SetSprite(m_SpriteCard[at]);
  } else if (!CardBacks.empty()) {
    // The empty test above must stay: without backs the upper bound would be -1, below the lower
    // one, which std::clamp does not allow.
    renderer->SetSprite(CardBacks[static_cast<size_t>(std::clamp(IndexCardBack, 0, static_cast<int>(CardBacks.size()) - 1))]);
  }
}

}  // namespace cards
