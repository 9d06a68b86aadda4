// The shell's settings file (settings.json in content/ or the data folder).
#include "shell/shell_settings.h"
#include "tests/fuzz/fuzz_target.h"

FUZZ_TARGET(settings) {
  shell::ShellSettings settings;
  shell::ApplySettingsText(fuzz::Text(data, size), "fuzz", settings);
}
