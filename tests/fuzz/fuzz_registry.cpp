#include <map>
#include <string>

#include "engine/log/log.h"
#include "tests/fuzz/fuzz_target.h"

// Debian's libvorbisfile 1.3.7 keeps 8 bytes of a stream it fails to open
// (tests/fuzz/corpus/ogg/regression-library-leak-on-failed-open.ogg): a
// bounded loss inside the library, not ours to free. Every other leak is
// still reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libvorbisfile.so\n"; }

namespace fuzz {

namespace {

std::map<std::string, Target, std::less<>>& Targets() {
  static std::map<std::string, Target, std::less<>> targets;
  return targets;
}

}  // namespace

bool Register(std::string_view name, Target target) {
  // Parsers log every refusal; millions of them would only slow the fuzzer down.
  engine::Log::SetEnabled(false);
  Targets().emplace(std::string(name), target);
  return true;
}

Target Find(std::string_view name) {
  auto it = Targets().find(name);
  return it == Targets().end() ? nullptr : it->second;
}

std::string_view Names() {
  static std::string names;
  names.clear();
  for (const auto& [name, target] : Targets()) names += (names.empty() ? "" : " ") + name;
  return names;
}

}  // namespace fuzz
