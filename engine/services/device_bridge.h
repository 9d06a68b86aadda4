#pragma once
// The phone's side of the app: vibration, haptics, other installed apps,
// sending the app to the background, and what the device says about itself.

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/system_language.h"

namespace engine {

// The platform's haptic feedback constants that the game code uses.
enum class HapticFeedback { LongPress = 0, VirtualKey = 1 };

class DeviceBridge {
 public:
  virtual ~DeviceBridge() = default;

  virtual void Vibrate() = 0;
  // True when the platform performed it.
  virtual bool PerformHapticFeedback(HapticFeedback feedback) = 0;

  // Whether another app is installed (it has a launch entry); never throws.
  virtual bool IsPackageInstalled(std::string_view package) = 0;
  // Starts an installed app; false when it is not installed.
  virtual bool LaunchPackage(std::string_view package) = 0;
  // Backgrounds the app without quitting it.
  virtual void MoveTaskToBack() = 0;

  virtual std::string appId() const = 0;
  virtual std::string appVersion() const = 0;
  virtual std::string deviceModel() const = 0;
  virtual std::string osText() const = 0;
  virtual SystemLanguage systemLanguage() const = 0;
};

// A package name as the platform accepts it: dot-separated segments of
// letters, digits and "_", each starting with a letter, at least two of them.
bool IsValidPackageName(std::string_view package);

struct DesktopDeviceSettings {
  std::string appId = "com.example.collection";
  std::string appVersion = "1.0";
  // Packages that count as installed; none by default.
  std::set<std::string, std::less<>> installedPackages;
  // The front end's way of backgrounding the app (iconify the window); empty: nothing happens.
  std::function<void()> moveToBackground;
  // Replaces the language read from the environment.
  bool overrideLanguage = false;
  SystemLanguage language = SystemLanguage::English;
};

class DesktopDevice final : public DeviceBridge {
 public:
  explicit DesktopDevice(DesktopDeviceSettings settings = {});
  DesktopDeviceSettings& settings() { return settings_; }
  int vibrations() const { return vibrations_; }
  const std::vector<HapticFeedback>& haptics() const { return haptics_; }

  void Vibrate() override;
  bool PerformHapticFeedback(HapticFeedback feedback) override;
  bool IsPackageInstalled(std::string_view package) override;
  bool LaunchPackage(std::string_view package) override;
  void MoveTaskToBack() override;

  std::string appId() const override { return settings_.appId; }
  std::string appVersion() const override { return settings_.appVersion; }
  std::string deviceModel() const override { return model_; }
  std::string osText() const override { return os_; }
  // LC_ALL, else LC_MESSAGES, else LANG, unless overridden.
  SystemLanguage systemLanguage() const override;

 private:
  DesktopDeviceSettings settings_;
  std::string model_, os_;
  int vibrations_ = 0;
  std::vector<HapticFeedback> haptics_;
};

// The device for tests: everything recorded, every answer settable.
class FakeDeviceBridge final : public DeviceBridge {
 public:
  std::set<std::string, std::less<>> installed;
  bool failLookups = false;  // IsPackageInstalled and LaunchPackage fail as if the platform threw
  bool hapticsSupported = true;
  std::string id = "com.example.collection";
  std::string version = "1.0";
  std::string model = "Test Device";
  std::string os = "Test OS 1.0";
  SystemLanguage language = SystemLanguage::English;

  int vibrations = 0;
  int movesToBack = 0;
  std::vector<HapticFeedback> haptics;
  std::vector<std::string> lookups;   // every package asked about
  std::vector<std::string> launches;  // every package started

  void Vibrate() override { ++vibrations; }
  bool PerformHapticFeedback(HapticFeedback feedback) override {
    haptics.push_back(feedback);
    return hapticsSupported;
  }
  bool IsPackageInstalled(std::string_view package) override;
  bool LaunchPackage(std::string_view package) override;
  void MoveTaskToBack() override { ++movesToBack; }

  std::string appId() const override { return id; }
  std::string appVersion() const override { return version; }
  std::string deviceModel() const override { return model; }
  std::string osText() const override { return os; }
  SystemLanguage systemLanguage() const override { return language; }
};

}  // namespace engine
