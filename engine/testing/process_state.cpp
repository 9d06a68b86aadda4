/*
 * Calls each subsystem's own static reset in turn. The empty tick source, empty measurer and null
 * backend factory replace whatever an earlier test installed, so no callback of that test stays
 * behind.
 */
#include "engine/testing/process_state.h"

#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/physics3d/layer_mask.h"
#include "engine/random/random.h"
#include "engine/runtime/application.h"
#include "engine/services/services.h"
#include "engine/ui/text.h"

namespace engine::testing {

void ResetProcessState() {
  InputState::Reset();
  Random::ResetState();
  SystemRandom::SetTickSource({});
  Services::ResetDefaults();  // only when no world is alive
  LayerMask::ResetLayerNames();
  TextGraphic::SetMeasurer({});
  AudioSystem::SetBackendFactory(nullptr);
  Application::ResetProcessState();
}

}  // namespace engine::testing
