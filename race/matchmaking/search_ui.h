#pragma once
// The opponent search: a timed line-up of one slot per runner while a
// loading bar fills, each computer runner named from the names table, then
// the race starts. The race manager has already chosen the mode and the count.

#include <functional>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/routine/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "race/matchmaking/search_bar.h"
#include "race/screens/ui_panel_base.h"

namespace race {
class Controller;
}

namespace race::GameUI {

class SearchingPlayer : public engine::Component {
 public:
  struct Character {
    int id = 0;
    engine::Ref<engine::GameObject> model;
  };

  engine::Ref<engine::Text> playerName;
  // The size a name is drawn at; a long one shrinks and wraps within the label, and only
  // then is shortened. 0 sets the name as it is.
  float nameSize = 0;
  engine::Ref<Controller> playerMotor;
  std::vector<Character> characters;
  engine::Color playerNameColor{1, 0.85f, 0.2f, 1};
  engine::Color opponentNameColor{1, 1, 1, 1};

  void SetPlayer(const std::string& pName);
  void ResetPlayer();
  void SetActiveCharacter(int charId);
  const std::string& shownName() const { return shownName_; }

 private:
  std::string shownName_;
};

class SearchUi : public UiPanelBase {
 public:
  engine::Ref<engine::Text> tipText;
  engine::Ref<engine::Image> loadingBar;
  engine::Ref<engine::Image> titleImage;
  // The words on the title image, for scenes whose title images are drawn, not painted.
  engine::Ref<engine::Text> titleImageText;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> titleTextUnderlay;
  // Interface units between slots across the platform.
  float spaceBetweenCharacters = 2.5f;
  // The line-up's widest span, first slot to last (0: no limit), so many runners still fit the platform.
  float maxLineUpSpan = 0;
  engine::SpritePtr battleRoyaleTitle;
  engine::SpritePtr classicModeTitle;
  std::vector<engine::Ref<SearchingPlayer>> players;
  std::vector<int> nameIndexes;

  void StartForSearching(std::function<void()> callback);
  void Show(bool value) override;
  void SetSearchingPlayerCount();
  void SetActivePlayerPositions();
  void SetLocalPlayer();
  std::string GetRandomName();
  engine::Routine FakeSearching();

  float loadingBarFullLength() const { return _loadingBarFullLength; }
  const std::vector<std::string>& tipsForBattleRoyalMode() const { return _tipsForBattleRoyalMode; }
  const std::vector<std::string>& tipsForFixedLapMode() const { return _tipsForFixedLapMode; }
  bool searching() const { return searching_; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine SetOtherPlayers(int run);
  int PlayerCount() const;
  void SetBarWidth(float width);

  float _loadingBarFullLength = 0;
  std::vector<std::string> _tipsForBattleRoyalMode, _tipsForFixedLapMode;
  std::function<void()> _searchFinished;
  SearchBarGrowth growth_;
  bool searching_ = false;
  int run_ = 0;
};

}  // namespace race::GameUI
