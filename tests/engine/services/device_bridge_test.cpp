/*
 * Covers the device services: mapping locale strings to languages, reading the language from the
 * environment, package lookups, vibration and moving to the background, plus the syntax check for
 * package names. Environment tests change process-wide variables through ScopedEnv, which restores
 * them in reverse order of construction. DesktopDevice answers from its settings, which tests
 * change between calls and which take effect at once.
 */
#include "engine/services/device_bridge.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

struct LocaleCase {
  const char* locale;
  SystemLanguage expected;
};

class LocaleLanguage : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleLanguage, MapsTheLanguagePart) {
  EXPECT_EQ(SystemLanguageFromLocale(GetParam().locale), GetParam().expected) << GetParam().locale;
}

// Only the leading language part counts: encoding and modifier suffixes are dropped and case is
// ignored, as in "KO_kr". Chinese is the exception, where region or script picks the variant, so
// zh_TW and zh-Hant are both Traditional. Names that carry no known language give Unknown.
INSTANTIATE_TEST_SUITE_P(Table, LocaleLanguage,
                         ::testing::Values(LocaleCase{"en_US.UTF-8", SystemLanguage::English},
                                           LocaleCase{"de", SystemLanguage::German},
                                           LocaleCase{"pt_BR.utf8", SystemLanguage::Portuguese},
                                           LocaleCase{"tr_TR.UTF-8", SystemLanguage::Turkish},
                                           LocaleCase{"sr_RS@latin", SystemLanguage::SerboCroatian},
                                           LocaleCase{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
                                           LocaleCase{"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
                                           LocaleCase{"zh-Hant", SystemLanguage::ChineseTraditional},
                                           LocaleCase{"KO_kr", SystemLanguage::Korean},
                                           LocaleCase{"C", SystemLanguage::Unknown},
                                           LocaleCase{"POSIX", SystemLanguage::Unknown},
                                           LocaleCase{"", SystemLanguage::Unknown},
                                           LocaleCase{"xx_YY", SystemLanguage::Unknown}));

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string, because the pointer from getenv may become invalid once the variable
    // is changed.
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value means the variable is to be absent, which differs from being set to an empty
    // string.
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; string literals do.
  const char* name_;
  // Empty when the variable was not set, so the destructor unsets it instead of leaving an empty
  // value.
  std::optional<std::string> old_;
};

TEST(DesktopDevice, LanguageComesFromTheEnvironmentInPosixOrder) {
  // LC_ALL and LC_MESSAGES rank above LANG and are cleared, or the settings of the machine running
  // the test would decide the result.
  ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", "fr_FR.UTF-8");
  DesktopDevice device;
  EXPECT_EQ(device.systemLanguage(), SystemLanguage::French);
  {
    // The device already exists here, so the result below shows that the environment is read on
    // each query, not once at construction.
    ScopedEnv overrideAll("LC_ALL", "ja_JP.UTF-8");
    EXPECT_EQ(device.systemLanguage(), SystemLanguage::Japanese);
  }
  // An override in the settings wins over the environment, where LANG is still French.
  device.settings().overrideLanguage = true;
  device.settings().language = SystemLanguage::Russian;
  EXPECT_EQ(device.systemLanguage(), SystemLanguage::Russian);
}

TEST(DesktopDevice, OnlyConfiguredPackagesAreInstalled) {
  DesktopDevice device;
  EXPECT_FALSE(device.IsPackageInstalled("com.example.other"));
  // Launching fails for a package that is not in the configured set.
  EXPECT_FALSE(device.LaunchPackage("com.example.other"));
  device.settings().installedPackages.insert("com.example.other");
  EXPECT_TRUE(device.IsPackageInstalled("com.example.other"));
  EXPECT_TRUE(device.LaunchPackage("com.example.other"));
}

TEST(DesktopDevice, RecordsPulsesAndBackgroundsThroughTheFrontEnd) {
  int iconified = 0;
  DesktopDeviceSettings s;
  // The device does not minimise anything itself; it calls this hook, and here the hook just
  // counts.
  s.moveToBackground = [&] { ++iconified; };
  DesktopDevice device(s);
  device.Vibrate();
  EXPECT_TRUE(device.PerformHapticFeedback(HapticFeedback::VirtualKey));
  device.MoveTaskToBack();
  EXPECT_EQ(device.vibrations(), 1);
  EXPECT_EQ(device.haptics(), std::vector<HapticFeedback>{HapticFeedback::VirtualKey});
  EXPECT_EQ(iconified, 1);
  EXPECT_FALSE(device.deviceModel().empty());
  EXPECT_FALSE(device.osText().empty());
  DesktopDevice headless;
  headless.MoveTaskToBack();  // no front end: nothing happens, nothing breaks
}

TEST(PackageName, Syntax) {
  EXPECT_TRUE(IsValidPackageName("com.example.app"));
  EXPECT_TRUE(IsValidPackageName("org.example.app_2"));
  // At least two parts are required, none of them empty, and a part may not start with a digit.
  // Within a part, digits and underscores are fine, but spaces and punctuation such as ';' are
  // refused.
  EXPECT_FALSE(IsValidPackageName("app"));
  EXPECT_FALSE(IsValidPackageName("com..app"));
  EXPECT_FALSE(IsValidPackageName("com.example."));
  EXPECT_FALSE(IsValidPackageName("com.1example"));
  EXPECT_FALSE(IsValidPackageName("com.example;rm -rf"));
  EXPECT_FALSE(IsValidPackageName(""));
}

TEST(FakeDevice, FailingLookupsCountAsNotInstalled) {
  FakeDeviceBridge device;
  device.installed.insert("com.example.a");
  EXPECT_TRUE(device.IsPackageInstalled("com.example.a"));
  // The package stays in the installed set; only the lookup fails, and that must read as "not
  // installed".
  device.failLookups = true;
  EXPECT_FALSE(device.IsPackageInstalled("com.example.a"));
  EXPECT_FALSE(device.LaunchPackage("com.example.a"));
  // Three calls leave two recorded lookups, and the failed launch is not listed in launches.
  EXPECT_EQ(device.lookups.size(), 2u);
  EXPECT_TRUE(device.launches.empty());
}

}  // namespace
}  // namespace engine
