#pragma once
// The hub: the fourteen launches, the current game index, the return to the
// hub that every game's back control starts, and the hub's small buttons.
// Several MainAll components sit on the hub's buttons and on each game's
// back control; their state is shared.

#include "engine/object/component.h"
#include "engine/routine/routine.h"

class MainAll final : public engine::Component {
 public:
  static constexpr int kPlayFrindle = 0;
  static constexpr int kPlayHoplex = 1;
  static constexpr int kPlayBallMaze = 2;
  static constexpr int kPlayBallMorvid = 3;
  static constexpr int kPlayPembrel = 4;
  static constexpr int kPlayPlintraBall = 5;
  static constexpr int kPlaySnake = 6;
  static constexpr int kPlayBootle = 7;
  static constexpr int kPlaySTACK = 8;
  static constexpr int kPlayStickManQuell = 9;
  static constexpr int kPlayStickVellio = 10;
  static constexpr int kPlaySolvane3d = 11;
  static constexpr int kPlaySolite = 12;
  static constexpr int kPlayRunInHouse = 13;

  // The game being played (0..13); not stored, 0 at the start of a run.
  static inline int _indexGame = 0;
  static inline bool _isVibrate = true;
  // Back to the state of a new run.
  static void ResetRunState();

  // Launches entry `index` of the launch table.
  void Launch(int index);
  void PlayFrindle() { Launch(kPlayFrindle); }
  void PlayHoplex() { Launch(kPlayHoplex); }
  void PlayBallMaze() { Launch(kPlayBallMaze); }
  void PlayBallMorvid() { Launch(kPlayBallMorvid); }
  void PlayPembrel() { Launch(kPlayPembrel); }
  void PlayPlintrBallp() { Launch(kPlayPlintraBall); }
  void PlaySnake() { Launch(kPlaySnake); }
  void PlayBootle() { Launch(kPlayBootle); }
  void PlaySTACK() { Launch(kPlaySTACK); }
  void PlaySTQuell() { Launch(kPlayStickManQuell); }
  void PlaySTZavomi() { Launch(kPlayStickVellio); }
  void PlaySolvane3d() { Launch(kPlaySolvane3d); }
  void PlaySolite() { Launch(kPlaySolite); }
  void PlayRunInHouse() { Launch(kPlayRunInHouse); }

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
