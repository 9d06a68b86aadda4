/*
 * Checks how the next promoted app is chosen and how the catalog keeps its state. The chooser is
 * first tested as a plain function over installed flags, then through a catalog that is filled
 * with Replace, asked to look up each app on the device, and finally rotated. Launched state goes
 * through the preferences under each app's key, and installed apps are reported to analytics.
 */
#include "shell/promotion_catalog.h"

#include <gtest/gtest.h>

#include "engine/prefs/preferences.h"
#include "engine/services/analytics.h"
#include "engine/services/device_bridge.h"

namespace {

// The two lists run in parallel: expected[i] is the answer for from[i], with the same installed
// flags for the whole row.
struct ChooserCase {
  const char* name;
  std::vector<bool> installed;
  std::vector<int> from;      // k passed in
  std::vector<int> expected;  // the app chosen
};

class SlotChooser : public ::testing::TestWithParam<ChooserCase> {};

TEST_P(SlotChooser, PicksTheNextAppNotInstalled) {
  const ChooserCase& c = GetParam();
  for (size_t i = 0; i < c.from.size(); ++i)
    EXPECT_EQ(IndexShowAdsAfterCheckInstall(c.from[i], c.installed), c.expected[i]) << "k = " << c.from[i];
}

// The results at the edges differ: with everything installed the answer is still app 0, while an
// empty list gives -1, which must not be used as an index.
INSTANTIATE_TEST_SUITE_P(
    Table, SlotChooser,
    ::testing::Values(
        // Apps 0 and 2 installed out of four: 1, 3, then k = 4 >= n starts over at 0 (installed), so 1.
        ChooserCase{"TwoOfFourInstalled", {true, false, true, false}, {1, 2, 4, 0}, {1, 3, 1, 1}},
        ChooserCase{"AllInstalledShowsTheFirst", {true, true, true}, {0, 1, 2, 3}, {0, 0, 0, 0}},
        ChooserCase{"LastInstalledStartsOver", {false, false, true}, {2}, {0}},
        ChooserCase{"NoWrapBelowTheStart", {false, true, true, false}, {1, 2}, {3, 3}},
        ChooserCase{"TailInstalledGivesZero", {false, false, true, true, false}, {2}, {4}},
        ChooserCase{"NegativeStartsAtZero", {true, false}, {-1}, {1}},
        ChooserCase{"NoApps", {}, {0, 3}, {-1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

PromotionList FourApps() {
  PromotionList list;
  for (int i = 0; i < 4; ++i) {
    ClassMyAds a;
    a._dbName = "promo" + std::to_string(i);
    a.PackName = "com.example.app" + std::to_string(i);
    list.apps.push_back(a);
  }
  return list;
}

TEST(PromotionCatalog, RotatesPastInstalledAppsTheDeviceReports) {
  engine::Preferences prefs;
  engine::FakeDeviceBridge device;
  engine::FakeAnalytics analytics;
  device.installed = {"com.example.app0", "com.example.app2"};
  PromotionCatalog catalog;
  catalog.Replace(FourApps(), prefs);
  // The lookups must come before the rotation, which relies on the installed state they record.
  for (int i = 0; i < catalog.size(); ++i) catalog.CheckInstalled(i, device, analytics);
  int shown = 0;
  std::vector<int> rotation;
  // Each answer feeds the next call. From 0, k = 1 gives app 1; k = 2 is installed, so 3; k = 4
  // starts over at 0, which is installed, so 1 again; then 3.
  for (int n = 0; n < 4; ++n) rotation.push_back(shown = catalog.IndexShowAdsAfterCheckInstall(shown + 1));
  EXPECT_EQ(rotation, (std::vector<int>{1, 3, 1, 3}));
  EXPECT_EQ(analytics.events(), (std::vector<engine::FakeAnalytics::Event>{{"Myads", "CheckMyAds", "OKpromo0"},
                                                                            {"Myads", "CheckMyAds", "OKpromo2"}}));
  catalog.CheckInstalled(0, device, analytics);
  EXPECT_EQ(analytics.events().size(), 2u) << "one event per app per run";
}

TEST(PromotionCatalog, AFailingLookupCountsAsNotInstalled) {
  engine::Preferences prefs;
  engine::FakeDeviceBridge device;
  engine::FakeAnalytics analytics;
  // The app is listed as installed, so the false below can only come from the failed lookup.
  device.installed = {"com.example.app1"};
  device.failLookups = true;
  PromotionCatalog catalog;
  catalog.Replace(FourApps(), prefs);
  EXPECT_FALSE(catalog.CheckInstalled(1, device, analytics));
  EXPECT_TRUE(analytics.events().empty());
}

TEST(PromotionCatalog, LaunchedStateIsKeptUnderTheAppsKey) {
  engine::Preferences prefs;
  prefs.SetInt("promo2", 1);
  // A value of the wrong type under an app's key is read as 0, not launched.
  prefs.SetString("promo3", "not an int");
  PromotionCatalog catalog;
  catalog.Replace(FourApps(), prefs);
  EXPECT_EQ(catalog.app(2).StateSave, 1);
  EXPECT_EQ(catalog.app(3).StateSave, 0);
  catalog.MarkLaunched(1, prefs);
  EXPECT_EQ(prefs.GetInt("promo1"), 1);
  EXPECT_EQ(catalog.app(1).StateSave, 1);
}

TEST(PromotionCatalog, StaleIndicesAreHarmless) {
  engine::Preferences prefs;
  engine::FakeDeviceBridge device;
  engine::FakeAnalytics analytics;
  PromotionCatalog catalog;
  catalog.Replace(FourApps(), prefs);
  catalog.SetHasIcon(0, true);
  // Index 9 is outside the four apps; the call is ignored, and the icon count stays at 1.
  catalog.SetHasIcon(9, true);
  EXPECT_EQ(catalog.iconsLoaded(), 1);
  catalog.Replace(PromotionList{}, prefs);  // a smaller list arrived
  // Index 3 was valid before the list shrank. It now yields an entry with an empty link, the
  // lookup says not installed, and marking it launched writes no key.
  EXPECT_EQ(catalog.app(3)._link, "");
  EXPECT_FALSE(catalog.CheckInstalled(3, device, analytics));
  catalog.MarkLaunched(3, prefs);
  EXPECT_FALSE(prefs.HasKey("promo3"));
  // Replacing the list also drops the icon marks of the old one.
  EXPECT_EQ(catalog.iconsLoaded(), 0);
}

}  // namespace
