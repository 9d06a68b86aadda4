/*
 * Turns the names resource into a list of usable names and draws from such a list without repeats
 * while it can. Names() loads the text and parses it through FromText on its first call, then
 * keeps that list for the rest of the run. DrawName works on whichever list and record of used
 * indexes the caller passes in, so the caller decides when names may repeat.
 */
#include "race/matchmaking/name_table.h"

#include <algorithm>
#include <optional>

#include "engine/log/log.h"
#include "engine/resources/resources.h"

namespace race::GameUI {

std::vector<std::string> NameTable::FromText(std::string_view text) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // The carriage return goes first, since the control-character test below would otherwise
    // reject each line of a text with CRLF endings.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const bool printable = std::none_of(line.begin(), line.end(), [](char c) {
      // Unsigned, so bytes from 0x80 up, as in UTF-8 letters, are not taken for control characters
      // where char is signed.
      const auto u = static_cast<unsigned char>(c);
      return u < 0x20 || u == 0x7f;
    });
    // Names longer than a slot's label can show are dropped rather than cut.
    if (!line.empty() && line.front() != '#' && printable && line.size() <= 24) names.emplace_back(line);
    start = end + 1;
  }
  return names;
}

const std::vector<std::string>& NameTable::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> read;
    if (std::optional<std::string> text = engine::Resources::LoadText(kResourcePath)) read = FromText(*text);
    if (read.empty()) {
      engine::Log::Error(std::string("Runner names: ") + kResourcePath + " holds no names; a built-in list stands in");
      read = {"Ada", "Milo", "Nora", "Theo", "Yara", "Zeno", "Kai", "Runa"};
    }
    return read;
  }();
  return names;
}

std::string DrawName(const std::vector<std::string>& names, std::vector<int>& used,
                     const std::function<int(int)>& draw) {
  if (names.empty()) return {};
  const int count = static_cast<int>(names.size());
  int index = 0;
  for (int attempt = 0; attempt < 10; ++attempt) {
    index = std::clamp(draw(count), 0, count - 1);
    if (std::find(used.begin(), used.end(), index) == used.end()) {
      used.push_back(index);
      return names[static_cast<size_t>(index)];
    }
  }
  return names[static_cast<size_t>(index)];
}

}  // namespace race::GameUI
