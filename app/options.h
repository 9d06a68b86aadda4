#pragma once
// The command line of `collection`.

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  // A window drawn as fast as it can, for measuring: the pacer is lifted and the
  // game steps a fixed 1/60 s a frame, as headless, so per-frame game code keeps its timing.
  bool unpaced = false;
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
