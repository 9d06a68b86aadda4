// The window's frames come at the paced rate whatever the display refreshes
// at, and a late frame is not followed by a rush of short ones.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "app/frame_rate_pacer.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A display that takes `present` to show each frame, a pacer over a made-up clock.
struct Display {
  Clock::time_point now{};
  std::vector<Clock::time_point> frames;
  FrameRatePacer pacer{[this] { return now; }, [this](Clock::time_point t) {
                         if (t > now) now = t;
                       }};
  void Run(Clock::duration present, int frameCount, int rate, Clock::duration stallAt = {}, int stallFrame = -1) {
    for (int i = 0; i < frameCount; ++i) {
      frames.push_back(now);
      now += present;
      if (i == stallFrame) now += stallAt;
      pacer.WaitForNextFrame(rate);
    }
  }
  double FramesPerSecond() const {
    return (frames.size() - 1) / std::chrono::duration<double>(frames.back() - frames.front()).count();
  }
};

TEST(FrameRatePacer, SixtyFramesASecondOnEveryDisplay) {
  for (const Clock::duration present : {Clock::duration(0), Clock::duration(1s) / 144, Clock::duration(1s) / 120,
                                        Clock::duration(1s) / 75}) {
    Display d;
    d.Run(present, 241, 60);
    EXPECT_NEAR(d.FramesPerSecond(), 60.0, 0.01) << std::chrono::duration<double>(present).count();
  }
}

TEST(FrameRatePacer, ASlowerDisplayIsNotRushed) {
  Display d;
  d.Run(Clock::duration(1s) / 30, 61, 60);
  EXPECT_NEAR(d.FramesPerSecond(), 30.0, 0.01);
}

TEST(FrameRatePacer, TheGamesOwnRateAndTheDefault) {
  Display thirty;
  thirty.Run(1ms, 61, 30);
  EXPECT_NEAR(thirty.FramesPerSecond(), 30.0, 0.01);
  Display unset;
  unset.Run(1ms, 61, -1);
  EXPECT_NEAR(unset.FramesPerSecond(), 60.0, 0.01);
}

TEST(FrameRatePacer, ALateFrameIsNotMadeUpWithShortOnes) {
  Display d;
  d.Run(1ms, 30, 60, 200ms, 10);
  for (size_t i = 12; i < d.frames.size(); ++i) {
    const double gap = std::chrono::duration<double>(d.frames[i] - d.frames[i - 1]).count();
    EXPECT_NEAR(gap, 1.0 / 60, 1e-6) << "frame " << i;
  }
}

}  // namespace
}  // namespace app
