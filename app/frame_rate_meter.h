#pragma once
// Frames a second of a window drawn unpaced, and the CPU time each frame took,
// over the second half of a run: the first half holds the scene loads, the
// shader compiles and the first uploads that a player pays once.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

class FrameRateMeter {
 public:
  // Seconds of wall-clock time and of the process's CPU time (every thread's:
  // a software renderer's own threads count) at one moment.
  struct Sample {
    double wall = 0, cpu = 0;
  };
  using Now = std::function<Sample()>;

  struct Report {
    int firstFrame = 0;  // the frames measured are [firstFrame, firstFrame + frames)
    int frames = 0;
    double framesPerSecond = 0;
    double cpuMsPerFrame = 0;
  };

  // The steady clock and the process's CPU clock unless a test hands in its own.
  // The first frame starts here.
  explicit FrameRateMeter(Now now = nullptr);

  // After each frame is presented.
  void FrameDone();
  int framesDone() const { return frames_; }

  // The second half of the frames done; empty before two frames.
  std::optional<Report> SecondHalf() const;
  // "frames 300 to 599: 91.4 frames a second, 10.2 ms of CPU a frame"
  static std::string Describe(const Report& report);

 private:
  // The sample after frame f, for f a multiple of stride_, at samples_[f / stride_]
  // (samples_[0] is the start). A long run keeps every second sample once too
  // many are kept, so an endless run stays small.
  static constexpr size_t kMaxSamples = 1 << 16;
  Now now_;
  std::vector<Sample> samples_;
  int stride_ = 1;
  int frames_ = 0;
};

}  // namespace app
