#pragma once
// Random picks and shuffles. The plain forms draw from the engine's global
// generator (engine::Random::Range, upper bound exclusive); the forms taking
// a SystemRandom draw from that seeded generator. Picking from an empty
// collection logs an error and gives the empty value.

#include <algorithm>
#include <iterator>
#include <ranges>
#include <string_view>
#include <utility>

#include "engine/random/random.h"

namespace Extensions {

namespace detail {
void EmptyPick(std::string_view operation);
void BadSwap(long i, long j, long count);
}  // namespace detail

// Next(100) >= 50.
bool NextBool(engine::SystemRandom& rng);

// The element at engine range(0, count), in the collection's own order (a
// dictionary gives its (key, value) pair in its enumeration order).
template <std::ranges::sized_range R>
std::ranges::range_value_t<R> GetRandomElement(const R& items) {
  const auto count = static_cast<int>(std::ranges::size(items));
  if (count == 0) {
    detail::EmptyPick("GetRandomElement");
    return {};
  }
  auto it = std::ranges::begin(items);
  std::advance(it, engine::Random::Range(0, count));
  return *it;
}

// The element at rng.Next(0, count).
template <std::ranges::sized_range R>
std::ranges::range_value_t<R> GetRandomElement(const R& items, engine::SystemRandom& rng) {
  const auto count = static_cast<int>(std::ranges::size(items));
  if (count == 0) {
    detail::EmptyPick("GetRandomElement");
    return {};
  }
  auto it = std::ranges::begin(items);
  std::advance(it, rng.Next(0, count));
  return *it;
}

// Exchanges two elements; indices outside the list log an error and change nothing.
template <class List>
void Swap(List& list, int i, int j) {
  const auto count = static_cast<long>(std::size(list));
  if (i < 0 || j < 0 || i >= count || j >= count) {
    detail::BadSwap(i, j, count);
    return;
  }
  using std::swap;
  swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
}

// For i from the last index down to 1, exchanges element i with one at
// engine range(0, i): the partner is always below i, so every element leaves
// its place (a random cyclic permutation, not a uniform shuffle).
template <class List>
void Shuffle(List& list) {
  for (int i = static_cast<int>(std::size(list)) - 1; i >= 1; --i) Swap(list, i, engine::Random::Range(0, i));
}

}  // namespace Extensions
