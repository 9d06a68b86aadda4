#pragma once
// The column model in the scene: the board value, and the touch handling
// that turns a press, drag and release on a card into a move.

#include <vector>

#include "cards/core/deal.h"
#include "cards/core/game.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace cards {

class Compute final : public engine::Component {
 public:
  static inline engine::Ref<Compute> m_Instance;
  // Depth of a waste card when it was touched.
  static inline float Dept = 0;

  SoluteBoard m_Board;
  // The platform's unseeded range by default; tests put their own.
  RandomRange random;

  std::vector<int> m_Result;        // legal destinations of the touched cards
  std::vector<int> CurrentCardDarg; // the touched values
  int CurrentCollum = 0;            // the column under the pointer
  bool isDrag = false;
  engine::Vector3 CardOriginPosition{};
  bool isFirstTouch = true;
  std::vector<Hint> m_Hint;
  int CountHint = 0;

  void Awake() override;
  void OnDestroy() override;

  // Empties the model and the touch state for a new game.
  void Reset();
  int GetCardFlip(int k) const { return m_Board.CardFlip[static_cast<size_t>(k)]; }
  int GetLenghtCollum(int k) const { return m_Board.GetLenghtCollum(k); }

  // Pointer down on a face-up card: picks up its run and lists its destinations.
  void HandleOnTouch(int collum, int index, int value, const engine::Vector3& position);
  void HandleOnDrag(const engine::Vector3& position, int collum, int index);
  void HandleEndDrag(int collum, int index, int value, const engine::Vector3& position);
  int ComputeCurrentIndex(const engine::Vector3& position, int currentcollum) const;
  bool IsCardMove(const engine::Vector3& position) const;

  void Undo();
  void HandleCheckHint();
  bool CheckLose() const;

 private:
  void Commit(int collum, int index, int target, int value);
};

}  // namespace cards
