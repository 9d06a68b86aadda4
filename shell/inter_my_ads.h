#pragma once
// The own full-screen interstitial, built from the promotion list: it
// pauses the game, can be closed after one second of real time, and a tap
// on the app opens its store link at once. It shows only while full-screen
// ads are allowed, and gives back the time scale it found.

#include "engine/object/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class InterMyAds final : public engine::Component {
 public:
  static InterMyAds* GetInstance();

  engine::Ref<engine::Image> _iConGame;
  engine::Ref<engine::Text> _des;
  engine::Ref<engine::Text> _name;
  engine::Ref<engine::Text> BtClose;
  engine::Ref<engine::GameObject> _removeAds;
  engine::Ref<engine::GameObject> _popUpAds;

  int _indexAds = -1;
  float _timeClose = -1;
  bool _isOkToClose = false;
  int _currentAdsShow = -1;

  // The promotion list holds at least one app.
  bool CheckInsterstitialAvailable() const;
  // True when the pop-up opened.
  bool ShowInterstitial();
  void ClickAds();
  void CloseAds();
  bool showing() const { return showing_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Hide();
  static inline engine::Ref<InterMyAds> current_;
  bool showing_ = false;
  float timeScaleBefore_ = 1;
  // The name label's size as the scene made it: the most a name is drawn at.
  float nameSize_ = 0;
};

// The panel that turns full-screen ads off for the rest of the run once the
// first promoted app is installed.
class RemoveAdsByInstallGame final : public engine::Component {
 public:
  static RemoveAdsByInstallGame* current() { return current_.get(); }

  float MAX_TIME = 3.0f;
  float _timeCurent = 0;
  engine::Ref<engine::Image> IconGame;

  void Show();
  void Close();
  void EnterLink();
  void CheckAppInstall();
  void Refresh();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<RemoveAdsByInstallGame> current_;
};
