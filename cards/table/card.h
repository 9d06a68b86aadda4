#pragma once
// One of the 52 card objects: its picture (face or back), its touch box and
// its hint border. Where it lies and which way up follow the board; the
// table sets these fields when it lays the cards out.

#include <memory>
#include <vector>

#include "engine/object/component.h"
#include "engine/render/sprite.h"

namespace cards {

class Card final : public engine::Component {
 public:
  // Face pictures, 52 per face set in value order; the chosen set is IndexCardFace.
  std::vector<std::shared_ptr<engine::Sprite>> m_SpriteCard;
  std::vector<std::shared_ptr<engine::Sprite>> CardBacks;
  int IndexCardBack = 0;
  engine::Ref<engine::SpriteRenderer> Background;
  engine::Ref<engine::GameObject> m_Border;

  void Awake() override;

  int Value() const { return m_Value; }
  void SetValue(int value);
  int Index() const { return m_Index; }
  int Collum() const { return m_Collum; }
  // Column and index together, as the board has them.
  void SetPlace(int collum, int index);
  bool isFlip() const { return IsFlip; }
  void SetFlip(bool faceUp);
  int IndexCardFace() const { return m_IndexCardFace; }
  void SetIndexCardFace(int set);
  void SetIndexCardBack(int index);

  // The touch box: the card's picture, while switched on.
  bool boxEnabled() const { return m_Box; }
  void TurnInteractable(bool on) { m_Box = on; }
  bool Contains(const engine::Vector2& worldPoint) const;

  void ShowHint();
  void HideHint();
  // Face down with its back, in the stock's column, no index, border off.
  void ResetCard(float scale);

 private:
  void ChangeBackGround();
  int m_Value = 0;
  int m_Index = -1;
  int m_Collum = 12;
  bool IsFlip = false;
  int m_IndexCardFace = 0;
  bool m_Box = true;
};

}  // namespace cards
