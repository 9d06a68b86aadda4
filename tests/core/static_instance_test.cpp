/*
 * Checks the two helpers that claim a static instance slot, one that warns about a duplicate and
 * one that stays silent. The same typed tests run over a small component for each helper, which
 * makes its claim in Awake. They follow the slot through a first claim, a rejected duplicate, the
 * holder's death and a new claim.
 */
#include "core/static_instance.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "engine/log/log.h"
#include "engine/testing/test_world.h"

namespace {

using engine::LogLevel;
using engine::ScopedLogCapture;
using engine::testing::TestWorld;

struct Loud : engine::Component {
  // The slot outlives each test's world, so a component left from an earlier world must read as
  // null here or the next first claim would fail.
  static inline engine::Ref<Loud> held;
  bool claimed = false;
  void Awake() override { claimed = core::ClaimStaticInstance(held, *this); }
  void OnDestroy() override { core::ReleaseStaticInstance(held, *this); }
};
// Has no OnDestroy release, unlike Loud: its slot becomes free only because a Ref to a dead
// component reads as null.
struct Quiet : engine::Component {
  static inline engine::Ref<Quiet> held;
  bool claimed = false;
  void Awake() override { claimed = core::ClaimStaticInstanceQuietly(held, *this); }
};

template <class T>
struct Form {
  using Type = T;
};
template <class F>
class StaticInstanceTest : public ::testing::Test {};
using Forms = ::testing::Types<Form<Loud>, Form<Quiet>>;
TYPED_TEST_SUITE(StaticInstanceTest, Forms);

TYPED_TEST(StaticInstanceTest, TheFirstHoldsTheSlotAndADuplicateDestroysItsOwnObject) {
  using T = typename TypeParam::Type;
  // The single expected difference between the two forms: one warning for a duplicate, or none.
  constexpr bool warns = std::is_same_v<T, Loud>;
  TestWorld tw;
  ScopedLogCapture log;
  T& first = tw.Create("First").AddComponent<T>();
  engine::GameObject& secondObject = tw.Create("Second");
  T& second = secondObject.AddComponent<T>();
  EXPECT_TRUE(first.claimed);
  EXPECT_FALSE(second.claimed);
  EXPECT_EQ(T::held.get(), &first);
  EXPECT_EQ(log.Count(LogLevel::Warning), warns ? 1 : 0);
  EXPECT_EQ(log.ContainsWarning(core::kSingletonOnceWarning), warns);
  engine::Ref<engine::GameObject> secondHandle(&secondObject);
  tw.Step();
  EXPECT_EQ(secondHandle, nullptr);
  EXPECT_EQ(T::held.get(), &first);
}

TYPED_TEST(StaticInstanceTest, ADeadInstanceReadsNullAndANewcomerClaimsTheSlot) {
  using T = typename TypeParam::Type;
  TestWorld tw;
  T& first = tw.Create("First").AddComponent<T>();
  ASSERT_EQ(T::held.get(), &first);
  engine::Destroy(&first.gameObject());
  tw.Step();
  EXPECT_EQ(T::held, nullptr);
  // Opened after the first holder is gone, so the count covers the newcomer's claim alone.
  ScopedLogCapture log;
  T& next = tw.Create("Next").AddComponent<T>();
  EXPECT_TRUE(next.claimed);
  EXPECT_EQ(T::held.get(), &next);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

}  // namespace
