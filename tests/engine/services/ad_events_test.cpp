/*
 * Pins down when ad events reach their listeners and what the fake ad service records. Calls such
 * as Close or the Emit functions only queue an event; delivery comes in a later frame when a world
 * drives the service, or at the next Pump when the test drives it by hand. Listeners are checked
 * by id, including removal before and during delivery.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/fake_services.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

// Calls the ad service from Update on a chosen frame and records what it hears, with the frame.
class AdUser : public Component {
 public:
  int showOnFrame = -1;
  std::vector<std::string> heard;
  // The id from AddListener, needed to unregister. The callback captures this, so OnDisable must
  // remove it before the component goes away.
  int listener = 0;
  void OnEnable() override {
    listener = Services::ads().AddListener([this](const AdEvent& e) {
      // Kind and delivery frame in one string, such as "BannerLoaded@2", so one comparison checks
      // both.
      heard.push_back(std::string(AdEventKindName(e.kind)) + "@" + std::to_string(Time::frameCount()));
    });
  }
  void OnDisable() override { Services::ads().RemoveListener(listener); }
  void Update() override {
    if (Time::frameCount() == showOnFrame) Services::ads().ShowRewardedVideo("Continue");
  }
};

TEST(AdEvents, ArriveOnALaterFrameThanTheirCause) {
  testing::TestWorld tw;
  FakeServices fakes(tw.world());
  // Without this the fake refuses to show a video.
  fakes.ads.rewardedAvailable = true;
  auto& user = tw.Create("User").AddComponent<AdUser>();
  user.showOnFrame = 2;
  tw.Step(3);  // frames 0..2: the video is shown in frame 2's Update
  ASSERT_EQ(fakes.ads.showing(), AdKind::RewardedVideo);
  fakes.ads.Close();  // between frames: counts as happening in frame 2
  EXPECT_TRUE(user.heard.empty());
  tw.Step();
  // Closing grants the reward first and then reports the close, both in frame 3.
  EXPECT_EQ(user.heard, (std::vector<std::string>{"RewardGranted@3", "RewardedVideoClosed@3"}));
}

TEST(AdEvents, PostedInsideAFrameWaitForTheNext) {
  testing::TestWorld tw;
  FakeServices fakes(tw.world());
  auto& user = tw.Create("User").AddComponent<AdUser>();
  // Uses up frame 0, so the emitter added next first updates in frame 1, the frame it waits for.
  tw.Step();
  struct Emitter : Component {
    FakeAdMediation* ads = nullptr;
    void Update() override {
      if (Time::frameCount() == 1) ads->EmitBannerLoaded();
    }
  };
  tw.Create("Emitter").AddComponent<Emitter>().ads = &fakes.ads;
  tw.Step();  // frame 1 posts
  EXPECT_TRUE(user.heard.empty());
  tw.Step();
  EXPECT_EQ(user.heard, (std::vector<std::string>{"BannerLoaded@2"}));
}

TEST(AdEvents, ARemovedListenerHearsNothingMore) {
  testing::TestWorld tw;
  FakeServices fakes(tw.world());
  auto& object = tw.Create("User");
  auto& user = object.AddComponent<AdUser>();
  tw.Step();
  fakes.ads.EmitRewardGranted();
  // Deactivating runs OnDisable, which removes the listener while the event is still queued; the
  // queued event must not reach it.
  object.SetActive(false);
  tw.Step(2);
  EXPECT_TRUE(user.heard.empty());
  EXPECT_EQ(fakes.ads.listenerCount(), 0u);
}

TEST(AdEvents, ListenerRemovedDuringDispatchIsNotCalledAfterwards) {
  FakeAdMediation ads;
  // id2 is captured by reference because the second listener gets its id only after the first is
  // registered.
  int second = 0, id2 = 0;
  ads.AddListener([&](const AdEvent&) { ads.RemoveListener(id2); });
  id2 = ads.AddListener([&](const AdEvent&) { ++second; });
  ads.EmitBannerLoaded();
  ads.Pump(0.1);  // no world: one pump later
  // Removal takes effect within the same dispatch, unlike scene-loaded listeners, which still hear
  // the notification in progress.
  EXPECT_EQ(second, 0);
}

TEST(AdEvents, WithoutAWorldTheNextPumpDelivers) {
  FakeAdMediation ads;
  std::vector<AdEventKind> kinds;
  ads.AddListener([&](const AdEvent& e) {
    kinds.push_back(e.kind);
    if (e.kind == AdEventKind::BannerLoaded) ads.EmitInterstitialClosed();  // posted while delivering
  });
  ads.EmitBannerLoaded();
  ads.Pump(0);
  // An event posted by a listener is held for the following pump, so a listener that posts can't
  // keep one pump running forever.
  EXPECT_EQ(kinds, std::vector<AdEventKind>{AdEventKind::BannerLoaded});
  ads.Pump(0);
  EXPECT_EQ(kinds, (std::vector<AdEventKind>{AdEventKind::BannerLoaded, AdEventKind::InterstitialClosed}));
}

TEST(FakeAds, RecordsCallsAndReportsWhatCloseDid) {
  FakeAdMediation ads;
  std::vector<AdEvent> events;
  ads.AddListener([&](const AdEvent& e) { events.push_back(e); });
  ads.ValidateIntegration();
  ads.Init("key-1");
  ads.ShowBanner(BannerPosition::Bottom);
  ads.OnApplicationPause(true);
  // Nothing is available yet, so this call is recorded but shows no video and causes no event.
  ads.ShowRewardedVideo("none ready");
  ads.rewardedAvailable = true;
  // Makes Close report a skip instead of a granted reward.
  ads.grantOnClose = false;
  ads.ShowRewardedVideo("Skip");
  EXPECT_EQ(ads.calls(), (std::vector<std::string>{"ValidateIntegration", "Init(key-1)", "ShowBanner(2)",
                                                   "OnApplicationPause(true)", "ShowRewardedVideo",
                                                   "ShowRewardedVideo"}));
  EXPECT_TRUE(ads.IsBannerVisible());
  ads.Close();
  ads.Pump(0);
  // Fatal, since the checks below index into the vector. Two events also show that the refused
  // call produced none.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, AdEventKind::RewardedVideoSkipped);
  EXPECT_EQ(events[0].placement, "Skip");
  EXPECT_EQ(events[1].kind, AdEventKind::RewardedVideoClosed);
  EXPECT_EQ(ads.showing(), AdKind::None);
}

}  // namespace
}  // namespace engine
