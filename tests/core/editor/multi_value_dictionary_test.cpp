/*
 * Checks the rules of a dictionary that holds an ordered set of values under each key. Values
 * flattens a key's optional set into a vector, so order and duplicates can be compared directly. A
 * missing key reads as an empty vector there.
 */
#include "core/editor/multi_value_dictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Dict = UniEditor::MultiValueDictionary<std::string, int>;

std::vector<int> Values(const Dict& d, const std::string& key) {
  std::vector<int> out;
  if (auto set = d.GetValues(key))
    for (int v : *set) out.push_back(v);
  return out;
}

TEST(MultiValueDictionaryTest, SetsKeepInsertionOrderAndEmptyKeysGo) {
  Dict d;
  d.Add("a", 3);
  d.Add("a", 1);
  d.Add("a", 3);
  d.Add("a", 2);
  EXPECT_EQ(Values(d, "a"), (std::vector<int>{3, 1, 2}));
  EXPECT_TRUE(d.ContainsValue("a", 1));
  // Of 3, 1, 2 the predicate takes 3 and 2; removing the remaining 1 then drops the key itself.
  EXPECT_EQ(d.RemoveWhere("a", [](int v) { return v > 1; }), 2);
  EXPECT_TRUE(d.Remove("a", 1));
  EXPECT_FALSE(d.ContainsKey("a"));
  EXPECT_FALSE(d.Remove("missing", 1));
}

TEST(MultiValueDictionaryTest, GetValuesOfAMissingKeyStoresNothing) {
  Dict d;
  EXPECT_FALSE(d.GetValues("k").has_value());
  auto empty = d.GetValues("k", true);
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());
  EXPECT_FALSE(d.ContainsValue("k", 0));
  EXPECT_EQ(d.Count(), 0u);
}

TEST(MultiValueDictionaryTest, MergeAddsEveryPair) {
  Dict a, b;
  a.Add("x", 1);
  b.Add("x", 1);
  b.Add("x", 2);
  b.Add("y", 5);
  // The pair x/1 exists on both sides and must not be doubled.
  a.Merge(&b);
  a.Merge(nullptr);
  EXPECT_EQ(Values(a, "x"), (std::vector<int>{1, 2}));
  EXPECT_EQ(Values(a, "y"), (std::vector<int>{5}));
}

}  // namespace
