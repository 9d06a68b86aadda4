/*
 * Runs the connection checker against a fake network and simulated time. The fixture lets the
 * checker send its first request, and each test then answers it, fails it or lets it stall, and
 * steps the world so that the checker notices. HasInternet, the log and the list of requests made
 * show the outcome.
 */
#include "core/network/internet_connection_checker.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"
#include "engine/services/fake_services.h"
#include "engine/testing/test_world.h"

namespace {

class ProbeTest : public ::testing::Test {
 protected:
  // The URL is set after AddComponent but before the first step, in which the request goes out.
  // The fakes need the world, so they are declared after it.
  ProbeTest() : fakes(tw.world()) {
    probe = &tw.Create("Probe").AddComponent<InternetConnectionChecker>();
    probe->URL = "https://probe.test/";
    tw.Step();
  }
  // Shared ownership lets a test inspect a request after the checker has given it up. The result
  // is empty when none is open.
  std::shared_ptr<engine::WebRequest> Pending() { return fakes.network.Find("https://probe.test/"); }

  engine::testing::TestWorld tw;
  engine::FakeServices fakes;
  InternetConnectionChecker* probe = nullptr;
};

TEST_F(ProbeTest, AnAnsweredRequestMeansOnlineAndTheNextTestFollowsFiveSecondsLater) {
  // Until the first answer arrives the checker assumes it is online.
  EXPECT_TRUE(probe->HasInternet());
  engine::ScopedLogCapture log;
  ASSERT_TRUE(fakes.network.Respond("https://probe.test/", 200, "<html></html>"));
  tw.Step(2);
  EXPECT_TRUE(probe->HasInternet());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Has internet connection = True"));
  EXPECT_EQ(fakes.network.requested().size(), 1u);
  tw.StepSeconds(5.1);
  EXPECT_EQ(fakes.network.requested().size(), 2u);
}

// A server that answers with 503 still counts as offline: a reply alone is not enough.
TEST_F(ProbeTest, AnErrorMeansOffline) {
  engine::ScopedLogCapture log;
  ASSERT_TRUE(fakes.network.Respond("https://probe.test/", 503, "busy"));
  tw.Step(2);
  EXPECT_FALSE(probe->HasInternet());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Has internet connection = False"));
}

TEST_F(ProbeTest, AStalledRequestIsAbortedAfterTenSecondsAndNoneAccumulate) {
  auto first = Pending();
  ASSERT_TRUE(first);
  tw.StepSeconds(9.9);
  EXPECT_TRUE(probe->HasInternet());
  // Brings the wait to 10.1 seconds, just past the limit, after 9.9 had changed nothing.
  tw.StepSeconds(0.2);
  EXPECT_FALSE(probe->HasInternet());
  EXPECT_TRUE(first->aborted());
  // Offline for several rounds: never more than the one current request open.
  for (int round = 0; round < 3; ++round) {
    tw.StepSeconds(15);
    EXPECT_LE(fakes.network.pending().size(), 1u);
  }
  // Ten seconds of waiting and five of pause make a round of 15, so three rounds add three
  // requests to the first.
  EXPECT_GE(fakes.network.requested().size(), 4u);
}

TEST_F(ProbeTest, ARequestPastHalfwayIsWaitedFor) {
  auto request = Pending();
  ASSERT_TRUE(request);
  request->SetExpectedBytes(100);
  // 60 of 100 bytes is past half, so the request survives 12 seconds, where one without data is
  // aborted after ten. The remaining 40 bytes then complete it.
  request->AppendBody(std::string(60, 'x'));
  tw.StepSeconds(12);
  EXPECT_FALSE(request->isDone());
  engine::FakeNetwork::Complete(*request, 200, std::string(40, 'x'));
  tw.Step(2);
  EXPECT_TRUE(probe->HasInternet());
}

}  // namespace
