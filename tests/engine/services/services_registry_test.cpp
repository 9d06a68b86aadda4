/*
 * Tests which set of services a caller gets: one installed for the current world, else the
 * process-wide one, else built-in defaults. Fakes install themselves when constructed and withdraw
 * when destroyed, so the tests use nested scopes to check both the override and the return to the
 * earlier set.
 */
#include "engine/services/services.h"

#include <gtest/gtest.h>

#include "engine/services/fake_services.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

TEST(Services, FakesForAWorldWinOverTheProcessWideSet) {
  FakeServices global;
  Services::analytics().LogEvent("a", "b", "c");
  EXPECT_EQ(global.analytics.events().size(), 1u);
  {
    testing::TestWorld tw;
    // Declared after the world it belongs to, so it is destroyed, and withdrawn, while that world
    // still exists.
    FakeServices local(tw.world());
    Services::analytics().LogEvent("d", "e", "f");
    EXPECT_EQ(local.analytics.events().size(), 1u);
    EXPECT_EQ(global.analytics.events().size(), 1u);
    EXPECT_EQ(&Services::device(), &local.device);
  }
  EXPECT_EQ(&Services::device(), &global.device);
}

TEST(Services, TheProcessWideSetComesBackWhenFakesGo) {
  const ServiceSet before = Services::Installed();
  {
    FakeServices fakes;
    EXPECT_EQ(Services::Installed().ads, &fakes.ads);
  }
  EXPECT_EQ(Services::Installed().ads, before.ads);
}

TEST(Services, UsingAServiceInAWorldPumpsItEveryFrame) {
  testing::TestWorld tw;
  FakeServices fakes(tw.world());
  auto request = Services::network().Get("https://example.org/list");
  int heard = 0;
  Services::ads().AddListener([&](const AdEvent&) { ++heard; });
  fakes.ads.EmitBannerLoaded();
  FakeNetwork::Complete(*request, 200, "x");
  // The test never pumps the services itself; the world's step does so through the ServicesPump
  // subsystem looked up below.
  tw.Step();
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(fakes.network.pending().empty());
  EXPECT_NE(tw.world().FindSubsystem<ServicesPump>(), nullptr);
}

TEST(Services, DefaultsOpenNothingAndAnswerSensibly) {
  // Nothing installed for this world and nothing process-wide: the built-in desktop defaults.
  const ServiceSet before = Services::Install({});
  EXPECT_TRUE(Services::urls().Open("https://example.org/"));  // logged only
  EXPECT_FALSE(Services::urls().Open("file:///etc/passwd"));
  EXPECT_FALSE(Services::device().IsPackageInstalled("com.example.app"));
  EXPECT_TRUE(Services::network().reachable());
  EXPECT_FALSE(Services::ads().IsInterstitialReady());
  Services::Install(before);
}

}  // namespace
}  // namespace engine
