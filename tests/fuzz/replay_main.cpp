// Feeds every file of a corpus folder to one target, once: the seeds and the
// inputs that once crashed a parser. Under the sanitizer build a fault in any
// of them ends the run with the sanitizer's report.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "tests/fuzz/fuzz_target.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: fuzz_replay TARGET CORPUS_DIR\ntargets: " << fuzz::Names() << "\n";
    return 2;
  }
  const fuzz::Target target = fuzz::Find(argv[1]);
  if (!target) {
    std::cerr << "fuzz_replay: no target " << argv[1] << "; targets: " << fuzz::Names() << "\n";
    return 2;
  }
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(argv[2], ec))
    if (entry.is_regular_file()) files.push_back(entry.path());
  if (ec || files.empty()) {
    std::cerr << "fuzz_replay: no corpus files in " << argv[2] << "\n";
    return 2;
  }
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    target(bytes.data(), bytes.size());
  }
  // An empty input, which every parser must take too.
  target(nullptr, 0);
  std::cout << argv[1] << ": " << files.size() << " corpus files replayed\n";
  return 0;
}
