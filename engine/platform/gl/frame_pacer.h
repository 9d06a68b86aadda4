#pragma once
// Keeps the number of frames the driver has queued but not finished small.
// Without vsync (an off-screen window, a display that does not wait) nothing
// stops the loop from queueing frames faster than they are drawn, and the
// driver holds every queued frame's commands and buffers. A fence after each
// frame, and a wait for the oldest once too many are in flight, bounds that.

#include <deque>

#include "engine/platform/gl/gl.h"

namespace engine::gl {

class FramePacer {
 public:
  explicit FramePacer(int maxFramesInFlight = 2) : max_(maxFramesInFlight < 0 ? 0 : maxFramesInFlight) {}
  ~FramePacer();
  FramePacer(const FramePacer&) = delete;
  FramePacer& operator=(const FramePacer&) = delete;

  // After the frame's last command (after the swap): fences it, and waits
  // until at most maxFramesInFlight frames are unfinished (0: this one too).
  void EndFrame();
  int framesInFlight() const { return static_cast<int>(fences_.size()); }

 private:
  int max_;
  std::deque<GLsync> fences_;
};

}  // namespace engine::gl
