/*
 * Samples the clocks as frames finish and works out rates from the difference between two samples.
 * Memory stays bounded because a full list is thinned and later frames are sampled half as often.
 */
#include "app/frame_rate_meter.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace app {

static FrameRateMeter::Sample SystemNow() {
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  return {wall, static_cast<double>(std::clock()) / CLOCKS_PER_SEC};
}

FrameRateMeter::FrameRateMeter(Now now) : now_(now ? std::move(now) : Now(SystemNow)) { samples_.push_back(now_()); }

void FrameRateMeter::FrameDone() {
  ++frames_;
  if (frames_ % stride_ != 0) return;
  samples_.push_back(now_());
  if (samples_.size() < kMaxSamples) return;
  // Keep the samples of every second kept frame: frame f stays at f / stride_.
  size_t kept = 0;
  // At 65536 samples and stride 1, frames 0, 2, up to 65534 remain as 32768 samples. The next one
  // kept is frame 65536, at index 32768 with stride 2.
  for (size_t i = 0; i < samples_.size(); i += 2) samples_[kept++] = samples_[i];
  samples_.resize(kept);
  stride_ *= 2;
}

std::optional<FrameRateMeter::Report> FrameRateMeter::SecondHalf() const {
  const int last = static_cast<int>(samples_.size()) - 1;  // sample index of the latest kept frame
  if (last < 2) return std::nullopt;
  // After 600 frames at stride 1, last is 600 and from is 300, giving frames 300 to 599. With last
  // at least 2, r.frames is never zero.
  const int from = last / 2;
  const Sample& a = samples_[static_cast<size_t>(from)];
  const Sample& b = samples_[static_cast<size_t>(last)];
  Report r;
  r.firstFrame = from * stride_;
  r.frames = (last - from) * stride_;
  const double wall = b.wall - a.wall;
  r.framesPerSecond = wall > 0 ? r.frames / wall : 0;
  r.cpuMsPerFrame = (b.cpu - a.cpu) * 1000.0 / r.frames;
  return r;
}

std::string FrameRateMeter::Describe(const Report& r) {
  char text[160];
  std::snprintf(text, sizeof text, "frames %d to %d: %.1f frames a second, %.2f ms of CPU a frame", r.firstFrame,
                r.firstFrame + r.frames - 1, r.framesPerSecond, r.cpuMsPerFrame);
  return text;
}

}  // namespace app
