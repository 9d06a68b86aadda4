/*
 * Builds the desktop services as one bundle and registers pointers to its members with the engine.
 */
#include "app/services.h"

#include <memory>

#include "engine/services/analytics.h"
#include "engine/services/curl_network.h"
#include "engine/services/desktop_ads.h"
#include "engine/services/device_bridge.h"
#include "engine/services/services.h"
#include "engine/services/url_opener.h"
#include "shell/shell_settings.h"

namespace app {
namespace {

// One owner for all five, so they are created and destroyed together.
struct DesktopServices {
  engine::DesktopAds ads;
  engine::JsonLinesAnalytics analytics;
  engine::DesktopDevice device;
  engine::DesktopUrlOpener urls;
  engine::CurlNetwork network;

  DesktopServices(const std::filesystem::path& dataDir, bool headless)
      : analytics(dataDir),
        urls(UrlSettings(), headless ? engine::ProgramLauncher{} : engine::ProgramLauncher(engine::SpawnProgram)) {}

  // Static because the constructor's initialiser list calls it before the object is complete. The
  // store pages are copied at that moment, so settings loaded afterwards do not reach the opener.
  static engine::DesktopUrlSettings UrlSettings() {
    engine::DesktopUrlSettings settings;
    settings.storeDetailsPage = shell::Settings().storeDetailsPage;
    settings.storeSearchPage = shell::Settings().storeSearchPage;
    return settings;
  }
};

}  // namespace

void InstallDesktopServices(const std::filesystem::path& dataDir, bool headless) {
  // Lives to the end of the process, as the services it stands for do.
  static std::unique_ptr<DesktopServices> services;
  // The pointers installed next lead into this object, so it has to exist first and remain.
  services = std::make_unique<DesktopServices>(dataDir, headless);
  engine::Services::Install({&services->ads, &services->analytics, &services->device, &services->urls,
                             &services->network});
}

}  // namespace app
