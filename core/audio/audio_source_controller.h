#pragma once
// The sound framework's handle on one audio source: after every frame it
// applies base x animated x per-play volume and pitch, and the global mute.
// Registered with the AudioManager under its object's name.

#include <string_view>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class AudioSource;
}

namespace UniAudio {

class AudioSourceController : public engine::Component {
 public:
  struct NotAnimatable {
    float baseVolume = 1;
    float basePitch = 1;
  };

  NotAnimatable notAnimatable;

  float VolumeScale() const { return volumeScale; }
  void SetVolumeScale(float v) { volumeScale = v; }
  float PitchScale() const { return pitchScale; }
  void SetPitchScale(float p) { pitchScale = p; }
  engine::AudioSource* AudioSource() const { return audioSource.get(); }
  // Active and enabled.
  bool Valid() const { return isActiveAndEnabled(); }

  // The source starts its clip as soon as it is enabled (set-and-play on a disabled source).
  void PlayWhenEnabled() { playWhenEnabled_ = true; }

  float* AnimatableFloat(std::string_view name) override;

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  float animatedVolumePercent = 1;
  float animatedPitchPercent = 1;
  float volumeScale = 1;
  float pitchScale = 1;
  engine::Ref<engine::AudioSource> audioSource;
  bool playWhenEnabled_ = false;
  bool registered_ = false;
};

}  // namespace UniAudio
