// The app-wide ad layer on the kept services: rewards, duplicates, the
// ad service's listener, and the own interstitial on every full-screen path.

#include <gtest/gtest.h>

#include <vector>

#include "engine/time/time.h"
#include "shell/ads_all.h"
#include "shell/inter_my_ads.h"
#include "shell/mediation_ads_events.h"
#include "shell/my_ads.h"
#include "shell/my_tip_view.h"
#include "tests/shell/promotions.h"
#include "tests/shell/shell_world.h"

namespace {

using shell::testing::ShellWorld;

// Every test starts in the hub scene with hooks installed for all fourteen game indices. Each hook
// records its own index, so the recorded list tells both how many rewards arrived and which game
// got them; a reward sent to the wrong game shows up as a wrong number.
class AdLayer : public ::testing::Test {
 protected:
  ShellWorld w;
  std::vector<int> rewarded;  // game indices, in the order their rewards arrived

  void SetUp() override {
    for (int game = 0; game < 14; ++game) {
      shell::GameHooks hooks;
      hooks.onRewardGranted = [this, game] { rewarded.push_back(game); };
      shell::SetGameHooks(game, std::move(hooks));
    }
    w.StartAt("MainMenuGame");
    w.tw.Step();
  }

  // Gives the app a promotion list of two apps with their icons loaded, which the tests of the own
  // interstitial need. InitAds has to come before ServeList, because the list is served as the
  // answer to its request.
  void WithPromotions() {
    shell::Settings().promotionListUrl = shell::testing::kListUrl;
    MyAds::instance()->InitAds();
    ASSERT_TRUE(shell::testing::ServeList(w.tw, w.fakes.network, shell::testing::TwoApps()));
    ASSERT_EQ(MyAds::instance()->catalog().iconsLoaded(), 2);
  }
};

// The game that asks is the one in _indexGame when ShowVideo is called. Comparing with a list of
// exactly one entry catches a second delivery as well as a delivery to another game.
TEST_F(AdLayer, GrantedRewardReachesTheGameThatAskedOnceAtTheEndOfAFrame) {
  for (int game : {0, 5, 6, 13}) {
    rewarded.clear();
    MainAll::_indexGame = game;
    w.fakes.ads.rewardedAvailable = true;
    AdsAll::Instance()->ShowVideo();
    EXPECT_EQ(w.fakes.ads.CountCalls("ShowRewardedVideo"), 1);
    // Forget this round's calls, so that the count of 1 holds afresh for the next game in the
    // loop.
    w.fakes.ads.ClearCalls();
    w.fakes.ads.EmitRewardGranted();
    w.fakes.ads.EmitRewardGranted();  // a duplicate event of the same video
    w.tw.Step(4);
    EXPECT_EQ(rewarded, std::vector<int>{game}) << "game " << game;
  }
}

// The event goes straight to the handler, not through the fake service, so the list can be checked
// the moment the handler returns. One frame later the reward has to be there.
TEST_F(AdLayer, RewardIsNotHandedOutInsideTheServiceEvent) {
  MainAll::_indexGame = 6;
  w.fakes.ads.rewardedAvailable = true;
  AdsAll::Instance()->ShowVideo();
  MediationAdsEvents::instance()->OnAdEvent({engine::AdEventKind::RewardGranted, "p", {}});
  EXPECT_TRUE(rewarded.empty());
  w.tw.Step();
  EXPECT_EQ(rewarded, std::vector<int>{6});
}

// The video was asked for by game 6 but granted while 13 is current. Neither may be paid: 6 is
// gone and 13 never asked. The drop leaves a warning in the log.
TEST_F(AdLayer, RewardForAGameNoLongerPlayedIsDropped) {
  MainAll::_indexGame = 6;
  w.fakes.ads.rewardedAvailable = true;
  AdsAll::Instance()->ShowVideo();
  MainAll::_indexGame = 13;  // another game was launched meanwhile
  w.fakes.ads.EmitRewardGranted();
  w.tw.Step(4);
  EXPECT_TRUE(rewarded.empty());
  EXPECT_TRUE(w.log.ContainsWarning("no longer played"));
}

// No ShowVideo comes first, so the grant finds no open request, although a valid game is current.
TEST_F(AdLayer, RewardNobodyAskedForIsDropped) {
  MainAll::_indexGame = 5;
  w.fakes.ads.EmitRewardGranted();
  w.tw.Step(4);
  EXPECT_TRUE(rewarded.empty());
}

// Skipping and closing end the request. The two frames in between let that settle, so the late
// grant must find nothing left to pay.
TEST_F(AdLayer, SkippedVideoOwesNothing) {
  MainAll::_indexGame = 5;
  w.fakes.ads.rewardedAvailable = true;
  AdsAll::Instance()->ShowVideo();
  w.fakes.ads.EmitRewardedVideoSkipped();
  w.fakes.ads.EmitRewardedVideoClosed();
  w.tw.Step(2);
  w.fakes.ads.EmitRewardGranted();  // a late event
  w.tw.Step(4);
  EXPECT_TRUE(rewarded.empty());
}

// With no video available the request ends in a toast alone: the service is not asked to show
// anything, and no reward hook runs even after the toast has gone, 2.1 seconds later.
TEST_F(AdLayer, NoVideoShowsTheToastAndNeverCallsBack) {
  MainAll::_indexGame = 6;
  AdsAll::Instance()->ShowVideo();
  EXPECT_EQ(w.fakes.ads.CountCalls("ShowRewardedVideo"), 0);
  EXPECT_TRUE(MyTipView::instance()->showing());
  EXPECT_EQ(MyTipView::instance()->text(), "No Video available! Check Wifi");
  w.tw.StepSeconds(2.1);
  EXPECT_FALSE(MyTipView::instance()->showing());
  EXPECT_TRUE(rewarded.empty());
}

TEST_F(AdLayer, DuplicateServicesAreRefused) {
  AdsAll* first = AdsAll::Instance();
  w.tw.LoadScene("ServicesOnly");  // builds a second set of services
  w.tw.Step();
  EXPECT_TRUE(w.log.ContainsWarning("A singleton can only be instantiated once!"));
  EXPECT_EQ(AdsAll::Instance(), first);
  // A refused copy must not stay registered with the ad service, or each event would be handled
  // twice.
  EXPECT_EQ(w.fakes.ads.listenerCount(), 1u);

  MainAll::_indexGame = 13;
  w.fakes.ads.rewardedAvailable = true;
  AdsAll::Instance()->ShowVideo();
  w.fakes.ads.EmitRewardGranted();
  w.tw.Step(4);
  EXPECT_EQ(rewarded, std::vector<int>{13}) << "one reward, however many copies were made";
}

// Registration follows the enabled state in both directions, and destroying an enabled owner takes
// its listener away too, without a separate disable.
TEST_F(AdLayer, TheListenerGoesWithItsOwner) {
  EXPECT_EQ(w.fakes.ads.listenerCount(), 1u);
  MediationAdsEvents::instance()->SetEnabled(false);
  EXPECT_EQ(w.fakes.ads.listenerCount(), 0u);
  MediationAdsEvents::instance()->SetEnabled(true);
  EXPECT_EQ(w.fakes.ads.listenerCount(), 1u);
  engine::DestroyImmediate(&MediationAdsEvents::instance()->gameObject());
  EXPECT_EQ(w.fakes.ads.listenerCount(), 0u);
}

TEST_F(AdLayer, PreloadsAServiceInterstitialEvery30Seconds) {
  // Drop whatever was loaded at start-up, so only the timer's own calls are counted: none after 29
  // seconds, one after 30.1.
  w.fakes.ads.ClearCalls();
  w.tw.StepSeconds(29);
  EXPECT_EQ(w.fakes.ads.CountCalls("LoadInterstitial"), 0);
  w.tw.StepSeconds(1.1);
  EXPECT_EQ(w.fakes.ads.CountCalls("LoadInterstitial"), 1);

  // Full-screen ads off for the run: the preload timer does nothing.
  AdsAll::Instance()->pacing._removeFullScreenIn1Section = true;
  // Long enough for two more 30 second rounds, so a count still at 1 means the timer was really
  // held back.
  w.tw.StepSeconds(65);
  EXPECT_EQ(w.fakes.ads.CountCalls("LoadInterstitial"), 1);
}

TEST_F(AdLayer, BannerLoadedHidesTheOwnBanner) {
  MyAds::instance()->ShowBanner();
  w.fakes.ads.EmitBannerLoaded();
  w.tw.Step(2);
  EXPECT_FALSE(MyAds::instance()->IsSlotShown(MyAds::SHOW_Banner));
}

TEST_F(AdLayer, OwnInterstitialGivesBackTheTimeScaleItFound) {
  WithPromotions();
  // A value other than 1, so that a close which simply set the scale to 1 would fail the last
  // check.
  engine::Time::SetTimeScale(0.5f);
  AdsAll::Instance()->ShowInterstitialNOWXXXXXXXXXXXXXXXXXXXXXXXXXX();
  InterMyAds& own = *InterMyAds::GetInstance();
  ASSERT_TRUE(own.showing());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(w.fakes.analytics.Count("Internstital", "ShowInterstitial", "InterMyAds"), 0) << "no event at start-up";

  // The time scale is 0 while the ad shows, so its wait has to run on real time. At 0.5 seconds a
  // close is ignored; at 1.1 seconds the button text has changed and the close works.
  w.tw.StepSeconds(0.5);
  own.CloseAds();
  EXPECT_TRUE(own.showing()) << "not closable in its first second of real time";
  EXPECT_EQ(own.BtClose->text(), "Loading...");
  w.tw.StepSeconds(0.6);
  EXPECT_EQ(own.BtClose->text(), "Touch To Continue");
  own.CloseAds();
  EXPECT_FALSE(own.showing());
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);
}

