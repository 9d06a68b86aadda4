#pragma once
// The standings list on the race screen: up to five rows, first place first,
// with eliminations and finishes marked.
#include <string>
#include <vector>

#include "engine/object/component.h"

namespace engine {
class Text;
class GameObject;
}  // namespace engine

namespace race {

class Controller;

class RankItem final : public engine::Component {
 public:
  engine::Ref<engine::Text> playerName;
  // The size a row's text is drawn at; a long name shrinks to fit the row, down to three
  // quarters of it, and only then is shortened. 0 sets the text as it is.
  float nameSize = 0;
  engine::Ref<engine::GameObject> lastPlayerImage, eliminatedRed, outlineGo;
  bool isEliminated = false;
  bool discardUpdate = false;
  int lastPlayerID = -1;

  void ResetItem();
  void SetPlayer(int index, Controller& player, bool isLastPlayer);
  void EliminatePlayer();
  void PlayerFinished(int rank, const std::string& name);

 private:
  void ShowText(const std::string& text);
};

class RankingManager final : public engine::Component {
 public:
  static RankingManager* Instance() { return instance_.get(); }
  static void ClearInstance() { instance_.reset(); }

  std::vector<engine::Ref<RankItem>> rankItems;
  std::vector<engine::Ref<Controller>> players;

  void Awake() override { instance_ = this; }
  void OnDestroy() override {
    if (instance_.get() == this) instance_.reset();
  }

  void ResetRanking();
  void SetRanking();
  void PlayerFinished(Controller& player, int rank);
  void EliminatePlayer();

 private:
  RankItem* Row(int index) const;
  static inline engine::Ref<RankingManager> instance_;
};

}  // namespace race
