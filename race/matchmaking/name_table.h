#pragma once
// The computer runners' display names ("race/names.txt", one a line, "#"
// starts a comment line), and the draw that keeps names apart within one search.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace race::GameUI {

class NameTable {
 public:
  static constexpr const char* kResourcePath = "race/names.txt";

  // Read once; a missing or empty resource is logged and a short built-in list stands in.
  static const std::vector<std::string>& Names();
  static std::vector<std::string> FromText(std::string_view text);
};

// Up to 10 draws of an index below names.size(): the first index not in
// `used` is added to it and its name returned; after 10 used draws the last
// drawn name is returned and nothing is added. `draw(n)` gives [0, n).
std::string DrawName(const std::vector<std::string>& names, std::vector<int>& used,
                     const std::function<int(int)>& draw);

}  // namespace race::GameUI
