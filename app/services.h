#pragma once

#include <filesystem>

namespace app {

// Installs the desktop's platform services for the rest of the process (after
// the shell's settings are read: the store pages come from them): the
// simulated ad service, the device, the network, analytics as JSON lines in
// `dataDir` (nothing kept when it is empty) and the address opener (headless
// runs only log the addresses they would open).
void InstallDesktopServices(const std::filesystem::path& dataDir, bool headless);

}  // namespace app
