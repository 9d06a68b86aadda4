/*
 * Checks small conversions: Roman numerals, colour markup, names to enum values, time spans, and
 * vectors between two and three dimensions. Most are plain input and output comparisons. The time
 * and screen-to-world tests first replace a shared source, the clock or a link, to make results
 * predictable, and clear it again before they end.
 */
#include "core/extensions/text_extensions.h"

#include <gtest/gtest.h>

#include "core/extensions/time_extensions.h"
#include "core/extensions/vector_extensions.h"
#include "core/engine_links.h"

namespace {

enum class EDirection { Up = 0, Down = 1, Right = 2, Left = 3, None = 4 };

}  // namespace

// A specialisation must sit in a namespace that encloses core, so the unnamed namespace is closed
// around it. It also has to precede the first ToEnum<EDirection>, which looks names up in this
// table.
template <>
struct core::EnumNames<EDirection> {
  static constexpr std::pair<EDirection, std::string_view> table[] = {{EDirection::Up, "Up"},
                                                                      {EDirection::Down, "Down"},
                                                                      {EDirection::Right, "Right"},
                                                                      {EDirection::Left, "Left"},
                                                                      {EDirection::None, "None"}};
};

namespace {

TEST(ToRomanTest, Table) {
  // Zero gives an empty string, while -1 and 4000, just outside 0 to 3999, give "0". 1994 splits
  // into M, CM, XC and IV.
  const std::pair<int, const char*> cases[] = {
      {-1, "0"},   {0, ""},    {1, "I"},    {4, "IV"},        {9, "IX"},         {14, "XIV"},
      {40, "XL"},  {90, "XC"}, {400, "CD"}, {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"}, {4000, "0"}};
  for (const auto& [n, roman] : cases) EXPECT_EQ(Extensions::ToRoman(n), roman) << n;
}

TEST(ColorTextTest, Markup) {
  EXPECT_EQ(Extensions::SetColor("Go", "#00FF00"), "<color=#00FF00>Go</color>");
  EXPECT_EQ(Extensions::ColorRed("Stop"), "<color=red>Stop</color>");
}

TEST(ToEnumTest, IgnoresCaseAndGivesNothingForUnknownNames) {
  EXPECT_EQ(Extensions::ToEnum<EDirection>("left"), EDirection::Left);
  EXPECT_EQ(Extensions::ToEnum<EDirection>("UP"), EDirection::Up);
  EXPECT_EQ(Extensions::ToEnum<EDirection>("Sideways"), std::nullopt);
  EXPECT_EQ(Extensions::ToEnum<EDirection>(""), std::nullopt);
}

TEST(TimeExtensionsTest, SpansAgainstNowAndSecondsFromParts) {
  const core::DateTime fixed = *core::ParseDateTime("2024-03-01 12:00:00");
  core::SetNowSource([fixed] { return fixed; });
  const core::DateTime later = fixed + std::chrono::minutes(5);
  // To-now is the argument minus now and from-now the reverse, so a later time is positive here
  // and negative below.
  EXPECT_EQ(Extensions::GetTimeToNow(later), std::chrono::minutes(5));
  EXPECT_EQ(Extensions::GetTimeFromNow(later), -std::chrono::minutes(5));
  const int64_t nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(fixed.time_since_epoch()).count();
  EXPECT_EQ(Extensions::GetUnixMillisecond(later), nowMs);  // the argument is not read
  core::SetNowSource({});

  // Each part loses its fraction before it is weighted: 3600 + 2 x 60 + 3 = 3723. Truncation goes
  // towards zero, so -1.5 hours counts as -1, not -2.
  EXPECT_DOUBLE_EQ(Extensions::ToSecondsFrom_HourMinutesSeconds({1.9f, 2.5f, 3.99f}), 3723.0);
  EXPECT_DOUBLE_EQ(Extensions::ToSecondsFrom_HourMinutesSeconds({-1.5f, 0, 0}), -3600.0);
  // Far outside any integer: clamped instead of undefined.
  EXPECT_GT(Extensions::ToSecondsFrom_HourMinutesSeconds({1e30f, 0, 0}), 7.7e12);
}

TEST(VectorExtensionsTest, ConversionsAndScreenToWorld) {
  EXPECT_EQ(Extensions::ToVector2(engine::Vector3(1, 2, 3)), engine::Vector2(1, 2));
  EXPECT_EQ(Extensions::ToVector3(engine::Vector2(1, 2)), engine::Vector3(1, 2, 0));
  EXPECT_EQ(Extensions::ToVector3Array({{1, 2}, {3, 4}}), (std::vector<engine::Vector3>{{1, 2, 0}, {3, 4, 0}}));
  EXPECT_EQ(Extensions::ToVector2Array({{1, 2, 9}}), (std::vector<engine::Vector2>{{1, 2}}));

  // The added 7 would make z come out as 4 x 0.5 + 7 = 9; expecting 0 shows that the result's
  // depth is discarded.
  core::links::Current().screenToWorld = [](const engine::Vector3& s) { return s * 0.5f + engine::Vector3(0, 0, 7); };
  EXPECT_EQ(Extensions::ToWorldPoint(engine::Vector2(10, 20)), engine::Vector2(5, 10));
  EXPECT_EQ(Extensions::ToWorldPoint(engine::Vector3(10, 20, 4)), engine::Vector3(5, 10, 0));
  core::links::ResetToDefaults();
}

}  // namespace
