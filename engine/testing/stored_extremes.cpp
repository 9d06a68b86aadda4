/*
 * Builds the table of key and value cases, plants one case in the preferences and names it for
 * gtest. ExtremeName supplies the value half of each test name.
 */
#include "engine/testing/stored_extremes.h"

namespace engine::testing {
namespace {

std::string_view ExtremeName(int value) {
  switch (value) {
    case 0: return "Zero";
    case -1: return "MinusOne";
    case INT_MIN: return "IntMin";
    case INT_MAX: return "IntMax";
    default: return "Other";
  }
}

}  // namespace

std::vector<StoredExtreme> StoredIntExtremes(std::initializer_list<std::string_view> keys) {
  std::vector<StoredExtreme> cases;
  cases.reserve(keys.size() * kStoredIntExtremes.size());
  // Keys form the outer loop, so two keys give eight cases, the first four for the first key.
  for (const std::string_view key : keys)
    for (const int value : kStoredIntExtremes) cases.push_back({std::string(key), value});
  return cases;
}

void PlantStoredExtreme(Preferences& prefs, const StoredExtreme& extreme) { prefs.SetInt(extreme.key, extreme.value); }

std::string StoredExtremeName(const ::testing::TestParamInfo<StoredExtreme>& info) {
  // Other characters are spelled as their hex code, so keys that differ only
  // in punctuation still get distinct names, which gtest requires.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string name;
  for (const char c : info.param.key) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (plain) {
      name += c;
    } else {
      // Unsigned, so the shift gives an index from 0 to 15 for bytes above 0x7F too. "a.b" becomes
      // "a_2Eb".
      const auto byte = static_cast<unsigned char>(c);
      name += '_';
      name += kHex[byte >> 4];
      name += kHex[byte & 0xF];
    }
  }
  if (name.empty()) name = "EmptyKey";
  name += '_';
  name += ExtremeName(info.param.value);
  // Values outside the four extremes share the word "Other"; the case index tells them apart.
  if (ExtremeName(info.param.value) == "Other") name += std::to_string(info.index);
  return name;
}

void PrintTo(const StoredExtreme& extreme, std::ostream* out) { *out << '"' << extreme.key << "\" = " << extreme.value; }

}  // namespace engine::testing
