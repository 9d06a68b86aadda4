#pragma once
// The search screen's loading bar: one growth at a time. Each new slot aims
// the growth at its own share of the bar from wherever the bar stands, so
// the last slot's aim (the full bar) is where it always ends, however the
// random growth times overlap.

namespace race::GameUI {

class SearchBarGrowth {
 public:
  void Reset(float width) { from_ = to_ = current_ = width, duration_ = elapsed_ = 0; }
  // Grows from the current width to `target` over `seconds` (at once for 0 or less).
  void Retarget(float target, float seconds);
  // Advances by dt and returns the width.
  float Advance(float dt);
  float width() const { return current_; }
  float target() const { return to_; }
  bool running() const { return elapsed_ < duration_; }

 private:
  float from_ = 0, to_ = 0, current_ = 0;
  float duration_ = 0, elapsed_ = 0;
};

}  // namespace race::GameUI
