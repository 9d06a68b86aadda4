#pragma once
// The card objects and everything that moves them: the set-up, the animated
// deal, move, draw and undo slides, flips, the hint display, the automatic
// finish, the pointer on the cards, touch blocking and the saved board.
// The board (Compute) decides; the table only shows what was decided, and
// refuses touches, draws, undo and hints while anything still moves.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/core/game.h"
#include "cards/table/card_motions.h"
#include "cards/table/rectange.h"
#include "cards/table/table_events.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/render/sprite.h"

namespace cards {

class Card;
class DrawCard;

class Table final : public engine::Component {
 public:
  static inline engine::Ref<Table> m_Instance;
  // The values being dragged, in column order.
  static inline std::vector<int> Result;
  // The key of the saved board.
  static constexpr const char* DATA_GAME = "DATA_GAME_KLONDIKE";

  // Scene values: pictures of the card template and the slot placeholder.
  std::vector<std::shared_ptr<engine::Sprite>> FaceSprites;
  std::vector<std::shared_ptr<engine::Sprite>> BackSprites;
  std::shared_ptr<engine::Sprite> BorderSprite;
  std::shared_ptr<engine::Sprite> PlaceholderSprite;
  int cardBackIndex = 0;
  int cardFaceIndex = 0;

  std::vector<Card*> Cards;  // by value
  std::vector<engine::Ref<engine::GameObject>> BG;
  engine::Ref<cards::DrawCard> m_CardDraw;
  Rectange rectange;
  CardMotions motions;
  TableEvents events;

  bool isDrag = false;
  std::vector<int> m_Hint;        // cards whose border the hint display turned on
  std::vector<int> ListCardFlip;  // cards whose box BlockClick turned off
  bool isShowAnimation = false;
  bool ChiaBai = false;
  // The arcade level in play for the saved board (-1 in the classic mode).
  static inline int levelInPlay = -1;
  // Raised when the animated deal has reached the last column.
  std::vector<std::function<void()>> Chiabaixong;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  // After the frame's tweens: whatever came to rest is laid out and saved in the frame it arrived.
  void LateUpdate() override;

  // Builds the cards, slots and stock and deals the model; the scene calls it once its pictures are set.
  void InitTable();
  void Restart();
  void InitCardDraw();
  void ResetTable();
  void CHIABAI();
  void MoveCardsToCollum(int k);
  void SetAttributrCollum(int k);
  void HandleOndone();

  void AnimationCard(int v);
  void BlockClick();
  void EnableClick();
  void BlockAllCard();
  void EnablekAllCard();
  void ChangeCardBack(int index);
  void ChangeCardFace(int index);
  bool GetStateCard(int v) const;

  // The pointer on the cards.
  void DragCard(const engine::Vector3& position);
  void MoveCardResultToCollum(const MoveOutcome& move, int value);
  void RejectCards(bool withSound);
  void DrawCard();
  void Undo(const UndoOutcome& undo);
  void ResetCard(const std::vector<int>& list);

  // Hints.
  void ShowHint();
  void HandleShowHint(const std::vector<Hint>& hints);
  void ShowAllHint(const std::vector<Hint>& hints, size_t index);
  void HideHint();

  // The automatic finish and the win show.
  void RunAutoWin();
  void ShowAnimationWIn();
  void StopAnimation();

  // Saved board.
  void SaveGame();
  void RequestSave() { pendingSave_ = true; }
  // Reads the saved board; false (and a fresh deal stays) when there is none or it is broken,
  // or its arcade level is not below `levelCount`. A broken text is kept aside.
  bool LoadDataGame(const std::string& text, int levelCount = SoliteGameData::MAX_COUNT);

  // Nothing moves and no deal, hint display or win show runs.
  bool IsIdle() const { return !motions.busy() && !ChiaBai && !dealing_ && !hintShowing_ && !isShowAnimation; }
  bool isDealing() const { return dealing_; }
  // Places every card where the board has it, at once.
  void LayoutAll();

 private:
  void HandlePointer();
  void PlaceCard(int v, bool animate, float seconds);
  engine::Vector3 ModelPlacement(int v) const;

  bool pendingSave_ = false;
  bool wasIdle_ = true;
  // From a new deal until its animation has ended.
  bool dealing_ = false;
  bool hintShowing_ = false;
  // The one world pointer that holds the cards: -2 none, -1 the mouse, else a finger.
  int pointer_ = -2;
  int touchedCard_ = -1;
  bool stockPressed_ = false;
};

}  // namespace cards
