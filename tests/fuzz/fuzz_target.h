#pragma once
// One fuzz target a parser that takes outside or stored input. A target is
// written once with FUZZ_TARGET and runs two ways: under libFuzzer
// (scripts/fuzz, with clang), and through the plain replay driver that
// `./test` uses to feed it every file of its corpus once.
//
//   FUZZ_TARGET(csv) {
//     core::CSVReader::Read(Text(data, size), [](const auto&, int) {});
//   }

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace fuzz {

using Target = void (*)(const uint8_t* data, size_t size);

bool Register(std::string_view name, Target target);
Target Find(std::string_view name);
// Names of every target, for the replay driver's usage text.
std::string_view Names();

// A scratch folder for targets whose parser reads files; gone when the run ends.
struct TempFolder {
  std::filesystem::path path;
  explicit TempFolder(std::filesystem::path p) : path(std::move(p)) {}
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz

#define FUZZ_TARGET(name)                                                   \
  static void FuzzTarget_##name(const uint8_t* data, size_t size);          \
  [[maybe_unused]] static const bool kRegistered_##name =                   \
      ::fuzz::Register(#name, &FuzzTarget_##name);                          \
  static void FuzzTarget_##name([[maybe_unused]] const uint8_t* data, [[maybe_unused]] size_t size)
