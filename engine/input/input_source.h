#pragma once
// Where a frame's input comes from: the platform adapter in play, a script
// in tests. InputState::BeginFrame asks the source once per frame.

#include <span>
#include <string>
#include <vector>

#include "engine/input/input_events.h"
#include "engine/input/input_snapshot.h"
#include "engine/input/touch_tracker.h"

namespace engine {

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Fills frame `frame`'s snapshot. `next` arrives as the previous snapshot's
  // NextFrame(): held state carried over, edges and touches cleared.
  virtual void Poll(int frame, float deltaTime, InputSnapshot& next) = 0;
};

// Applies one frame's raw events to a snapshot, the same way for every source.
// A press and release inside one frame shows as down (and held) in that frame
// and up in the next, so a quick tap is never lost between two reads.
class InputFrameBuilder {
 public:
  void Apply(std::span<const InputEvent> events, float deltaTime, InputSnapshot& next);

 private:
  void ApplyEvent(const InputEvent& event, InputSnapshot& next);

  TouchTracker touches_;
  std::vector<KeyCode> pendingKeyUps_;
  std::vector<int> pendingMouseUps_;
  std::vector<std::string> pendingButtonUps_;
};

}  // namespace engine
