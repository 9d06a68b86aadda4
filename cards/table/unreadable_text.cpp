/*
 * Tries up to 99 side keys in turn and writes only into one that holds nothing, so an earlier kept
 * text is never overwritten; finding the same text already there ends the search.
 */
#include "cards/table/unreadable_text.h"

#include "core/data_storage.h"
#include "engine/log/log.h"

namespace cards {

std::string KeepUnreadable(std::string_view key, const std::string& text) {
  DataStorage prefs;
  const std::string base = std::string(key) + "_Unreadable";
  for (int n = 1; n < 100; ++n) {
    const std::string aside = n == 1 ? base : base + "_" + std::to_string(n);
    if (prefs.HasKey(aside)) {
      if (prefs.GetValue(aside, "") == text) return {};
      continue;
    }
    prefs.SetValue(aside, text);
    engine::Log::Warning("Klondike: the unreadable text of \"" + std::string(key) + "\" is kept under \"" + aside + "\"");
    return aside;
  }
  return {};
}

}  // namespace cards
