#pragma once
// The hub: the fourteen launches, the current game index, the return to the
// hub that every game's back control starts, and the hub's small buttons.
// Several MainAll components sit on the hub's buttons and on each game's
// back control; their state is shared.

#include "engine/object/component.h"
#include "engine/routine/routine.h"

class MainAll final : public engine::Component {
 public:
  static constexpr int _PlayFrindle = 0;
  static constexpr int _PlayHoplex = 1;
  static constexpr int _PlayBallMaze = 2;
  static constexpr int _PlayBallMorvid = 3;
  static constexpr int _PlayPembrel = 4;
  static constexpr int _PlayPlintraBall = 5;
  static constexpr int _PlaySnake = 6;
  static constexpr int _PlayBootle = 7;
  static constexpr int _PlaySTACK = 8;
  static constexpr int _PlayStickManQuell = 9;
  static constexpr int _PlayStickVellio = 10;
  static constexpr int _PlaySolvane3d = 11;
  static constexpr int _PlaySolite = 12;
  static constexpr int _PlayRunInHouse = 13;

  // The game being played (0..13); not stored, 0 at the start of a run.
  static inline int _indexGame = 0;
  static inline bool _isVibrate = true;
  // Back to the state of a new run.
  static void ResetRunState();

  // Launches entry `index` of the launch table.
  void Launch(int index);
  void PlayFrindle() { Launch(_PlayFrindle); }
  void PlayHoplex() { Launch(_PlayHoplex); }
  void PlayBallMaze() { Launch(_PlayBallMaze); }
  void PlayBallMorvid() { Launch(_PlayBallMorvid); }
  void PlayPembrel() { Launch(_PlayPembrel); }
  void PlayPlintrBallp() { Launch(_PlayPlintraBall); }
  void PlaySnake() { Launch(_PlaySnake); }
  void PlayBootle() { Launch(_PlayBootle); }
  void PlaySTACK() { Launch(_PlaySTACK); }
  void PlaySTQuell() { Launch(_PlayStickManQuell); }
  void PlaySTZavomi() { Launch(_PlayStickVellio); }
  void PlaySolvane3d() { Launch(_PlaySolvane3d); }
  void PlaySolite() { Launch(_PlaySolite); }
  void PlayRunInHouse() { Launch(_PlayRunInHouse); }

  // Starts the return to the hub on this component; a second tap while it runs is ignored.
  void BackMM();
  bool returning() const { return returning_; }

  static void Rating();
  static void Rating2();
  static void GoToFacebook();
  static void ViewPolicy();
  // Hides the privacy pop-up; confirming it ends the first launch.
  void OKPricacy();
  void VibrationOnOFF();
  static void Vibrate();
  void RemoveAds() {}
  void RestoreAdsIOS() {}

  void Start() override;

 private:
  engine::Routine ReturnToHub();
  bool returning_ = false;
};
