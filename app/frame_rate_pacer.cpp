#include "app/frame_rate_pacer.h"

#include <thread>

namespace app {

FrameRatePacer::FrameRatePacer(Now now, SleepUntil sleepUntil)
    : now_(now ? std::move(now) : Now([] { return std::chrono::steady_clock::now(); })),
      sleepUntil_(sleepUntil ? std::move(sleepUntil) : SleepUntil([](TimePoint t) { std::this_thread::sleep_until(t); })),
      due_(now_()) {}

void FrameRatePacer::WaitForNextFrame(int framesPerSecond) {
  const int rate = framesPerSecond > 0 ? framesPerSecond : kDefaultRate;
  const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / rate));
  const TimePoint now = now_();
  due_ += period;
  if (due_ <= now) {
    // Late (a slow frame, a stall): no burst of short frames to make up for it.
    due_ = now;
    return;
  }
  sleepUntil_(due_);
}

}  // namespace app
