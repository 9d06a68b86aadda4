#pragma once
// The integer values every stored or counted key is tried with: zero, minus
// one and the limits of int. A game's table plants each value under each of
// its keys, runs what reads the key, and lets the sanitizer build catch any
// arithmetic that overflows:
//
//   class LevelExtremes : public ::testing::TestWithParam<engine::testing::StoredExtreme> {};
//   TEST_P(LevelExtremes, ReadsWithoutOverflow) {
//     engine::testing::TestWorld tw;
//     engine::testing::PlantStoredExtreme(tw.prefs(), GetParam());
//     ...  // load the scene, win a level, assert on what is shown and stored
//   }
//   INSTANTIATE_TEST_SUITE_P(StoredKeys, LevelExtremes,
//       ::testing::ValuesIn(engine::testing::StoredIntExtremes({"CurrentLevel", "Coins"})),
//       engine::testing::StoredExtremeName);

#include <array>
#include <climits>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/preferences.h"

namespace engine::testing {

inline constexpr std::array<int, 4> kStoredIntExtremes = {0, -1, INT_MIN, INT_MAX};

struct StoredExtreme {
  std::string key;
  int value = 0;
};

// Every key with every extreme, key by key.
std::vector<StoredExtreme> StoredIntExtremes(std::initializer_list<std::string_view> keys);

// Stores the case's value under its key as an int, the type game code reads.
void PlantStoredExtreme(Preferences& prefs, const StoredExtreme& extreme);

// A test name such as "CurrentLevel_IntMax": the key, with a character other
// than a letter, digit or '_' spelled "_<hex>", then Zero, MinusOne, IntMin or IntMax.
std::string StoredExtremeName(const ::testing::TestParamInfo<StoredExtreme>& info);

// Lets gtest print a failing case as `"CurrentLevel" = 2147483647`.
void PrintTo(const StoredExtreme& extreme, std::ostream* out);

}  // namespace engine::testing
