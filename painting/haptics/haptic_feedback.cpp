/*
 * Sends a vibration pulse to the device when the player's stored switch allows it. DoLight,
 * DoMedium and DoHeavy go through Do, which checks the switch and catches errors, then
 * AnroidHapticFeedback, which makes the shared manager on first use and lets it call the device
 * service.
 */
#include "painting/haptics/haptic_feedback.h"

#include <exception>

#include "engine/log/log.h"
#include "engine/services/services.h"
#include "painting/flow/player_account.h"

namespace painting {

namespace {
void NotSupported() { engine::Log::Info("HapticFeedback is not support on this platform"); }
}  // namespace

void PlintrHapticFeedback::DoHaptic() { NotSupported(); }
void PlintrHapticFeedback::DoHaptic(HapticForce) { NotSupported(); }
void PlintrHapticFeedback::DoHaptic(NotificationType) { NotSupported(); }
void PlintrHapticFeedback::DoFallbackHapticNope() { NotSupported(); }

HapticFeedbackHelper::HapticFeedbackManager::HapticFeedbackManager() { engine::Log::Info("Android haptic"); }

bool HapticFeedbackHelper::HapticFeedbackManager::Execute(PlintrHapticFeedback::HapticForce force) const {
  return engine::Services::device().PerformHapticFeedback(
      force == PlintrHapticFeedback::HapticForce::Light ? HapticFeedbackConstantsKey : HapticFeedbackMediumKey);
}

void HapticFeedbackHelper::DoLight() { Do(PlintrHapticFeedback::HapticForce::Light); }
void HapticFeedbackHelper::DoMedium() { Do(PlintrHapticFeedback::HapticForce::Medium); }
void HapticFeedbackHelper::DoHeavy() { Do(PlintrHapticFeedback::HapticForce::Medium); }

void HapticFeedbackHelper::Do(PlintrHapticFeedback::HapticForce force) {
  PlayerAccount* account = PlayerAccount::HasInstance() ? PlayerAccount::GetInstance() : nullptr;
  // No account yet counts as vibration switched off.
  if (!account || !account->IsVibroOn.Value()) return;
  try {
    // The bool result is dropped and standard exceptions are logged, so a failed pulse doesn't
    // interrupt the caller.
    AnroidHapticFeedback(force);
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
  }
}

// A direct call skips the switch and the catch in Do.
bool HapticFeedbackHelper::AnroidHapticFeedback(PlintrHapticFeedback::HapticForce force) {
  if (!manager_) manager_ = std::make_unique<HapticFeedbackManager>();
  return manager_->Execute(force);
}

// The next pulse builds a new manager and logs its start line again.
void HapticFeedbackHelper::Reset() { manager_.reset(); }

}  // namespace painting
