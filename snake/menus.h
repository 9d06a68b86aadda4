#pragma once
// Around the end of a play: the interstitial and rate opportunities reported
// to the app shell, the game's own five-star rate pop-up, the options panel,
// the simple-game kit's button bases and the shop button's idle jiggle.

#include <string>
#include <vector>

#include "core/activation/ui_links.h"
#include "core/event.h"
#include "engine/object/component.h"
#include "engine/ui/button.h"
#include "snake/game.h"

namespace UniActivation {
class Activator;
}
namespace engine {
class Animator;
}

namespace GameFramework {

namespace Ads {

class InterstitialPlacementAtGameOver : public GameBehaviour {
 protected:
  void OnGameOver() override;
};

class InterstitialPlacementOnGameOverConfirmed : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  core::ListenerId listener_ = 0;
};

}  // namespace Ads

namespace SimpleGame {

// The simple-game kit's button bases are the core framework's interface links.
using MenuButton = UniUI::MenuButton;
using ToggleButton = UniUI::ToggleButton;

class OptionsMenu : public engine::Component {
 public:
  engine::Ref<UniActivation::Activator> activator;
  bool open = false;
  void SetOpen(bool o);
  void ToggleOpen() { SetOpen(!open); }
  void Open(bool o) {
    if (o != open) SetOpen(o);
  }
  void Open() { Open(true); }
  void Close() { Open(false); }
  void OnEnable() override { SetOpen(false); }
  void OnDisable() override {
    if (open) SetOpen(false);
  }
};

class OpenOptionsMenu : public MenuButton {
 public:
  engine::Ref<OptionsMenu> optionsMenu;

 protected:
  void OnClick() override;
};

// An animation-state hook: after an idle of 1 s (3 s on later entries) the
// trigger "jiggle" is set on every update until the state is left.
class ShopButton_IdleState {
 public:
  float firstIdleDuration = 1;
  float nextIdleDuration = 3;
  std::string idleEndTrigger = "jiggle";
  float IdleDuration() const { return firstIdle ? firstIdleDuration : nextIdleDuration; }
  void OnStateEnter();
  // True when the trigger is to be set in this update.
  bool OnStateUpdate(float dt);
  float RemainingTime() const { return remainingTime; }

 private:
  bool firstIdle = true;
  float remainingTime = 0;
};

// Drives a ShopButton_IdleState on an animator whose idle state is `idleStateName`.
class ShopButtonIdle : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  std::string idleStateName = "Idle";
  ShopButton_IdleState state;
  void Update() override;

 private:
  bool inIdle_ = false;
};

namespace Rate {

class RateOpportunityOnGameOverConfirmed : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  core::ListenerId listener_ = 0;
};

class RatePopUp : public engine::Component {
 public:
  engine::Ref<UniActivation::Activator> activator;
  bool IsOpen() const { return open; }
  void Open(bool o);
  void Open() {
    if (!open) Open(true);
  }
  void Close() { Open(false); }
  void RateEnd();
  void Awake() override {
    if (!awaken) Open(false);
  }
  void OnDisable() override { Close(); }

 private:
  bool awaken = false;
  bool open = false;
};

class OpenRatePopUp : public engine::Component {
 public:
  engine::Ref<RatePopUp> popUp;
  void Start() override;
  void OnDestroy() override;

 private:
  core::ListenerId listener_ = 0;
};

class CloseRatePopUp : public MenuButton {
 public:
  engine::Ref<RatePopUp> popUp;
  float canCloseDelay = 2;
  bool CanClose() const { return canClose; }
  void OnEnable() override {
    elapsedTimeSinceEnable = 0;
    canClose = false;
  }
  void Update() override;

 protected:
  void OnClick() override;

 private:
  float elapsedTimeSinceEnable = 0;
  bool canClose = false;
};

class Star;

class Stars : public engine::Component {
 public:
  engine::Ref<RatePopUp> popUp;
  std::vector<engine::Ref<Star>> stars;
  float rateValidationDelay = 0.5f;
  int SelectStarsCount() const { return selectStarsCount; }
  void Select(Star* star);
  void RateValidation();
  void OnEnable() override { selected = false; }

 private:
  bool selected = false;
  int selectStarsCount = 0;
};

class SelectStarButton;

class Star : public engine::Component {
 public:
  engine::Ref<Stars> stars;
  engine::Ref<SelectStarButton> selectStarButton;
  bool Selected() const;
  void SetSelected(bool on);
};

class SelectStarButton : public ToggleButton {
 public:
  engine::Ref<Star> star;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnValueChange(bool on) override;
};

}  // namespace Rate
}  // namespace SimpleGame
}  // namespace GameFramework
