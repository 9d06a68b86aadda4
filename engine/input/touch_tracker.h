#pragma once
// Turns raw pointer down/move/up events into the frame's touches.
//
// - Finger ids are handed out lowest-free-first. An id stays taken through
//   the frame that reports its touch ended, so a touch starting in that frame
//   never gets it.
// - Every touch reports Began for one frame. One that went down and up
//   within a single frame reports Began in that frame and Ended in the next.
// - A held touch that did not move reports Stationary.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/input/input_snapshot.h"

namespace engine {

class TouchTracker {
 public:
  // A pointer that is already down is treated as moving there.
  void Down(int64_t pointer, Vector2 position);
  void Move(int64_t pointer, Vector2 position);
  // Without a position the touch ends where it last was. Unknown pointers are ignored.
  void Up(int64_t pointer, std::optional<Vector2> position = std::nullopt);
  void Cancel(int64_t pointer, std::optional<Vector2> position = std::nullopt);
  // Cancels every touch still down (focus lost).
  void CancelAll();

  // Closes the frame: the touches to report, in the order they began.
  std::vector<Touch> EndFrame(float deltaTime);

  // Pointers down now (not yet released).
  int activeCount() const;

 private:
  enum class End { None, Ended, Canceled };
  struct Tracked {
    int64_t pointer = 0;
    int fingerId = 0;
    Vector2 position{0};
    Vector2 reportedPosition{0};
    bool beganReported = false;
    End end = End::None;
  };

  Tracked* FindActive(int64_t pointer);
  void Finish(int64_t pointer, std::optional<Vector2> position, End end);
  int LowestFreeFingerId() const;

  std::vector<Tracked> touches_;
};

}  // namespace engine
