#pragma once
// The own cross-promotion overlay: it downloads the list of promoted apps
// from the configured address, fetches their icons, checks which are
// installed, fills four slots (0 top-right, 1 middle-right, 2 middle-main,
// 3 banner) and rotates them every 7 s to an app that is not installed.
// A tap opens the app's store link.
//
// The list and the icons come from outside: one request in flight per
// resource, time-outs and size caps on each, a failing icon backs off, and
// a list that arrives while icons are loading replaces the old one whole
// (requests of the old one are dropped by its generation number).

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/services/network.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/promotion_catalog.h"

namespace engine {
class Routine;
class Texture2D;
}  // namespace engine

// The address of the promoted-apps list.
struct DataGame {
  static std::string url();
};

class MyAds final : public engine::Component {
 public:
  static constexpr int SHOW_TOP_RIGHT = 0;
  static constexpr int SHOW_MIDLE_RIGHT = 1;
  static constexpr int SHOW_MIDLE_MAIN = 2;
  static constexpr int SHOW_Banner = 3;
  static constexpr int kSlots = 4;

  static constexpr float kListRetrySeconds = 10.0f;
  static constexpr float kIconRetrySeconds = 2.0f;
  static constexpr float kRotateSeconds = 7.0f;
  static constexpr size_t kMaxIconBytes = 2u << 20;
  static constexpr int kMaxIconSide = 1024;

  // Set when the overlay is created.
  static MyAds* instance() { return instance_.get(); }
  // The instance, looked up among the scene objects if not yet known.
  static MyAds* GetInstance();

  // The slot objects; each one's child 0 holds the icon image and child 1 the name text,
  // which the first frame picks up into APP_APPEAR_Image and APP_APPEAR_Text.
  std::array<engine::Ref<engine::GameObject>, kSlots> WERE_APP_APPEAR;
  std::array<engine::Ref<engine::Image>, kSlots> APP_APPEAR_Image;
  std::array<engine::Ref<engine::Text>, kSlots> APP_APPEAR_Text;
  // Optional list view of every app (child i's child 0 is its launch button), the video offer and the network warning.
  engine::Ref<engine::GameObject> ListGame;
  engine::Ref<engine::GameObject> videoOffer;
  engine::Ref<engine::GameObject> _warning;

  const PromotionCatalog& catalog() const { return catalog_; }
  int _numberAds() const { return catalog_.size(); }
  int _numAdsLoaded = 0;
  int _indexAds = 0;
  int idadsbanner = 0;
  float _timeRefesh = 0;

  void Show(int slot);
  void HideAll();
  void Hide(int slot);
  void ShowBanner() { Show(SHOW_Banner); }
  void HideBanner() { Hide(SHOW_Banner); }
  // Hides the other slots but the banner and shows `slot` one frame later.
  engine::Routine ShowDelayIE(int slot);
  void ShowDelay(int slot);
  bool IsSlotShown(int slot) const;

  void ClickMyads();
  void ClickMyadsBanner();
  int IndexShowAdsAfterCheckInstall(int k) const { return catalog_.IndexShowAdsAfterCheckInstall(k); }
  void InitAds();
  void LoadRecord(int i);
  void SaveRecord(int i);
  void checkSceneObject(engine::GameObject* selected);
  void CheckAppInstall(int i);
  bool IsCheckAppInstall(int i);
  void checkAdsLoaded() { _numAdsLoaded = catalog_.iconsLoaded(); }
  void AppearWarningNetwork(bool show);
  engine::Routine HideWarningNetwork();
  engine::Vector3 GetCameraPosition(float y) const;
  void SetforIOS() {}
  void CheckTouchDown() {}

  // The records of the list, app i's icon (null until it arrived) and whether app i is installed.
  const std::vector<ClassMyAds>& MyAdsClass() const { return catalog_.apps(); }
  engine::SpritePtr SpriteAdsGame(int i) const;
  bool isAppInstall(int i) const { return catalog_.installed(i); }
  // Whether the list or icon i has a request in flight.
  bool listRequestInFlight() const { return listRequest_ != nullptr; }
  bool iconRequestInFlight(int i) const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // Whether the slots are drawn and take taps now: not while a modal pop-up
  // is open, whatever canvas it is on (a game's lies under the slots'), so
  // a slot never floats over a pop-up's dim or takes a tap meant for it.
  // The slots keep their shown state for when the pop-up closes.
  bool slotsReachable() const;

  // A file of a local promotion list (the list or an icon): a plain relative
  // path, read from the data folder, else from below content/; empty when it
  // is neither there nor within `maxBytes`.
  static std::optional<std::string> ReadLocalFile(std::string_view path, size_t maxBytes);

 private:
  struct Icon {
    std::shared_ptr<engine::WebRequest> request;
    std::shared_ptr<engine::Texture2D> texture;
    engine::SpritePtr sprite;
    int failures = 0;
    double retryAt = 0;  // unscaled time before which a failed icon is not asked for again
  };

  engine::Routine DownloadList();
  engine::Routine DownloadIcon(int i, int generation);
  void StartIcons();
  void TakeList(const std::string& text, bool local);
  void Rotate();
  void PutIcon(int slot, int app);
  // A slot with nothing to show draws nothing and takes no taps.
  void RefreshSlotLook(int slot);
  void OpenApp(int app, const char* from);
  PromotionListLimits Limits() const;

  void FollowModalPopups();

  static inline engine::Ref<MyAds> instance_;
  engine::Ref<engine::CanvasGroup> slotsGroup_;
  // Each name label's size as the scene made it: the most a name is drawn at.
  std::array<float, kSlots> nameSizes_{};
  PromotionCatalog catalog_;
  std::vector<Icon> icons_;
  std::shared_ptr<engine::WebRequest> listRequest_;
  int generation_ = 0;
  // The list came from a local file, so its icons are local paths too.
  bool localList_ = false;
};
