#pragma once
// The scene road's own screens: the splash, the start-up loading screen and
// the loading screen on the way back to the hub, and the small components
// that sit on them.

#include "engine/object/component.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

// The splash: build scene 1 follows after 4 s.
class Logo final : public engine::Component {
 public:
  float _time = 0;
  void Update() override;
};

// The start-up loading screen: a bar over 6 s, the privacy pop-up on the
// first launch, an interstitial on later ones, then the hub.
class Looogo final : public engine::Component {
 public:
  float _maxTimeLoading = 6.0f;
  float _currentLoading = 0;
  // The progress bar: its fill shows _currentLoading / _maxTimeLoading.
  engine::Ref<engine::Image> _scroll;
  float progress() const { return progress_; }

  void Start() override;
  void Update() override;

 private:
  static engine::GameObject* FindPrivacyPopup();

  float progress_ = 0;
  bool firstLaunch_ = true;
};

// On the way back to the hub: a bar over 3 s, then a tap continues.
class LoadingBackMM final : public engine::Component {
 public:
  engine::Ref<engine::Slider> _slide;
  float MAXTIME_LOADING = 3.0f;
  float _currentTime = 0;
  engine::Ref<engine::Text> _loading;
  bool _isOK = false;
  float sliderValue() const { return sliderValue_; }
  // The hub is on its way: later taps do nothing.
  bool closed() const { return closed_; }

  // Back to the hub once the screen takes a tap; acts once.
  void Close();
  void Rate();

  void Start() override;
  void Update() override;

 private:
  float sliderValue_ = 0;
  bool closed_ = false;
};

// The back key sends the app to the background; it does not quit.
class ApplicationQuitOnBackButton final : public engine::Component {
 public:
  void Update() override;
};

// A developer's jump to build scene 0 (on start and on L). It reloads the
// start-up scenes, so it acts only where developer tools are switched on.
class TovikSceneGec final : public engine::Component {
 public:
  static bool developerToolsEnabled;
  bool loadOnStart = true;
  void Start() override;
  void Update() override;
};

class MoreGame final : public engine::Component {
 public:
  // Opens the maker's page in the store.
  void RemoveAds();
};

class Data final : public engine::Component {
 public:
  void SaveDataScreen() {}
};

struct TwitterEvents {
  static constexpr const char* kShareClicked = "TwitterShareClicked";
  static constexpr const char* kShareDone = "TwitterShareDone";
  static constexpr const char* kShareFailed = "TwitterShareFailed";
  static constexpr const char* kFollowClicked = "TwitterFollowClicked";
  static constexpr const char* kLoginClicked = "TwitterLoginClicked";
  static constexpr const char* kLoginDone = "TwitterLoginDone";
  static constexpr const char* kLoginFailed = "TwitterLoginFailed";
};
