#pragma once
// The promoted apps of one run: the parsed list, which of them are
// installed, which have their icon, and the choice of the app to show next.
// The overlay, the own interstitial and the removal panel all read it.

#include <string_view>
#include <vector>

#include "shell/promotion_list.h"

namespace engine {
class Analytics;
class DeviceBridge;
class Preferences;
}  // namespace engine

// The app to show from `k` on: the first one not installed from
// min(k, 0 if k >= n) upwards, where a last app that is installed starts
// over at 0; 0 when every app from there on is installed; -1 without apps.
int IndexShowAdsAfterCheckInstall(int k, const std::vector<bool>& installed);

class PromotionCatalog {
 public:
  // Takes a freshly parsed list in one step: flags start clear and every
  // app's launched state is read from its key.
  void Replace(PromotionList list, const engine::Preferences& prefs);

  const std::vector<ClassMyAds>& apps() const { return apps_; }
  int size() const { return static_cast<int>(apps_.size()); }
  bool empty() const { return apps_.empty(); }
  bool Has(int i) const { return i >= 0 && i < size(); }
  // Out of range gives an empty record, never a crash (a list may shrink under a stale index).
  const ClassMyAds& app(int i) const;

  bool installed(int i) const { return Has(i) && installed_[static_cast<size_t>(i)]; }
  // Asks the device whether app i is installed. The first time an app is
  // found in this run the analytics event ("Myads", "CheckMyAds", "OK" + key) is logged.
  bool CheckInstalled(int i, engine::DeviceBridge& device, engine::Analytics& analytics);

  bool hasIcon(int i) const { return Has(i) && icons_[static_cast<size_t>(i)]; }
  void SetHasIcon(int i, bool loaded);
  int iconsLoaded() const;

  int IndexShowAdsAfterCheckInstall(int k) const { return ::IndexShowAdsAfterCheckInstall(k, installed_); }

  // App i was launched from the list view: its key holds 1 from now on.
  void MarkLaunched(int i, engine::Preferences& prefs);
  // App i's launched state, read again from or written to its key.
  void LoadState(int i, const engine::Preferences& prefs);
  void SaveState(int i, engine::Preferences& prefs) const;

 private:
  std::vector<ClassMyAds> apps_;
  std::vector<bool> installed_, icons_, reported_;
};
