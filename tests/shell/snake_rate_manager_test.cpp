/*
 * Drives the rate manager through runs of opportunities and reads its events back as a string: 'A'
 * for an ask, a dot for the after-opportunity event. The count, last version and asked and rated
 * flags live in the preferences, where the tests seed and check them. The debug flag overrides the
 * limits they set.
 */
#include "shell/snake_rate_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/services/fake_services.h"
#include "engine/testing/test_world.h"

namespace {

// Counts the manager's notifications for one test.
struct Notifications {
  Notifications() {
    ask = UniRate::SnakeRateManager::onAskToRate.AddListener([this] { log += 'A'; });
    after = UniRate::SnakeRateManager::afterRateOpportunity.AddListener([this] { log += '.'; });
  }
  // The events are static and the listeners capture this object, so they must go when it does.
  ~Notifications() {
    UniRate::SnakeRateManager::onAskToRate.RemoveListener(ask);
    UniRate::SnakeRateManager::afterRateOpportunity.RemoveListener(after);
  }
  std::string log;
  core::ListenerId ask, after;
};

class SnakeRate : public ::testing::Test {
 protected:
  // Declared first because the fakes and the manager are built on it; members are destroyed in
  // reverse, so it goes last.
  engine::testing::TestWorld tw;
  engine::FakeServices fakes{tw.world()};
  Notifications heard;
  UniRate::SnakeRateManager& manager = tw.Create("RateManager").AddComponent<UniRate::SnakeRateManager>();

  void Opportunities(int n) {
    for (int i = 0; i < n; ++i) manager.NotifyRateOpportunity();
  }
};

TEST_F(SnakeRate, AsksAtTheTenthOpportunityOncePerVersion) {
  fakes.device.version = "1.0";
  Opportunities(12);
  // Nine dots, the ask in place of the tenth, then two more dots as the count runs on to 12.
  EXPECT_EQ(heard.log, ".........A..");
  EXPECT_EQ(tw.prefs().GetInt("RateManager_OpportunityCount2"), 12);
  EXPECT_EQ(tw.prefs().GetString("RateManager_LastVersion2"), "1.0");
  EXPECT_EQ(tw.prefs().GetInt("RateManager_AlreadyAsked2"), 1);

  heard.log.clear();
  fakes.device.version = "1.1";
  manager.NotifyRateOpportunity();
  EXPECT_EQ(tw.prefs().GetInt("RateManager_OpportunityCount2"), 1) << "a new version starts the count again";
  EXPECT_EQ(tw.prefs().GetInt("RateManager_AlreadyAsked2"), 0);
  Opportunities(10);
  // The first dot is the single call above, so the ask falls on 1 + 9 = 10.
  EXPECT_EQ(heard.log, ".........A.");
}

TEST_F(SnakeRate, StoredCountsCarryOverAcrossRuns) {
  fakes.device.version = "2.0";
  // The stored version must match the device's, or the 8 would be dropped; the two calls then
  // count 9 and 10.
  tw.prefs().SetString("RateManager_LastVersion2", "2.0");
  tw.prefs().SetInt("RateManager_OpportunityCount2", 8);
  Opportunities(2);
  EXPECT_EQ(heard.log, ".A");
}

TEST_F(SnakeRate, OnceRatedItNeverAsksUnlessForced) {
  fakes.device.version = "1.0";
  tw.prefs().SetInt("RateManager_AlreadyRated2", 1);
  Opportunities(15);
  EXPECT_EQ(heard.log, std::string(15, '.'));
  heard.log.clear();
  manager.debug_forceCanRate = true;
  Opportunities(2);
  EXPECT_EQ(heard.log, "AA");
}

// The count only reaches 3 and the ask repeats, so the flag skips both the ten and the
// once-per-version rule.
TEST_F(SnakeRate, ForcedAsksEveryTime) {
  manager.debug_forceCanRate = true;
  Opportunities(3);
  EXPECT_EQ(heard.log, "AAA");
}

TEST_F(SnakeRate, RateRemembersAndOpensThisAppsStorePage) {
  fakes.device.id = "com.example.collection";
  manager.Rate();
  EXPECT_EQ(tw.prefs().GetInt("RateManager_AlreadyRated2"), 1);
  EXPECT_EQ(fakes.urls.opened(), std::vector<std::string>{"market://details?id=com.example.collection"});
  // Rate() raised neither event; the one dot comes from this call.
  manager.NotifyHandleAskRateEnd();
  EXPECT_EQ(heard.log, ".");
}

TEST_F(SnakeRate, OneInstanceADuplicateRemovesItselfAndTheSlotClearsOnDestroy) {
  EXPECT_EQ(UniRate::SnakeRateManager::Instance(), &manager);
  auto& second = tw.Create("Second");
  second.AddComponent<UniRate::SnakeRateManager>();
  tw.Step();
  EXPECT_EQ(UniRate::SnakeRateManager::Instance(), &manager);
  EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
  engine::Destroy(&manager.gameObject());
  tw.Step();
  EXPECT_EQ(UniRate::SnakeRateManager::Instance(), nullptr);
}

}  // namespace
