/*
 * Holds per-app state in vectors that run parallel to the list, so one index reaches an app and
 * its flags. Replace sizes them together and has to run first; until then the list is empty and
 * index-taking members do nothing or return an empty result. Installed flags are as fresh as the
 * last CheckInstalled, and the choice of the next app reads those flags without asking the device.
 */
#include "shell/promotion_catalog.h"

#include "engine/prefs/preferences.h"
#include "engine/services/analytics.h"
#include "engine/services/device_bridge.h"

int IndexShowAdsAfterCheckInstall(int k, const std::vector<bool>& installed) {
  const int n = static_cast<int>(installed.size());
  if (n == 0) return -1;
  int i = (k >= 0 && k < n) ? k : 0;
  // Only an installed last app wraps: {true, false, true} with k = 2 restarts at 0 and gives 1.
  if (i == n - 1 && installed[static_cast<size_t>(i)]) i = 0;
  for (; i < n; ++i)
    if (!installed[static_cast<size_t>(i)]) return i;
  return 0;
}

void PromotionCatalog::Replace(PromotionList list, const engine::Preferences& prefs) {
  apps_ = std::move(list.apps);
  installed_.assign(apps_.size(), false);
  icons_.assign(apps_.size(), false);
  reported_.assign(apps_.size(), false);
  // Keys were checked by the parser; a key holding another type reads as 0.
  for (ClassMyAds& a : apps_) a.StateSave = prefs.GetInt(a._dbName, 0);
}

const ClassMyAds& PromotionCatalog::app(int i) const {
  static const ClassMyAds kNone;
  return Has(i) ? apps_[static_cast<size_t>(i)] : kNone;
}

bool PromotionCatalog::CheckInstalled(int i, engine::DeviceBridge& device, engine::Analytics& analytics) {
  if (!Has(i)) return false;
  const auto at = static_cast<size_t>(i);
  const bool found = device.IsPackageInstalled(apps_[at].PackName);
  installed_[at] = found;
  // The reported flag stays set if the app is later removed and found again, so nothing is logged
  // twice; Replace clears it.
  if (found && !reported_[at]) {
    reported_[at] = true;
    analytics.LogEvent("Myads", "CheckMyAds", "OK" + apps_[at]._dbName);
  }
  return found;
}

void PromotionCatalog::SetHasIcon(int i, bool loaded) {
  if (Has(i)) icons_[static_cast<size_t>(i)] = loaded;
}

int PromotionCatalog::iconsLoaded() const {
  int n = 0;
  for (bool b : icons_) n += b ? 1 : 0;
  return n;
}

void PromotionCatalog::MarkLaunched(int i, engine::Preferences& prefs) {
  if (!Has(i)) return;
  ClassMyAds& a = apps_[static_cast<size_t>(i)];
  // Already launched: the preferences are not written again.
  if (a.StateSave != 0) return;
  a.StateSave = 1;
  prefs.SetInt(a._dbName, 1);
}

void PromotionCatalog::LoadState(int i, const engine::Preferences& prefs) {
  if (Has(i)) apps_[static_cast<size_t>(i)].StateSave = prefs.GetInt(apps_[static_cast<size_t>(i)]._dbName, 0);
}

void PromotionCatalog::SaveState(int i, engine::Preferences& prefs) const {
  if (Has(i)) prefs.SetInt(apps_[static_cast<size_t>(i)]._dbName, apps_[static_cast<size_t>(i)].StateSave);
}
