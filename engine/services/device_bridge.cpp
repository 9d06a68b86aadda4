/*
 * Implements the device interface twice: a Linux desktop version that logs and counts requests,
 * and a recording fake driven by settable fields. The desktop version reads its model and OS text
 * once, at construction, and answers package queries from its settings. Launching goes through the
 * installed check, which in turn goes through the package name check, so a malformed name is
 * refused at either entry.
 */
#include "engine/services/device_bridge.h"

#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>
#include <fstream>

#include "engine/log/log.h"

namespace engine {

// Walks the segments between dots. "com.example" gives two and passes, while "com" gives one and
// fails.
bool IsValidPackageName(std::string_view package) {
  if (package.empty() || package.size() > 255) return false;
  int segments = 0;
  size_t start = 0;
  // The bound is <= so that a trailing dot still yields one more, empty segment: "a.b." comes back
  // with start equal to the size and is rejected.
  while (start <= package.size()) {
    size_t end = package.find('.', start);
    if (end == std::string_view::npos) end = package.size();
    const std::string_view segment = package.substr(start, end - start);
    if (segment.empty() || !std::isalpha(static_cast<unsigned char>(segment[0]))) return false;
    for (char c : segment)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    ++segments;
    start = end + 1;
  }
  return segments >= 2;
}

namespace {

// A file that can't be opened gives an empty string, which the constructor takes as its cue to use
// a fallback.
std::string ReadFirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  if (in) std::getline(in, line);
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  return line;
}

}  // namespace

DesktopDevice::DesktopDevice(DesktopDeviceSettings settings) : settings_(std::move(settings)) {
  model_ = ReadFirstLine("/sys/class/dmi/id/product_name");
  if (model_.empty()) model_ = "Linux PC";
  utsname names{};
  if (uname(&names) == 0)
    os_ = std::string(names.sysname) + " " + names.release;
  else
    os_ = "Linux";
}

void DesktopDevice::Vibrate() {
  ++vibrations_;
  Log::Info("Device: vibrate");
}

bool DesktopDevice::PerformHapticFeedback(HapticFeedback feedback) {
  haptics_.push_back(feedback);
  Log::Info("Device: haptic feedback " + std::to_string(static_cast<int>(feedback)));
  return true;
}

bool DesktopDevice::IsPackageInstalled(std::string_view package) {
  if (!IsValidPackageName(package)) return false;
  return settings_.installedPackages.contains(package);
}

bool DesktopDevice::LaunchPackage(std::string_view package) {
  // This check is the only way to fail; a launch on the desktop is just a log line, and no process
  // is started.
  if (!IsPackageInstalled(package)) return false;
  Log::Info("Device: launch " + std::string(package));
  return true;
}

void DesktopDevice::MoveTaskToBack() {
  if (settings_.moveToBackground) settings_.moveToBackground();
}

SystemLanguage DesktopDevice::systemLanguage() const {
  if (settings_.overrideLanguage) return settings_.language;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first variable that is set and not empty decides, even if its locale is unrecognised:
    // LC_ALL=C gives Unknown without looking at LANG.
    if (value && *value) return SystemLanguageFromLocale(value);
  }
  return SystemLanguage::Unknown;
}

bool FakeDeviceBridge::IsPackageInstalled(std::string_view package) {
  // Recorded before the failure switch, so a lookup that fails still shows up in the list.
  lookups.emplace_back(package);
  if (failLookups) return false;
  return installed.contains(package);
}

bool FakeDeviceBridge::LaunchPackage(std::string_view package) {
  // Consults the set directly, so a launch adds nothing to lookups.
  if (failLookups || !installed.contains(package)) return false;
  launches.emplace_back(package);
  return true;
}

}  // namespace engine
