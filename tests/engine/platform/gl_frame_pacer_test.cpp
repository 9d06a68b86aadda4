/*
 * Presents four cleared frames in a small hidden window for limits of 0, 1, 2 and -3 and checks
 * how many the pacer still counts as unfinished; the negative limit behaves as 0.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/gl/frame_pacer.h"
#include "engine/testing/hidden_window.h"

namespace engine::gl {
namespace {

TEST(GlFramePacerTest, LeavesAtMostItsLimitOfFramesUnfinished) {
  auto window = engine::testing::OpenHiddenWindow(64, 64);
  if (!window->valid()) GTEST_SKIP() << "no GL context here: " << window->error();
  struct Case {
    int limit, framesInFlight;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {-3, 0}};
  for (const Case& c : cases) {
    FramePacer pacer(c.limit);
    // Four frames are more than the largest limit, so the count must be held down rather than just
    // not reached yet.
    for (int frame = 0; frame < 4; ++frame) {
      glClear(GL_COLOR_BUFFER_BIT);
      window->Present();
      pacer.EndFrame();
    }
    EXPECT_EQ(pacer.framesInFlight(), c.framesInFlight) << "limit " << c.limit;
  }
}

}  // namespace
}  // namespace engine::gl
