#pragma once
// A wait of its own making: the routine waits while keepWaiting() is true.
// It is first asked in the frame after the wait begins, then once a frame.

class CustomYieldInstruction {
 public:
  virtual ~CustomYieldInstruction() = default;
  virtual bool keepWaiting() = 0;
};
