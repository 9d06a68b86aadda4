#include "shell/shell_settings.h"

#include "engine/services/services.h"

namespace shell {

ShellSettings& Settings() {
  static ShellSettings settings;
  return settings;
}

std::string StoreDetailsAddress() { return "market://details?id=" + engine::Services::device().appId(); }

std::string StorePublisherAddress() { return "market://search?id=" + Settings().companyName; }

}  // namespace shell
