// The app-wide toast.

#include <gtest/gtest.h>

#include "shell/my_tip_view.h"
#include "tests/shell/shell_world.h"

namespace {

using shell::testing::ShellWorld;

// A later toast does not cancel the hide of an earlier one: the first
// toast's routine hides the panel at its own end, cutting the second short.
TEST(Toast, AnEarlierToastsHideCutsALaterOneShort) {
  ShellWorld w;
  w.StartAt("MainMenuGame");
  w.tw.Step();
  MyTipView& tips = *MyTipView::instance();
  EXPECT_FALSE(tips.showing()) << "hidden on its first frame";

  MyTipView::ShowTips("first", 2);
  w.tw.StepSeconds(1);
  MyTipView::ShowTips("second", 2);
  EXPECT_TRUE(tips.showing());
  EXPECT_EQ(tips.text(), "second");
  EXPECT_EQ(tips.toast->transform().GetSiblingIndex(), tips.toast->transform().parent()->childCount() - 1)
      << "drawn above everything else";

  w.tw.StepSeconds(0.9);
  EXPECT_TRUE(tips.showing());
  w.tw.StepSeconds(0.2);
  EXPECT_FALSE(tips.showing()) << "the first toast's 2 s are over";

  // Shown again before the second toast's own hide comes due: that hide still comes.
  MyTipView::ShowTips("third", 5);
  w.tw.StepSeconds(0.8);
  EXPECT_TRUE(tips.showing());
  w.tw.StepSeconds(0.2);
  EXPECT_FALSE(tips.showing()) << "the second toast's hide, 2 s after it was shown";
}

}  // namespace
