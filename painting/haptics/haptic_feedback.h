#pragma once
// Haptic pulses of the game, gated by the stored vibration switch. A light
// pulse is the platform's virtual-key feedback; medium and heavy both send
// the feedback constant 0 (long press), as the game always did.

#include <memory>

#include "engine/services/device_bridge.h"

namespace painting {

class PlintrHapticFeedback {
 public:
  enum class HapticForce { Light = 0, Medium = 1, Heavy = 2 };
  enum class NotificationType { Error = 0, Success = 1, Warning = 2 };

  // The other platform's haptics; on ours each one only logs that it is missing.
  static void DoHaptic();
  static void DoHaptic(HapticForce force);
  static void DoHaptic(NotificationType type);
  static void DoFallbackHapticNope();
};

class HapticFeedbackHelper {
 public:
  class HapticFeedbackManager {
   public:
    HapticFeedbackManager();
    bool Execute(PlintrHapticFeedback::HapticForce force) const;
    engine::HapticFeedback HapticFeedbackConstantsKey = engine::HapticFeedback::VirtualKey;
    // Never assigned in the game: 0, the long-press constant.
    engine::HapticFeedback HapticFeedbackMediumKey = engine::HapticFeedback::LongPress;
  };

  static void DoLight();
  static void DoMedium();
  static void DoHeavy();
  static bool AnroidHapticFeedback(PlintrHapticFeedback::HapticForce force);
  // Forgets the manager (tests, and the way back to the hub).
  static void Reset();

 private:
  static void Do(PlintrHapticFeedback::HapticForce force);
  static inline std::unique_ptr<HapticFeedbackManager> manager_;
};

}  // namespace painting
