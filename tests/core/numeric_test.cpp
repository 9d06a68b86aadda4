// Integer sums and products that stop at int's limits instead of wrapping.

#include <gtest/gtest.h>

#include <climits>

#include "core/numeric.h"

namespace {

struct Case {
  int a, b, sum, product;
};

TEST(SaturatingIntegers, StopAtTheLimits) {
  const Case cases[] = {
      {2, 3, 5, 6},
      {INT_MAX, 1, INT_MAX, INT_MAX},
      {INT_MIN, -1, INT_MIN, INT_MAX},
      {INT_MAX, INT_MIN, -1, INT_MIN},
      {INT_MIN, 2, INT_MIN + 2, INT_MIN},
      {-1, 0, -1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(core::SaturatingMul(c.a, c.b), c.product) << c.a << " * " << c.b;
  }
}

}  // namespace
