/*
 * Tests the typed values kept in the preferences store, the direct access through DataStorage
 * below them, and a fixed bool that ignores writes. Row types describe each value type, so one set
 * of typed tests covers them all. Each fixture puts an empty store in place, and the tests read
 * and write that store directly to check what the classes saved or to change it behind their
 * backs. The edge tests cover mismatched types, NaN, unreadable dates and out-of-range numbers.
 */
#include "core/stored_value.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>

#include "core/hardcoded_bool_value.h"
#include "engine/log/log.h"
#include "engine/prefs/preferences.h"

namespace {

using engine::Preferences;

// One row per value type: its class, a default, another value, and how the store holds it.
struct BoolRow {
  using Stored = StoredBoolValue;
  static bool Default() { return false; }
  static bool Other() { return true; }
  // A missing key gives -1, which isn't 1, so this can't report true for something that was not
  // written.
  static bool Held(Preferences& p, const std::string& k) { return p.GetInt(k, -1) == 1; }
  static void Put(Preferences& p, const std::string& k, bool v) { p.SetInt(k, v ? 1 : 0); }
};
struct IntRow {
  using Stored = StoredIntValue;
  static int Default() { return 7; }
  static int Other() { return -3; }
  // The fallback 0 is neither 7 nor -3, so a missing key can't pass for either test value. The
  // float and string rows choose their fallbacks the same way.
  static int Held(Preferences& p, const std::string& k) { return p.GetInt(k, 0); }
  static void Put(Preferences& p, const std::string& k, int v) { p.SetInt(k, v); }
};
struct FloatRow {
  using Stored = StoredFloatValue;
  // 0.5 and 2.25 are exact in binary, so the tests can compare floats with ==.
  static float Default() { return 0.5f; }
  static float Other() { return 2.25f; }
  static float Held(Preferences& p, const std::string& k) { return p.GetFloat(k, 0); }
  static void Put(Preferences& p, const std::string& k, float v) { p.SetFloat(k, v); }
};
struct StringRow {
  using Stored = StoredStringValue;
  static std::string Default() { return "en"; }
  static std::string Other() { return "tr"; }
  static std::string Held(Preferences& p, const std::string& k) { return p.GetString(k, ""); }
  static void Put(Preferences& p, const std::string& k, const std::string& v) { p.SetString(k, v); }
};
struct DateTimeRow {
  using Stored = StoredDateTimeValue;
  // The dereference requires the text to parse; both literals are valid dates.
  static core::DateTime Default() { return *core::ParseDateTime("2020-01-02 03:04:05"); }
  static core::DateTime Other() { return *core::ParseDateTime("2024-12-31 23:59:58"); }
  static core::DateTime Held(Preferences& p, const std::string& k) {
    // Missing or unreadable text becomes the default-constructed time, which differs from both
    // test values.
    return core::ParseDateTime(p.GetString(k, "")).value_or(core::DateTime{});
  }
  static void Put(Preferences& p, const std::string& k, core::DateTime v) { p.SetString(k, core::ToText(v)); }
};

// A fresh store of its own as the current one for each test.
class OwnPreferencesTest : public ::testing::Test {
 protected:
  // The previous store is remembered and put back in TearDown, which runs before prefs_ is
  // destroyed, so the current store isn't left pointing at a dead member.
  void SetUp() override {
    previous_ = &Preferences::Current();
    Preferences::SetCurrent(&prefs_);
  }
  void TearDown() override { Preferences::SetCurrent(previous_); }
  Preferences prefs_;
  Preferences* previous_ = nullptr;
  DataStorage storage_;
};

template <class Row>
class StoredValueTest : public OwnPreferencesTest {};

using Rows = ::testing::Types<BoolRow, IntRow, FloatRow, StringRow, DateTimeRow>;
TYPED_TEST_SUITE(StoredValueTest, Rows);

TYPED_TEST(StoredValueTest, MissingKeyReadsTheDefaultAndResetLeavesItMissing) {
  // The base class depends on the template parameter, so its members are found only through
  // this->.
  typename TypeParam::Stored value("Key", this->storage_, TypeParam::Default());
  EXPECT_EQ(value.Value(), TypeParam::Default());
  int raised = 0;
  value.OnValueChangedEvent.AddListener([&] { ++raised; });
  // The value already equals its default, so the reset neither writes the key nor raises the
  // event.
  value.Reset();
  EXPECT_FALSE(this->prefs_.HasKey("Key"));
  EXPECT_EQ(raised, 0);
}

TYPED_TEST(StoredValueTest, ReadsTheStoreOnceAtConstruction) {
  // Goes into the store before construction, because the constructor is where the stored value is
  // read.
  TypeParam::Put(this->prefs_, "Key", TypeParam::Other());
  typename TypeParam::Stored value("Key", this->storage_, TypeParam::Default());
  EXPECT_EQ(value.Value(), TypeParam::Other());
  TypeParam::Put(this->prefs_, "Key", TypeParam::Default());  // not seen: the cache stands
  EXPECT_EQ(value.Value(), TypeParam::Other());
}

TYPED_TEST(StoredValueTest, WriteStoresThenRaisesAndTheSameValueAgainDoesNothing) {
  typename TypeParam::Stored value("Key", this->storage_, TypeParam::Default());
  int raised = 0;
  bool storeHeldNewValue = false;
  value.OnValueChangedEvent.AddListener([&] {
    ++raised;
    // Evaluated inside the listener to prove the order: the cache and the store must both hold the
    // new value before the event is raised.
    storeHeldNewValue = value.Value() == TypeParam::Other() && TypeParam::Held(this->prefs_, "Key") == TypeParam::Other();
  });
  value.SetValue(TypeParam::Other());
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(storeHeldNewValue);

  // Removes the key behind the cache's back. If the repeated SetValue wrote anything, the key
  // would reappear; its absence shows that the comparison with the cache came first.
  this->prefs_.DeleteKey("Key");
  value.SetValue(TypeParam::Other());
  EXPECT_FALSE(this->prefs_.HasKey("Key"));
  EXPECT_EQ(raised, 1);
}

TYPED_TEST(StoredValueTest, TwoValuesOnOneKeyKeepTheirOwnCaches) {
  typename TypeParam::Stored a("Key", this->storage_, TypeParam::Default());
  typename TypeParam::Stored b("Key", this->storage_, TypeParam::Default());
  a.SetValue(TypeParam::Other());
  // The write through a reaches the store but not b, whose cache was filled at construction.
  EXPECT_EQ(b.Value(), TypeParam::Default());
}

// The direct typed access: what a read gives for a missing key, for what it wrote, and for a
// key of another type, and the store's own form of what it wrote.
template <class Row>
class DataStorageTest : public OwnPreferencesTest {};

using PlainRows = ::testing::Types<BoolRow, IntRow, FloatRow, StringRow>;
TYPED_TEST_SUITE(DataStorageTest, PlainRows);

TYPED_TEST(DataStorageTest, ReadsTheDefaultUntilWrittenAndKeepsTheStoreFormat) {
  using Value = decltype(TypeParam::Default());
  DataStorage& storage = this->storage_;
  // Converting to Value makes the argument's type exact, so the overload for this row is the one
  // chosen.
  EXPECT_EQ(storage.GetValue("Key", Value(TypeParam::Default())), TypeParam::Default());
  // Reading with a default doesn't write that default into the store.
  EXPECT_FALSE(storage.HasKey("Key"));
  storage.SetValue("Key", Value(TypeParam::Other()));
  EXPECT_EQ(storage.GetValue("Key", Value(TypeParam::Default())), TypeParam::Other());
  // Looks into the store directly, so an error made alike in writing and reading couldn't hide.
  EXPECT_EQ(TypeParam::Held(this->prefs_, "Key"), TypeParam::Other());
  // Values written straight into the store, as older builds wrote them, read the same way.
  TypeParam::Put(this->prefs_, "Old", TypeParam::Other());
  EXPECT_EQ(storage.GetValue("Old", Value(TypeParam::Default())), TypeParam::Other());
  storage.DeleteKey("Key");
  EXPECT_EQ(storage.GetValue("Key", Value(TypeParam::Default())), TypeParam::Default());
}

TEST_F(OwnPreferencesTest, ABoolIsTheIntOneOrZeroAndAnotherTypeReadsTheDefault) {
  storage_.SetValue("Flag", true);
  // The store's value carries its type, so this also proves that a bool is saved as an int.
  EXPECT_EQ(prefs_.Get("Flag"), Preferences::Value(1));
  storage_.SetValue("Flag", false);
  EXPECT_EQ(prefs_.Get("Flag"), Preferences::Value(0));
  prefs_.SetString("Text", "1");
  // Text isn't converted: "1" counts as neither true nor a number, and each read returns its own
  // default. The default is true here, as false could also come from a failed conversion.
  EXPECT_TRUE(storage_.GetValue("Text", true));
  EXPECT_EQ(storage_.GetValue("Text", 4), 4);
  EXPECT_EQ(storage_.GetValue("Text", 0.5f), 0.5f);
  prefs_.SetFloat("Number", 1.0f);
  // The float 1.0 isn't accepted as the int 1 that means true, so the default false comes back.
  EXPECT_FALSE(storage_.GetValue("Number", false));
  EXPECT_EQ(storage_.GetValue("Number", ""), "");
}

class StoredValueEdgeTest : public OwnPreferencesTest {};

TEST_F(StoredValueEdgeTest, BoolKeyHoldingTwoReadsFalseAndTrueIsStoredAsOne) {
  // Only 1 means true. The key exists, so the default true isn't used and 2 reads as false.
  prefs_.SetInt("Flag", 2);
  StoredBoolValue flag("Flag", storage_, true);
  EXPECT_FALSE(flag.Value());
  // The cache holds false, so this is a real change and replaces the 2 with 1.
  flag.SetValue(true);
  EXPECT_EQ(prefs_.GetInt("Flag", -1), 1);
  EXPECT_TRUE(storage_.GetValue("Missing", true));
  EXPECT_FALSE(storage_.GetValue("Missing", false));
}

TEST_F(StoredValueEdgeTest, NaNOverNaNIsNoChange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  StoredFloatValue value("F", storage_, nan);
  // NaN compares unequal to itself, so a plain != would see a change and write the key. The value
  // class has to treat two NaNs as equal.
  value.SetValue(nan);
  EXPECT_FALSE(prefs_.HasKey("F"));
}

TEST_F(StoredValueEdgeTest, UnreadableDateTimeLogsAndReadsTheDefault) {
  // Not in the year-first form that the parser accepts.
  prefs_.SetString("When", "31/12/2024 11:00 PM");
  engine::ScopedLogCapture log;
  StoredDateTimeValue when("When", storage_, DateTimeRow::Default());
  EXPECT_EQ(when.Value(), DateTimeRow::Default());
  // The error names the key, so the log shows which entry couldn't be read.
  EXPECT_TRUE(log.ContainsError("When"));
}

TEST_F(StoredValueEdgeTest, DateTimeTextKeepsWholeSeconds) {
  // The 750 ms are cut off, not rounded; rounding would give 23:59:59.
  const core::DateTime t = DateTimeRow::Other() + std::chrono::milliseconds(750);
  EXPECT_EQ(core::ToText(t), "2024-12-31 23:59:58");
  // An impossible day is rejected and not carried over into March.
  EXPECT_FALSE(core::ParseDateTime("2024-02-31 10:00:00"));
  // The whole text must match, so trailing characters make it invalid.
  EXPECT_FALSE(core::ParseDateTime("2024-01-01 10:00:00 extra"));
}

// Casting NaN or an out-of-range float to an integer is undefined in C++, so the read must settle
// such values itself. It gives the lowest int64 for all of them, even for positive overflow such
// as 1e30.
TEST_F(StoredValueEdgeTest, Int64ReadTruncatesAndSaturatesToTheLowestValue) {
  struct Case {
    float stored;
    int64_t expected;
  };
  const int64_t lowest = std::numeric_limits<int64_t>::min();
  // -3.9 becomes -3 because the fraction is cut toward zero. 2^34 doesn't fit in 32 bits, so it
  // would expose a detour through int.
  const Case cases[] = {
      {-3.9f, -3},
      {17179869184.0f, 17179869184},  // 2^34, exact in a float
      {std::numeric_limits<float>::infinity(), lowest},
      {-std::numeric_limits<float>::infinity(), lowest},
      {std::numeric_limits<float>::quiet_NaN(), lowest},
      {1.0e30f, lowest},
      {-1.0e30f, lowest},
  };
  for (const Case& c : cases) {
    prefs_.SetFloat("Big", c.stored);
    // The default 5 matches no expected result, so a read that wrongly fell back to it would be
    // noticed.
    EXPECT_EQ(storage_.GetValue("Big", int64_t{5}), c.expected) << c.stored;
  }
  EXPECT_EQ(storage_.GetValue("None", int64_t{42}), 42);
}

TEST_F(StoredValueEdgeTest, StringOverloadsAreNotTakenForBools) {
  // A literal converts to bool more readily than to std::string in overload resolution, so without
  // an overload for it this would store a bool.
  storage_.SetValue("S", "text");
  EXPECT_EQ(storage_.GetValue("S", "fallback"), "text");
  EXPECT_EQ(prefs_.GetString("S", ""), "text");
}

TEST(HardcodedBoolValueTest, IgnoresWrites) {
  HardcodedBoolValue v(true);
  v.SetValue(false);
  EXPECT_TRUE(v.Value());
}

}  // namespace
