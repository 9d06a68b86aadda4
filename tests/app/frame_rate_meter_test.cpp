// The unpaced window's figure is the frame rate and CPU time of the run's
// second half, whatever the loading before it cost and however long the run.
#include <gtest/gtest.h>

#include "app/frame_rate_meter.h"

namespace app {
namespace {

// A made-up clock the test moves by each frame's wall and CPU time.
struct FakeClock {
  FrameRateMeter::Sample now;
  FrameRateMeter meter{[this] { return now; }};
  void Frames(int count, double wallMs, double cpuMs) {
    for (int i = 0; i < count; ++i) {
      now.wall += wallMs / 1000;
      now.cpu += cpuMs / 1000;
      meter.FrameDone();
    }
  }
};

TEST(FrameRateMeterTest, NothingToReportBeforeTwoFrames) {
  FakeClock c;
  EXPECT_FALSE(c.meter.SecondHalf());
  c.Frames(1, 10, 10);
  EXPECT_FALSE(c.meter.SecondHalf());
  c.Frames(1, 10, 10);
  EXPECT_TRUE(c.meter.SecondHalf());
}

TEST(FrameRateMeterTest, SlowLoadingInTheFirstHalfIsLeftOut) {
  FakeClock c;
  c.Frames(1, 900, 400);  // a scene load and shader compiles
  c.Frames(299, 20, 15);
  c.Frames(300, 10, 8);
  const auto r = c.meter.SecondHalf();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->firstFrame, 300);
  EXPECT_EQ(r->frames, 300);
  EXPECT_NEAR(r->framesPerSecond, 100.0, 1e-6);
  EXPECT_NEAR(r->cpuMsPerFrame, 8.0, 1e-6);
  EXPECT_EQ(FrameRateMeter::Describe(*r), "frames 300 to 599: 100.0 frames a second, 8.00 ms of CPU a frame");
}

TEST(FrameRateMeterTest, ALongRunKeepsFewSamplesAndTheSameFigure) {
  FakeClock c;
  c.Frames(150'000, 25, 20);
  c.Frames(150'000, 5, 4);
  const auto r = c.meter.SecondHalf();
  ASSERT_TRUE(r);
  // Samples are thinned, so the half starts on a kept frame near the middle.
  EXPECT_NEAR(r->firstFrame, 150'000, 8);
  EXPECT_EQ(r->firstFrame + r->frames, 300'000);
  EXPECT_NEAR(r->framesPerSecond, 200.0, 0.1);
  EXPECT_NEAR(r->cpuMsPerFrame, 4.0, 0.01);
}

}  // namespace
}  // namespace app
