#pragma once
// Holds the window's frames to one rate whatever the display refreshes at.
// Game code written per frame (a pole slide, an air-boots rise, a swing's
// degrees a frame) keeps the timing it was tuned for at 60 frames a second;
// a 144 Hz display would otherwise run it more than twice as fast. Headless
// runs step a fixed clock instead and are not paced.

#include <chrono>
#include <functional>

namespace app {

class FrameRatePacer {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Now = std::function<TimePoint()>;
  using SleepUntil = std::function<void(TimePoint)>;

  static constexpr int kDefaultRate = 60;

  // The steady clock and a real sleep unless a test hands in its own. The
  // first frame counts from here.
  explicit FrameRatePacer(Now now = nullptr, SleepUntil sleepUntil = nullptr);

  // After a frame is presented: waits until the next frame is due at
  // `framesPerSecond` (kDefaultRate when not positive). A frame that came late
  // starts the count again from now rather than rushing to catch up.
  void WaitForNextFrame(int framesPerSecond);

 private:
  Now now_;
  SleepUntil sleepUntil_;
  TimePoint due_;
};

}  // namespace app
