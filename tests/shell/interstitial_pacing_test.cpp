/*
 * Feeds InterstitialPacing a series of opportunities to show an advert and checks which break
 * comes of each. The clock is a lambda reading a local `now`, so a test moves time by assigning to
 * it and nothing waits. The stored flags go through the current Preferences, so a ScopedPrefs
 * stands first in each test, before any flag is read or written. The table covers delays and
 * frequency; the separate tests cover delays taken from a list, removed ads, the start-up break,
 * logging and how stored flags are read.
 */
#include "shell/interstitial_pacing.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "shell/promotion_list.h"

namespace {

using B = InterstitialBreak;

// An in-memory preferences store for one test.
struct ScopedPrefs {
  // The body runs once `store` is built, and the destructor's body runs before `store` is
  // destroyed, so the current pointer does not refer to a dead store.
  ScopedPrefs() { engine::Preferences::SetCurrent(&store); }
  ~ScopedPrefs() { engine::Preferences::SetCurrent(nullptr); }
  engine::Preferences store;
};

// Both availability flags default to true, so a row about timing can leave them out; a break that
// passes is then ServiceInterstitial.
struct Opportunity {
  double at;  // seconds on the clock
  B expected;
  bool serviceReady = true;
  bool ownAvailable = true;
};

struct PacingCase {
  const char* name;
  // With 0 the delay alone decides; with 3 a break also needs three counted opportunities, and the
  // count begins again after it.
  int frequency;
  // 1 means the installation's first break is still ahead, which selects the first delay (60 s); 0
  // selects the later one (35 s).
  int storedFirst;  // "AdsManager_FirstInterstitial8" before the run
  std::vector<Opportunity> opportunities;
  int storedFirstAfter;
};

class Pacing : public ::testing::TestWithParam<PacingCase> {};

// One pacing object lives through the whole row, so the times must rise and each result depends on
// the opportunities before it.
TEST_P(Pacing, Table) {
  ScopedPrefs prefs;
  const PacingCase& c = GetParam();
  prefs.store.SetInt(InterstitialPacing::firstInterstitial_keySave, c.storedFirst);
  // Starting far from zero shows that the delay runs from the run's first opportunity: measured
  // from clock zero, 1000 s would already be past 60 and the first opportunity would pass.
  double now = 1000;
  InterstitialPacing pacing([&] { return now; });
  pacing.interstitialFrequency = c.frequency;
  for (const Opportunity& o : c.opportunities) {
    now = 1000 + o.at;
    EXPECT_EQ(pacing.ShowInterstitial(o.serviceReady, o.ownAvailable), o.expected) << "at " << o.at << " s";
  }
  // The fallback is 1 while the rows expect 0, so a key that was lost instead of cleared fails
  // here.
  EXPECT_EQ(prefs.store.GetInt(InterstitialPacing::firstInterstitial_keySave, 1), c.storedFirstAfter);
}

// The limit itself passes: 59.9 s is too soon, 60 s is not. In the frequency row 0, 61 and 62
// count as 1, 2 and 3, so 62 shows; 100 is 38 s later, past the delay, but counting has restarted,
// so the break waits for 102. In the row with nothing available, the break used up at 60 makes 61
// too soon and 95 just late enough.
INSTANTIATE_TEST_SUITE_P(
    Table, Pacing,
    ::testing::Values(
        // Fresh installation: 60 s from the run's first opportunity, then 35 s between breaks.
        PacingCase{"FirstDelayThenLaterDelay", 0, 1,
                   {{0, B::TooSoon}, {30, B::TooSoon}, {59.9, B::TooSoon}, {60, B::ServiceInterstitial},
                    {90, B::TooSoon}, {95, B::ServiceInterstitial}},
                   0},
        // A later run: the first opportunity only starts the clock, then 35 s.
        PacingCase{"LaterRunUsesTheLaterDelay", 0, 0,
                   {{0, B::TooSoon}, {34, B::TooSoon}, {35, B::ServiceInterstitial}}, 0},
        // Frequency 3: opportunities inside the delay count too.
        PacingCase{"FrequencyCountsOpportunitiesInsideTheDelay", 3, 1,
                   {{0, B::TooSoon}, {61, B::NeedsMoreOpportunities}, {62, B::ServiceInterstitial},
                    {100, B::NeedsMoreOpportunities}, {101, B::NeedsMoreOpportunities}, {102, B::ServiceInterstitial}},
                   0},
        PacingCase{"EarlierOpportunitiesAlreadyCounted", 3, 1,
                   {{0, B::TooSoon}, {10, B::TooSoon}, {20, B::TooSoon}, {61, B::ServiceInterstitial}}, 0},
        // Nothing to show: the break is used up all the same, first-break flag included.
        PacingCase{"NothingAvailableStillUsesTheBreak", 0, 1,
                   {{0, B::TooSoon}, {60, B::NothingToShow, false, false}, {61, B::TooSoon},
                    {95, B::OwnInterstitial, false, true}},
                   0},
        PacingCase{"ServiceBeforeOwn", 0, 0, {{0, B::TooSoon}, {40, B::ServiceInterstitial, true, true}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// With a first delay of 0 the opportunity that starts the clock also satisfies it. The next break
// is then measured from 0 s: 9 s is short of the list's 10, 19 s is past it.
TEST(Pacing, ListDelaysReplaceTheBuiltInOnesAndZeroLetsTheFirstPass) {
  ScopedPrefs prefs;
  double now = 0;
  InterstitialPacing pacing([&] { return now; });
  PromotionList list;
  list.firstDelayBetweenInterstitial = 0.0f;
  list.delayBetweenInterstitial = 10.0f;
  pacing.ApplyListDelays(list);
  EXPECT_EQ(pacing.ShowInterstitial(true, false), B::ServiceInterstitial);
  now = 9;
  EXPECT_EQ(pacing.ShowInterstitial(true, false), B::TooSoon);
  now = 19;
  EXPECT_EQ(pacing.ShowInterstitial(true, false), B::ServiceInterstitial);
  // This list leaves the later delay unset, and applying it must keep the 10 s from the list
  // before, not go back to the built-in value.
  PromotionList onlyFirst;
  onlyFirst.firstDelayBetweenInterstitial = 45.0f;
  pacing.ApplyListDelays(onlyFirst);
  EXPECT_EQ(pacing.firstDelayBetweenInterstitial, 45.0f);
  EXPECT_EQ(pacing.delayBetweenInterstitial, 10.0f);
}

struct RemovedCase {
  const char* name;
  const char* key;  // stored as 1; null for the run's switch
};

class PacingRemoved : public ::testing::TestWithParam<RemovedCase> {};

// The delay is checked before the removal, so the opportunity at 0 s answers TooSoon even with
// adverts removed. The one at 60 s passes, finds them removed and still uses up the break: count,
// first-break flag and clock start afresh.
TEST_P(PacingRemoved, APassingBreakResetsEverythingAndShowsNothing) {
  ScopedPrefs prefs;
  double now = 0;
  InterstitialPacing pacing([&] { return now; });
  if (GetParam().key)
    prefs.store.SetInt(GetParam().key, 1);
  else
    pacing._removeFullScreenIn1Section = true;
  EXPECT_EQ(pacing.ShowInterstitial(true, true), B::TooSoon);
  now = 60;
  EXPECT_EQ(pacing.ShowInterstitial(true, true), B::AdsRemoved);
  EXPECT_EQ(pacing.interstitialOpportunityCount, 0);
  EXPECT_FALSE(InterstitialPacing::FirstInterstitial());
  // The clock still stands at 60, so 0 here means the passing break moved the last time to 60;
  // left alone, it would read 60.
  EXPECT_DOUBLE_EQ(pacing.GetElapsedTimeSinceLastInterstitial(), 0.0);
  EXPECT_EQ(pacing.ShowInterstitialNow(true, true), B::AdsRemoved);
}

INSTANTIATE_TEST_SUITE_P(Flags, PacingRemoved,
                         ::testing::Values(RemovedCase{"RemoveAds1", "RemoveAds1"}, RemovedCase{"AdsRemoved", "AdsRemoved"},
                                           RemovedCase{"RunSwitch", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// ShowInterstitialNow asks for no delay and counts nothing. Had it started the clock at 100 s, the
// opportunity at 500 s would be 400 s on, past the 60 s delay, and would show an advert instead of
// TooSoon.
TEST(Pacing, TheStartUpBreakLeavesThePacingAlone) {
  ScopedPrefs prefs;
  double now = 100;
  InterstitialPacing pacing([&] { return now; });
  EXPECT_EQ(pacing.ShowInterstitialNow(false, true), B::OwnInterstitial);
  EXPECT_EQ(pacing.ShowInterstitialNow(false, false), B::NothingToShow);
  EXPECT_FALSE(pacing.clockStarted());
  EXPECT_EQ(pacing.interstitialOpportunityCount, 0);
  now = 500;
  EXPECT_EQ(pacing.ShowInterstitial(true, true), B::TooSoon) << "the next opportunity still starts the run's clock";
  EXPECT_TRUE(InterstitialPacing::FirstInterstitial());
}

TEST(Pacing, ABreakThatShowsNothingIsLogged) {
  ScopedPrefs prefs;
  double now = 0;
  InterstitialPacing pacing([&] { return now; });
  pacing.ShowInterstitial(false, false);
  now = 60;
  // Capturing starts after the first opportunity, so the message has to come from the break that
  // passed.
  engine::ScopedLogCapture log;
  EXPECT_EQ(pacing.ShowInterstitial(false, false), B::NothingToShow);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "no interstitial"));
}

// A stored 2 reads as false, so a flag must be written as exactly 1, as SetRemoveAds does over the
// old value.
TEST(Pacing, StoredFlagsReadOnlyOneAsTrue) {
  ScopedPrefs prefs;
  prefs.store.SetInt("RemoveAds1", 2);
  EXPECT_FALSE(InterstitialPacing::RemoveAds());
  InterstitialPacing::SetRemoveAds(true);
  EXPECT_EQ(prefs.store.GetInt("RemoveAds1"), 1);
  EXPECT_TRUE(InterstitialPacing::FirstInterstitial()) << "absent means the first break is still ahead";
}

}  // namespace
