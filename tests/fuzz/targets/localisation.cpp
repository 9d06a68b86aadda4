// Localisation resources: every XML file under a language's folder.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/localisation/localisation.h"
#include "engine/resources/resources.h"
#include "tests/fuzz/fuzz_target.h"

// Stores the input as strings.xml of a made-up language "xx", loads that language and reverses
// each text it yields.
FUZZ_TARGET(localisation) {
  // Static, so one folder named after the process serves all inputs and goes at exit; the file in
  // it is truncated for each input.
  static const fuzz::TempFolder folder(
      std::filesystem::temp_directory_path() / ("collection-fuzz-l10n-" + std::to_string(::getpid())));
  const std::filesystem::path& root = folder.path;
  std::filesystem::create_directories(root / "xx");
  {
    std::ofstream out(root / "xx" / "strings.xml", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::Resources::SetRoot(root);
  UniLocalisation::Localisation::ResetForTesting();
  const UniLocalisation::Localisation::LocalisedLanguage language("xx");
  for (const auto& [id, text] : language.stringById()) (void)UniLocalisation::Localisation::Reverse(text);
}
