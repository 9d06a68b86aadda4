#pragma once
// A generator of its own, seeded from the clock when first used, with a
// uniform shuffle and a reader that walks a shuffled list and reshuffles at
// its end.

#include <iterator>
#include <utility>

#include "engine/random/random.h"

namespace UniUtilities {

class RandomUtility {
 public:
  // The generator; tests may assign a seeded one.
  static engine::SystemRandom& rng();

  // Uniform Fisher-Yates: while n > 1, k = rng.Next(n), n -= 1, exchange k and n.
  template <class List>
  static void Shuffle(List& list) {
    int n = static_cast<int>(std::size(list));
    while (n > 1) {
      const int k = rng().Next(n);
      --n;
      using std::swap;
      swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
    }
  }

  // Out of range: shuffle and start again at 0.
  template <class List>
  static void ShuffleAndRepeatIfIndexOutOfRange(List& list, int& index) {
    if (index < 0 || index >= static_cast<int>(std::size(list))) {
      Shuffle(list);
      index = 0;
    }
  }

  // The element at `index`, then the index moves on; after the last element
  // the list is reshuffled at once and the index restarts at 0. An empty list
  // logs an error and gives the empty value.
  template <class List>
  static auto NextShuffled(List& list, int& index) -> std::remove_cvref_t<decltype(list[0])> {
    if (std::size(list) == 0) {
      EmptyList();
      return {};
    }
    ShuffleAndRepeatIfIndexOutOfRange(list, index);
    auto element = list[static_cast<size_t>(index)];
    ++index;
    ShuffleAndRepeatIfIndexOutOfRange(list, index);
    return element;
  }

 private:
  static void EmptyList();
};

}  // namespace UniUtilities
