/*
 * Multiplies three volume and three pitch factors into the audio source in each LateUpdate. Awake
 * finds the source and registers with the manager, and OnDestroy undoes that. Animation writes its
 * factors through the pointers AnimatableFloat hands out, so a change is heard from the next
 * LateUpdate.
 */
#include "core/audio/audio_source_controller.h"

#include "core/audio/audio_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/log/log.h"

namespace UniAudio {

float* AudioSourceController::AnimatableFloat(std::string_view name) {
  if (name == "animatedVolumePercent") return &animatedVolumePercent;
  if (name == "animatedPitchPercent") return &animatedPitchPercent;
  return nullptr;
}

void AudioSourceController::Awake() {
  audioSource = GetComponent<engine::AudioSource>();
  AudioManager* manager = AudioManager::Instance();
  if (!manager) {
    // The scene builds its manager before its controllers; without one this source plays unmanaged.
    engine::Log::Warning("Audio source controller " + gameObject().name() + ": no AudioManager to register with.");
    return;
  }
  registered_ = manager->Register(*this);
}

void AudioSourceController::OnDestroy() {
  // Set from Register's result, so a controller that was not registered leaves the manager alone.
  if (!registered_) return;
  if (AudioManager* manager = AudioManager::Instance()) manager->Unregister(*this);
}

void AudioSourceController::LateUpdate() {
  engine::AudioSource* source = audioSource.get();
  if (!source) return;
  if (const AudioManager* manager = AudioManager::Instance()) source->SetMute(manager->Mute());
  // For example, scale 0.5, animated 0.8 and base 0.5 give 0.2.
  source->SetVolume(volumeScale * (animatedVolumePercent * notAnimatable.baseVolume));
  source->SetPitch(pitchScale * (animatedPitchPercent * notAnimatable.basePitch));
  // Mute, volume and pitch are already set here, so the clip starts at the right level; clearing
  // the flag makes it start once.
  if (playWhenEnabled_ && source->isActiveAndEnabled()) {
    playWhenEnabled_ = false;
    source->Play();
  }
}

}  // namespace UniAudio
