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
  engine::Ref<engine::GameObject> lastPlayerImage, eliminatedRed, outlineGo;
  bool isEliminated = false;
  bool discardUpdate = false;
  int lastPlayerID = -1;

  void ResetItem();
  void SetPlayer(int index, Controller& player, bool isLastPlayer);
  void EliminatePlayer();
  void PlayerFinished(int rank, const std::string& name);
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
