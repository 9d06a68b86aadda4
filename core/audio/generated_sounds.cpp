/*
 * Each function asks AudioClip::Tone for one clip and returns it without keeping a copy here, so a
 * caller that plays a sound often should hold on to it.
 */
#include "core/audio/generated_sounds.h"

#include "engine/audio/audio_clip.h"

namespace UniAudio::GeneratedSounds {

std::shared_ptr<engine::AudioClip> ButtonClick() {
  return engine::AudioClip::Tone("ButtonClick", 1320, 0.05f, 0.4f, engine::Waveform::Sine);
}

std::shared_ptr<engine::AudioClip> Pop() {
  return engine::AudioClip::Tone("Pop", 520, 0.08f, 0.35f, engine::Waveform::Triangle);
}

std::shared_ptr<engine::AudioClip> Chime() {
  return engine::AudioClip::Tone("Chime", 880, 0.3f, 0.3f, engine::Waveform::Sine);
}

}  // namespace UniAudio::GeneratedSounds
