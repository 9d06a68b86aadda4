// The hub's small controls and the shell's little components.

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "shell/my_rate.h"
#include "shell/start_screens.h"
#include "tests/shell/shell_world.h"

namespace {

using shell::testing::ShellWorld;

// Two addresses come from hub buttons and two from direct calls. The whole list is compared, so
// order counts and an extra opening would fail.
TEST(HubButtons, StoreAndPageAddresses) {
  ShellWorld w;
  w.StartAt("MainMenuGame");
  w.tw.Step();
  ASSERT_TRUE(w.Click("Rating"));
  ASSERT_TRUE(w.Click("MoreGame"));
  MainAll::GoToFacebook();
  MainAll::ViewPolicy();
  EXPECT_EQ(w.fakes.urls.opened(), (std::vector<std::string>{
                                       "market://details?id=com.example.collection",
                                       "market://search?id=Example+Games",
                                       "https://www.example.org/collection",
                                       "https://www.example.org/collection/privacy",
                                   }));
}

// The switch must act on both the tint and the device: grey means off, and a Vibrate call while
// off leaves the device's count at 1. A second click brings back full white.
TEST(HubButtons, VibrationSwitchTintsItsButton) {
  ShellWorld w;
  w.StartAt("MainMenuGame");
  w.tw.Step();
  engine::Image* image = w.Find("Vibration")->GetComponent<engine::Image>();
  MainAll::Vibrate();
  EXPECT_EQ(w.fakes.device.vibrations, 1);
  ASSERT_TRUE(w.Click("Vibration"));
  EXPECT_FALSE(MainAll::_isVibrate);
  EXPECT_EQ(image->color(), engine::Color(0.5f, 0.5f, 0.5f, 1));
  MainAll::Vibrate();
  EXPECT_EQ(w.fakes.device.vibrations, 1);
  ASSERT_TRUE(w.Click("Vibration"));
  EXPECT_EQ(image->color(), engine::Color(1, 1, 1, 1));
}

TEST(HubButtons, HubHidesTheRestoreButton) {
  ShellWorld w;
  w.tw.AddScene("HubWithRestore", [] {
    engine::GameObject::Create("RestoreIAP");
    engine::GameObject::Create("Button").AddComponent<MainAll>();
  });
  w.tw.LoadScene("HubWithRestore");
  w.tw.Step();
  EXPECT_FALSE(w.Active("RestoreIAP"));
}

TEST(HubButtons, BackKeySendsTheAppToTheBackground) {
  ShellWorld w;
  w.StartAt("MainMenuGame");
  w.tw.Step();
  const int frame = engine::Time::frameCount();
  // The key goes down in the next frame and up two frames later, and the four steps cover both.
  // One move to the background shows that the press counts, not each frame the key is held.
  w.tw.input().Queue(frame + 1, engine::KeyEvent{engine::KeyCode::Escape, true});
  w.tw.input().Queue(frame + 3, engine::KeyEvent{engine::KeyCode::Escape, false});
  w.tw.Step(4);
  EXPECT_EQ(w.fakes.device.movesToBack, 1);
  EXPECT_TRUE(w.log.Contains(engine::LogLevel::Info, "ApplicationQuitOnBackButton : Quit"));
  EXPECT_EQ(w.Scene(), "MainMenuGame") << "backgrounded, not quit";
}

TEST(HubButtons, DeveloperJumpOnlyWithDeveloperTools) {
  // The flag is static and outlives the test, so its value is kept here and put back at the end.
  const bool before = TovikSceneGec::developerToolsEnabled;
  ShellWorld w;
  w.tw.AddScene("Dev", [] { engine::GameObject::Create("Dev").AddComponent<TovikSceneGec>(); });
  TovikSceneGec::developerToolsEnabled = false;
  w.tw.LoadScene("Dev");
  w.tw.Step(2);
  EXPECT_EQ(w.Scene(), "Dev");
  TovikSceneGec::developerToolsEnabled = true;
  // Loading the scene again builds a new component, which meets the changed flag from its start
  // and goes on to Logo.
  w.tw.LoadScene("Dev");
  w.tw.Step(2);
  EXPECT_EQ(w.Scene(), "Logo");
  TovikSceneGec::developerToolsEnabled = before;
}

}  // namespace

namespace {

// Model and system come from the fake device, and the whole text has to be percent-encoded: a
// space becomes %20, a line break %0A and a slash %2F.
TEST(OlderRateDialog, FeedbackMailAddress) {
  ShellWorld w;
  w.fakes.device.model = "Pixel 9";
  w.fakes.device.os = "Android 15";
  EXPECT_EQ(engine::MailtoAddress(Rate::FeedbackMail()),
            "mailto:support@example.org?subject=FEEDBACK%2FSUGGESTION&body=Please%20Enter%20your%20message%20here"
            "%0A%0A%0A%0A________%0A%0APlease%20Do%20Not%20Modify%20This%0A%0AModel%3A%20Pixel%209%0A%0AOS%3A%20"
            "Android%2015%0A%0A________");
}

// The dialog tells its controls apart by the object's name. NoRate opens nothing, while Contact
// opens the same store page as the hub's Rating button.
TEST(OlderRateDialog, NamedControls) {
  ShellWorld w;
  Rate& rate = engine::GameObject::Create("Rate").AddComponent<Rate>();
  engine::GameObject& noRate = engine::GameObject::Create("NoRate");
  engine::GameObject& contact = engine::GameObject::Create("Contact");
  rate.checkSceneObject(&noRate);
  EXPECT_TRUE(w.fakes.urls.opened().empty());
  rate.checkSceneObject(&contact);
  EXPECT_EQ(w.fakes.urls.opened(), std::vector<std::string>{"market://details?id=com.example.collection"});
}

}  // namespace
