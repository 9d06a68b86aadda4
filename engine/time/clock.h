#pragma once
// Where a frame's length comes from: the wall clock in play, a fixed step
// headless, so that a headless run with the same input is the same run.

#include <chrono>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds of real time since the previous call (the first call: since construction).
  virtual double NextFrameDelta() = 0;
};

class FixedStepClock final : public Clock {
 public:
  explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step) {}
  double NextFrameDelta() override { return step_; }
  double step() const { return step_; }
  void SetStep(double step) { step_ = step; }

 private:
  double step_;
};

class WallClock final : public Clock {
 public:
  WallClock() : last_(std::chrono::steady_clock::now()) {}
  double NextFrameDelta() override {
    const auto now = std::chrono::steady_clock::now();
    const double d = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return d;
  }

 private:
  std::chrono::steady_clock::time_point last_;
};

}  // namespace engine