// Unlike CloseAds, a tap needs no one second wait: with no frame stepped, the ad is gone, time
// runs again and one address has been opened.
TEST_F(AdLayer, TappingTheOwnInterstitialOpensTheAppAtOnce) {
  WithPromotions();
  AdsAll::Instance()->ShowInterstitialNOWXXXXXXXXXXXXXXXXXXXXXXXXXX();
  InterMyAds& own = *InterMyAds::GetInstance();
  ASSERT_TRUE(own.showing());
  own.ClickAds();
  EXPECT_FALSE(own.showing());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  ASSERT_EQ(w.fakes.urls.opened().size(), 1u);
}

TEST_F(AdLayer, InstallingTheFirstAppRemovesFullScreenAdsEverywhere) {
  WithPromotions();
  w.fakes.device.installed.insert("com.example.a");
  RemoveAdsByInstallGame::current()->Show();
  RemoveAdsByInstallGame::current()->CheckAppInstall();
  EXPECT_EQ(MyTipView::instance()->text(), "Full screen Ads Removed!");
  EXPECT_FALSE(AdsAll::FullScreenAdsAllowed());

  // The service has an ad ready, so only the removal can keep it from being shown. With the flag
  // cleared again, the own interstitial is tried directly and has to refuse as well.
  w.fakes.ads.interstitialReady = true;
  AdsAll::Instance()->ShowInterstitialNOWXXXXXXXXXXXXXXXXXXXXXXXXXX();
  EXPECT_EQ(w.fakes.ads.CountCalls("ShowInterstitial"), 0);
  w.fakes.ads.interstitialReady = false;
  EXPECT_FALSE(InterMyAds::GetInstance()->ShowInterstitial());

  // The return to the hub has its own interstitial; it keeps the promise too.
  ASSERT_TRUE(w.Click("PlaySTACK"));
  w.tw.Step(2);
  ASSERT_TRUE(w.Click("Back"));
  ASSERT_TRUE(w.StepUntilScene("LoadingBackMM", 3));
  EXPECT_FALSE(InterMyAds::GetInstance()->showing());
  EXPECT_EQ(w.fakes.analytics.Count("Internstital", "ShowInterstitial", "InterMyAds"), 0);
}

TEST_F(AdLayer, NotInstalledFirstAppKeepsTheAds) {
  WithPromotions();
  RemoveAdsByInstallGame::current()->CheckAppInstall();
  EXPECT_EQ(MyTipView::instance()->text(), "You must installed this game!");
  EXPECT_TRUE(AdsAll::FullScreenAdsAllowed());
}

// The counterpart of the removal test above: the same way back to the hub, but with full-screen
// ads still allowed. Here the analytics event is sent once, while an own interstitial at start-up
// sends none.
TEST_F(AdLayer, ReturnShowsTheOwnInterstitialWhenTheListHasAnApp) {
  WithPromotions();
  ASSERT_TRUE(w.Click("PlaySTACK"));
  w.tw.Step(2);
  ASSERT_TRUE(w.Click("Back"));
  ASSERT_TRUE(w.StepUntilScene("LoadingBackMM", 3));
  EXPECT_TRUE(InterMyAds::GetInstance()->showing());
  EXPECT_EQ(w.fakes.analytics.Count("Internstital", "ShowInterstitial", "InterMyAds"), 1);
}

}  // namespace
