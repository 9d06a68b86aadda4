/*
 * Follows each finger from down to end and reports it once per frame. Down, Move, Up and Cancel
 * only record the latest state; EndFrame compares that with what it last reported, picks the phase
 * and drops touches whose end it has just reported. Until then an ended touch stays in the list
 * and keeps its finger id.
 */
#include "engine/input/touch_tracker.h"

#include <algorithm>

namespace engine {

// Skips ended touches, so a pointer can be reused at once: up and down of pointer 7 in one frame
// starts a second touch with another finger id.
TouchTracker::Tracked* TouchTracker::FindActive(int64_t pointer) {
  for (Tracked& t : touches_)
    if (t.pointer == pointer && t.end == End::None) return &t;
  return nullptr;
}

int TouchTracker::LowestFreeFingerId() const {
  // With ids 0 and 2 taken, this gives 1.
  for (int id = 0;; ++id) {
    const bool taken = std::any_of(touches_.begin(), touches_.end(), [id](const Tracked& t) { return t.fingerId == id; });
    if (!taken) return id;
  }
}

void TouchTracker::Down(int64_t pointer, Vector2 position) {
  // A repeated down moves the existing touch and does not begin another.
  if (Tracked* t = FindActive(pointer)) {
    t->position = position;
    return;
  }
  Tracked t;
  t.pointer = pointer;
  t.fingerId = LowestFreeFingerId();
  t.position = position;
  t.reportedPosition = position;
  touches_.push_back(t);
}

void TouchTracker::Move(int64_t pointer, Vector2 position) {
  if (Tracked* t = FindActive(pointer)) t->position = position;
}

void TouchTracker::Finish(int64_t pointer, std::optional<Vector2> position, End end) {
  Tracked* t = FindActive(pointer);
  if (!t) return;
  if (position) t->position = *position;
  t->end = end;
}

void TouchTracker::Up(int64_t pointer, std::optional<Vector2> position) { Finish(pointer, position, End::Ended); }
void TouchTracker::Cancel(int64_t pointer, std::optional<Vector2> position) { Finish(pointer, position, End::Canceled); }

void TouchTracker::CancelAll() {
  // An end already recorded stands, so a lifted finger still reports Ended.
  for (Tracked& t : touches_)
    if (t.end == End::None) t.end = End::Canceled;
}

int TouchTracker::activeCount() const {
  return static_cast<int>(std::count_if(touches_.begin(), touches_.end(), [](const Tracked& t) { return t.end == End::None; }));
}

std::vector<Touch> TouchTracker::EndFrame(float deltaTime) {
  std::vector<Touch> out;
  out.reserve(touches_.size());
  std::vector<int> reportedEnded;
  for (Tracked& t : touches_) {
    Touch touch;
    touch.fingerId = t.fingerId;
    touch.position = t.position;
    touch.deltaTime = deltaTime;
    if (!t.beganReported) {
      // Began always gets a frame of its own, even when the touch is already over.
      touch.phase = TouchPhase::Began;
      t.beganReported = true;
    } else {
      // Measured from the last report: from x 10, moves to 12 and then 15 give 5.
      touch.deltaPosition = t.position - t.reportedPosition;
      if (t.end == End::Ended) {
        touch.phase = TouchPhase::Ended;
      } else if (t.end == End::Canceled) {
        touch.phase = TouchPhase::Canceled;
      } else {
        touch.phase = t.position != t.reportedPosition ? TouchPhase::Moved : TouchPhase::Stationary;
      }
      // A touch that ended before its Began report is not listed, so it survives to report its end
      // next frame.
      if (t.end != End::None) reportedEnded.push_back(t.fingerId);
    }
    t.reportedPosition = t.position;
    out.push_back(touch);
  }
  // Ended touches give their ids back only now, after their last frame.
  std::erase_if(touches_, [&](const Tracked& t) {
    // Matching by finger id is exact, because no two tracked touches share one.
    return std::find(reportedEnded.begin(), reportedEnded.end(), t.fingerId) != reportedEnded.end();
  });
  return out;
}

}  // namespace engine
