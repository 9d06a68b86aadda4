// The shell's three waits to the frame: the splash's 4 s, the start-up
// loading's 6 s and the 3 s before the way back takes a tap. At 1/64 s a
// frame the times add up exactly, so any change of a duration by a frame or
// more fails here.

#include <gtest/gtest.h>

#include "engine/object/world.h"
#include "engine/time/time.h"
#include "shell/start_screens.h"
#include "tests/shell/shell_world.h"

namespace {

using shell::testing::ShellWorld;

// Steps one frame at a time until the active scene is `name`; the scaled
// time of the frame at whose end it loaded.
float TimeOfLoad(ShellWorld& w, std::string_view name) {
  for (int frame = 0; frame < 64 * 20; ++frame) {
    w.tw.Step();
    if (w.Scene() == name) return engine::Time::time();
  }
  ADD_FAILURE() << name << " never loaded";
  return -1;
}

TEST(StartupTiming, SplashFourSecondsThenStartUpLoadingSixSeconds) {
  ShellWorld w;
  w.tw.LoadScene("Logo");
  const float splashStart = engine::Time::time();
  const float splashLeft = TimeOfLoad(w, "Looogo");
  EXPECT_EQ(splashLeft - splashStart, 4.0f) << "the first frame whose time reaches 4 s";
  const float hubLoaded = TimeOfLoad(w, "MainMenuGame");
  EXPECT_EQ(hubLoaded - splashLeft, 6.0f) << "the frame whose filled time reaches 6 s";
}

TEST(StartupTiming, TheWayBackTakesATapFromTheFirstFramePastThreeSeconds) {
  ShellWorld w;
  w.StartAt("LoadingBackMM");
  const float start = engine::Time::time();
  w.tw.Step();
  auto* screen = engine::FindObjectOfType<LoadingBackMM>();
  ASSERT_NE(screen, nullptr);
  while (!screen->_isOK && engine::Time::time() - start < 10) w.tw.Step();
  EXPECT_EQ(screen->_currentTime, 3.0f + 1.0f / 64);
  EXPECT_EQ(screen->_loading->text(), "TOUCH TO CONTINUE!");
}

}  // namespace
