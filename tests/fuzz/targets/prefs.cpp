// The preferences file, as a damaged or hostile prefs.json in the data folder.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/prefs/preferences.h"
#include "tests/fuzz/fuzz_target.h"

// Opens preferences over the input as prefs.json, reads each key as a string, then changes one and
// saves.
FUZZ_TARGET(prefs) {
  static const fuzz::TempFolder folder(
      std::filesystem::temp_directory_path() / ("collection-fuzz-prefs-" + std::to_string(::getpid())));
  const std::filesystem::path& dir = folder.path;
  // The save below writes into this folder, so it is emptied first and no input sees an earlier
  // one's files.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    std::ofstream out(dir / "prefs.json", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::Preferences prefs = engine::Preferences::Open(dir);
  for (const std::string& key : prefs.Keys()) (void)prefs.GetString(key);
  prefs.SetInt("fuzz", 1);
  prefs.Save();
}
