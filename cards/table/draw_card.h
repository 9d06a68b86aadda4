#pragma once
// The stock pile in the scene: its marker, its touch box and its hint frame.
// The stock and waste lists are the board's (Compute); a press draws by the
// board's draw mode, animates the cards and counts the move.

#include <memory>
#include <vector>

#include "cards/core/game.h"
#include "engine/object/component.h"
#include "engine/render/sprite.h"

namespace cards {

class Card;

class DrawCard final : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> m_SpriteRender;
  // Marker pictures; element 1 is the empty-stock marker.
  std::vector<std::shared_ptr<engine::Sprite>> m_Background;
  std::vector<std::shared_ptr<engine::Sprite>> CardBacks;
  int CardBackIndex = 0;
  engine::Ref<engine::GameObject> m_Border;
  engine::Vector2 OriginPosition{}, DrawPosition{};
  bool isFirstDrawCard = true;

  void Awake() override;
  void Start() override;

  // One press on the stock.
  void Draw(SoliteGameData::eModeDraw mode, std::vector<Card*>& cards);
  // A new deal: the stock marker turns transparent.
  void InitCardDraw();
  void Undo(std::vector<Card*>& cards, const SoluteUndo& undo);
  // The waste cards slide to their fan places; only the top one keeps its box.
  void SortCardDraw(std::vector<Card*>& cards, float seconds = 0.2f);
  void SetUpCardDraw(std::vector<Card*>& cards);
  void SortListCardDraw(std::vector<Card*>& cards) {
    SortCardDraw(cards);
    SetUpCardDraw(cards);
  }
  void EnableDraw(bool on) { m_Box = on; }
  bool boxEnabled() const { return m_Box; }
  bool Contains(const engine::Vector2& worldPoint) const;
  void ShowHintDraw();
  void TurnOffShowHint();
  int GetLastCardDrawed() const;
  void SetCardBack(int index);
  void EndDraw();
  void ResetCardDraw();
  // The marker that fits the stock as it stands (after a load).
  void RefreshMarker();

 private:
  bool m_Box = false;
};

}  // namespace cards
