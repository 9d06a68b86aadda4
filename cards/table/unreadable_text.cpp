#include "cards/table/unreadable_text.h"

#include "engine/log/log.h"
#include "engine/prefs/preferences.h"

namespace cards {

std::string KeepUnreadable(std::string_view key, const std::string& text) {
  engine::Preferences& prefs = engine::Preferences::Current();
  const std::string base = std::string(key) + "_Unreadable";
  for (int n = 1; n < 100; ++n) {
    const std::string aside = n == 1 ? base : base + "_" + std::to_string(n);
    if (prefs.HasKey(aside)) {
      if (prefs.GetString(aside) == text) return {};
      continue;
    }
    prefs.SetString(aside, text);
    engine::Log::Warning("Klondike: the unreadable text of \"" + std::string(key) + "\" is kept under \"" + aside + "\"");
    return aside;
  }
  return {};
}

}  // namespace cards
