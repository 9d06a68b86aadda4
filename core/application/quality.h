#pragma once
// The process-wide low-end device flag, and the components that act on it.

#include "engine/object/component.h"

namespace UniApplication {

class Quality {
 public:
  static bool LowEnd() { return lowEndOverride; }
  static void SetLowEnd(bool value) { lowEndOverride = value; }
  static bool HighEnd() { return !LowEnd(); }
  static void SetHighEnd(bool value) { SetLowEnd(!value); }

 private:
  static inline bool lowEndOverride = false;
};

// Removes its object on low-end devices.
class DestroyOnLowEnd : public engine::Component {
 public:
  void Awake() override;
};

// Sets the application's target frame rate for the device class.
class SetApplicationTargetFramerate : public engine::Component {
 public:
  int highEndTargetFramerate = 60;
  int lowEndTargetFramerate = 60;

  void Awake() override;
};

}  // namespace UniApplication
