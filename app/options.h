#pragma once
// The command line of `collection`.

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  int frames = -1;  // run until quit
  std::string scene;
  std::string dataDir;
  std::string inputScript;
  std::string screenshot;
  std::optional<int> seed;
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the line was good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
