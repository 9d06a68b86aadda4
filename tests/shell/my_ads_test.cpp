// The promotion overlay with its list coming from the fake network.

#include <gtest/gtest.h>

#include "content/scenes/shell/ui_kit.h"
#include "engine/input/input_events.h"
#include "engine/ui/rect_transform.h"
#include "shell/ads_all.h"
#include "shell/inter_my_ads.h"
#include "shell/my_ads.h"
#include "shell/my_tip_view.h"
#include "tests/shell/promotions.h"
#include "tests/shell/shell_world.h"

namespace {

using shell::testing::kListUrl;
using shell::testing::ShellWorld;

// 25 s spans two of the ten-second retries, so neither the start nor a retry may send a request. A
// tap then has no app to open and answers with the tip.
TEST(Promotions, WithoutAnAddressNothingIsFetchedAndTheSlotsStayEmpty) {
  ShellWorld w;
  w.StartAt("MainMenuGame");
  w.tw.StepSeconds(25);
  EXPECT_TRUE(w.fakes.network.requested().empty());
  EXPECT_EQ(MyAds::instance()->_numberAds(), 0);
  MyAds::instance()->ClickMyads();
  EXPECT_EQ(MyTipView::instance()->text(), "Please connect network!");
  EXPECT_TRUE(w.fakes.urls.opened().empty());
}

TEST(Promotions, PlainHttpListAddressIsRefused) {
  ShellWorld w;
  shell::Settings().promotionListUrl = "http://promo.example/list.txt";
  w.StartAt("MainMenuGame");
  w.tw.Step(3);
  EXPECT_TRUE(w.fakes.network.requested().empty());
  EXPECT_TRUE(w.log.ContainsError("https"));
}

// A request without an answer holds the retries back. Failing it frees the way, and 10.1 s, just
// over one interval, is enough for the second request.
TEST(Promotions, OneListRequestInFlightWhileTheServerHangs) {
  ShellWorld w;
  shell::Settings().promotionListUrl = kListUrl;
  w.StartAt("MainMenuGame");
  w.tw.StepSeconds(35);  // three 10 s retries' worth
  EXPECT_EQ(w.fakes.network.requested().size(), 1u);
  engine::FakeNetwork::Fail(*w.fakes.network.Find(kListUrl), "timed out");
  w.tw.StepSeconds(10.1);
  EXPECT_EQ(w.fakes.network.requested().size(), 2u) << "retried after the failure";
}

// An answer of 200 is not enough to end the retries: a text giving no record leaves the count at 0
// and the built-in 60 s delay in place. The second answer, with one app, is taken as usual.
TEST(Promotions, AListWithoutRecordsKeepsTheTenSecondRetryRunning) {
  ShellWorld w;
  shell::Settings().promotionListUrl = kListUrl;
  w.StartAt("MainMenuGame");
  ASSERT_TRUE(w.tw.StepUntil([&] { return w.fakes.network.Find(kListUrl) != nullptr; }));
  w.fakes.network.Respond(kListUrl, 200, "no separator here, so no record");
  w.tw.Step(2);
  EXPECT_EQ(MyAds::instance()->_numberAds(), 0);
  EXPECT_EQ(AdsAll::Instance()->pacing.firstDelayBetweenInterstitial, 60) << "no record, no delay from the list";
  w.tw.StepSeconds(10.1);
  EXPECT_EQ(w.fakes.network.requested().size(), 2u) << "asked again 10 s on";
  w.fakes.network.Respond(kListUrl, 200, shell::testing::OneApp());
  w.tw.Step(2);
  EXPECT_EQ(MyAds::instance()->_numberAds(), 1);
}

// The delays are in force once the list is read, before an icon arrives. Then only the first app's
// icon is answered, and that one must fill all slots, the banner's included, so none stands empty
// while others load.
TEST(Promotions, ListSetsDelaysAndTheFirstIconFillsEverySlot) {
  ShellWorld w;
  shell::Settings().promotionListUrl = kListUrl;
  w.StartAt("MainMenuGame");
  ASSERT_TRUE(w.tw.StepUntil([&] { return w.fakes.network.Find(kListUrl) != nullptr; }));
  w.fakes.network.Respond(kListUrl, 200, shell::testing::TwoApps());
  w.tw.Step(2);
  MyAds& ads = *MyAds::instance();
  ASSERT_EQ(ads._numberAds(), 2);
  EXPECT_EQ(AdsAll::Instance()->pacing.firstDelayBetweenInterstitial, 45);
  EXPECT_EQ(AdsAll::Instance()->pacing.delayBetweenInterstitial, 30);
  EXPECT_NE(w.fakes.network.Find("https://img.example/a=s256"), nullptr);

  engine::FakeNetwork::Complete(*w.fakes.network.Find("https://img.example/a=s256"), 200, shell::testing::TinyImage());
  w.tw.Step(2);
  ASSERT_NE(ads.SpriteAdsGame(0), nullptr);
  for (int s = 0; s < MyAds::kSlots; ++s) {
    EXPECT_EQ(ads.APP_APPEAR_Image[static_cast<size_t>(s)]->sprite(), ads.SpriteAdsGame(0)) << "slot " << s;
    // Before the first rotation a tap opens app 0: its name stands with its icon.
    EXPECT_EQ(ads.APP_APPEAR_Text[static_cast<size_t>(s)]->text(), "App A") << "slot " << s;
  }
  // Both indices still name app 0, so the icon and the name shown belong to the app a tap would
  // open.
  EXPECT_EQ(ads._indexAds, 0);
  EXPECT_EQ(ads.idadsbanner, 0);
}

TEST(Promotions, TheOwnBannerStandsUntilTheServicesBannerLoads) {
  ShellWorld w;
  w.StartAt("MainMenuGame");
  w.tw.StepSeconds(5);  // past the banner request, 3 s after the ad layer starts
  MyAds& ads = *MyAds::instance();
  EXPECT_TRUE(ads.IsSlotShown(MyAds::SHOW_Banner)) << "no service banner yet";
  // SHOW_Banner serves here as the bound of the loop over the slots numbered before it, which stay
  // hidden.
  for (int s = 0; s < MyAds::SHOW_Banner; ++s) EXPECT_FALSE(ads.IsSlotShown(s)) << s;
  w.fakes.ads.EmitBannerLoaded();
  w.tw.Step(2);
  EXPECT_FALSE(ads.IsSlotShown(MyAds::SHOW_Banner));
}

// The 9 s cover several of the 2 s ticks while the request for b hangs, and it is still asked for
// once. After the 404, a tick falls within 2.5 s and must pass without a request; by 6.5 s the
// second one has gone out.
TEST(Promotions, FailingIconBacksOffAndIsNeverAskedTwiceAtOnce) {
  ShellWorld w;
  shell::Settings().promotionListUrl = kListUrl;
  w.StartAt("MainMenuGame");
  ASSERT_TRUE(w.tw.StepUntil([&] { return w.fakes.network.Find(kListUrl) != nullptr; }));
  w.fakes.network.Respond(kListUrl, 200, shell::testing::TwoApps());
  w.tw.StepSeconds(9);
  auto asked = [&](const std::string& url) {
    return std::count(w.fakes.network.requested().begin(), w.fakes.network.requested().end(), url);
  };
  EXPECT_EQ(asked("https://img.example/b"), 1) << "still in flight: not asked again";
  w.fakes.network.Respond("https://img.example/b", 404, "");
  w.tw.StepSeconds(2.5);
  EXPECT_EQ(asked("https://img.example/b"), 1) << "a failed icon waits longer than the 2 s tick";
  w.tw.StepSeconds(4);
  EXPECT_EQ(asked("https://img.example/b"), 2);
}

// _indexAds outlives the list it was chosen from. Index 1 is valid with two apps, but after
// InitAds brings a list of one, only 0 is. ClickMyads has to compare the index with the current
// list: it opens nothing, logs a warning, and the count of opened addresses stays at the 1 from
// the first tap.
TEST(Promotions, StaleIndexAfterASmallerListIsChecked) {
  ShellWorld w;
  shell::Settings().promotionListUrl = kListUrl;
  w.StartAt("MainMenuGame");
  ASSERT_TRUE(shell::testing::ServeList(w.tw, w.fakes.network, shell::testing::TwoApps()));
  MyAds& ads = *MyAds::instance();
  ads._indexAds = 1;
  ads.ClickMyads();
  EXPECT_EQ(w.fakes.urls.opened(), std::vector<std::string>{"https://example.org/b"});

  ads.InitAds();
  ASSERT_TRUE(shell::testing::ServeList(w.tw, w.fakes.network, shell::testing::OneApp()));
  ASSERT_EQ(ads._numberAds(), 1);
  ads.ClickMyads();
  EXPECT_EQ(w.fakes.urls.opened().size(), 1u) << "index 1 names no app any more";
  EXPECT_TRUE(w.log.ContainsWarning("not in the list"));
}

// App A is on the device, so the rotation passes over it to index 1. The 9.5 s leave time for the
// icons to be counted and for the first turn, and the installed app is reported in a single event.
TEST(Promotions, RotationSkipsInstalledApps) {
  ShellWorld w;
  shell::Settings().promotionListUrl = kListUrl;
  w.fakes.device.installed.insert("com.example.a");
  w.StartAt("MainMenuGame");
  ASSERT_TRUE(shell::testing::ServeList(w.tw, w.fakes.network, shell::testing::TwoApps()));
  MyAds& ads = *MyAds::instance();
  w.tw.StepSeconds(9.5);
  EXPECT_EQ(ads._indexAds, 1);
  EXPECT_EQ(ads.APP_APPEAR_Text[0]->text(), "App B");
  EXPECT_EQ(w.fakes.analytics.Count("Myads", "CheckMyAds", "OKpromo_a"), 1) << "once per run";
}

// A game's pop-up lies on the game's canvas, under the shell's slots: while
// it is open the slots are neither drawn over its dim nor take its taps, and
// they come back as they were when it closes.
TEST(Promotions, SlotsStepBackWhileAGamesPopupIsOpen) {
  ShellWorld w;
  shell::Settings().promotionListUrl = kListUrl;
  // Queued for frame 0, so the slot is laid out on this screen before its corners are read.
  w.tw.input().Queue(0, engine::ScreenEvent{540, 960, 96});
  w.StartAt("MainMenuGame");
  ASSERT_TRUE(shell::testing::ServeList(w.tw, w.fakes.network, shell::testing::TwoApps()));
  MyAds& ads = *MyAds::instance();
  ads.Show(MyAds::SHOW_MIDLE_MAIN);
  w.tw.Step();
  const auto corners =
      ads.WERE_APP_APPEAR[MyAds::SHOW_MIDLE_MAIN]->GetComponent<engine::RectTransform>()->GetWorldCorners();
  // Corners 0 and 2 lie opposite each other, so their average is the slot's centre.
  const engine::Vector2 middle{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  // Clears the opened addresses first, so the result belongs to this tap alone. Press and release
  // fall on two successive frames, and three steps run both.
  auto tap = [&] {
    w.fakes.urls.Clear();
    w.tw.input().Queue(engine::Time::frameCount() + 1, engine::MouseButtonEvent{0, true, middle});
    w.tw.input().Queue(engine::Time::frameCount() + 2, engine::MouseButtonEvent{0, false, middle});
    w.tw.Step(3);
    return w.fakes.urls.opened();
  };
  const std::vector<std::string> appA{"market://details?id=com.example.a"};
  // Without this check, the empty result under the pop-up could just as well come from a tap that
  // missed the slot.
  ASSERT_EQ(tap(), appA) << "the slot takes a tap";

  // A game's canvas, drawn under the kept services', with a pop-up open on it.
  engine::GameObject& game = engine::GameObject::Create("GameScreens");
  shell::ui::MakeCanvas(game, 10);
  shell::ui::Popup popup = shell::ui::MakePopup(*game.GetComponent<engine::RectTransform>(), "QuitPopup", {460, 300});
  w.tw.Step();
  EXPECT_FALSE(ads.slotsReachable());
  EXPECT_TRUE(tap().empty()) << "a tap on the pop-up's dim opened the slot's app";
  // Being shown and being reachable are kept apart: the pop-up changes slotsReachable only, so
  // closing it brings the slot back without another Show.
  EXPECT_TRUE(ads.IsSlotShown(MyAds::SHOW_MIDLE_MAIN)) << "the slot keeps its state";

  popup.cover.gameObject().SetActive(false);
  w.tw.Step();
  EXPECT_TRUE(ads.slotsReachable());
  EXPECT_EQ(tap(), appA);
}

// A list's names are up to 40 characters; the slots' labels are narrow. A
// name too wide for its label is drawn smaller, then wraps, then is
// shortened at a character with "…": always whole inside its label, and a
// short name keeps the label's size.
TEST(Promotions, LongNamesStayWholeInTheirLabels) {
  ShellWorld w;
  shell::Settings().promotionListUrl = kListUrl;
  w.StartAt("MainMenuGame");
  const std::string longName = "Block Climber Deluxe Championship Editio";  // 40 characters
  const std::string list = "x*\n0,promo_a," + longName +
                           ",market://details?id=com.example.a,com.example.a,45,https://img.example/a,Fun\n"
                           "*\n1,promo_b,Fill,https://example.org/b,com.example.b,30,https://img.example/b,More";
  ASSERT_TRUE(shell::testing::ServeList(w.tw, w.fakes.network, list));
  MyAds& ads = *MyAds::instance();
  // "…" takes three bytes in UTF-8, so cutting three bytes off a shortened label must leave the
  // beginning of the full name: "Block Climber…" is 16 bytes and leaves the 13 of "Block Climber".
  // The size check counts bytes too, so a shortened label has to keep at least six letters of the
  // name. The half unit on the height allows for rounding.
  auto expectWhole = [&](const engine::Text& label, const std::string& what) {
    const std::string& shown = label.text();
    const bool shortened = shown.size() > 3 && shown.ends_with("\u2026") &&
                           longName.starts_with(shown.substr(0, shown.size() - 3));
    EXPECT_TRUE(shown == longName || shortened) << what << ": \"" << shown << "\"";
    EXPECT_GT(shown.size(), 8u) << what << ": too little of the name is left";
    EXPECT_LE(label.preferredHeight(), label.rectTransform().rect().height + 0.5f) << what << " cuts it off";
  };
  for (int s = 0; s < MyAds::kSlots; ++s)
    expectWhole(*ads.APP_APPEAR_Text[static_cast<size_t>(s)], "slot " + std::to_string(s));

  // The own interstitial shows the name in its own, wider label.
  InterMyAds& own = *InterMyAds::GetInstance();
  ASSERT_TRUE(own.ShowInterstitial());
  expectWhole(*own._name, "the own interstitial");
  w.tw.StepSeconds(1.1);  // unscaled: the interstitial holds the game's time
  own.CloseAds();
  ASSERT_FALSE(own.showing());

  // Taken while the long name still stands in the label. The same label must later draw "Fill"
  // larger, which shows that the size is worked out anew for each name and does not stay shrunk.
  const float slotSize = ads.APP_APPEAR_Text[0]->fontSize();
  w.tw.StepSeconds(2.1 + 7.1);  // the icons counted, then the rotation brings the short name
  ASSERT_EQ(ads.APP_APPEAR_Text[0]->text(), "Fill");
  EXPECT_GT(ads.APP_APPEAR_Text[0]->fontSize(), slotSize) << "a short name is drawn at the label's own size";
}

}  // namespace
