#pragma once
// Plays a sound from animation: once per rising edge of the animated
// playSound flag, or from animation events (PlaySound, PlaySoundByName,
// PlaySoundByAsset), optionally only while the animation runs forwards or backwards.

#include <memory>
#include <string>
#include <string_view>

#include "core/audio/sound_data.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace UniAudio {

class AnimationEvent_PlaySound : public engine::Component {
 public:
  enum class EPlayFilter { None = 0, DontPlayInReverse = 1, PlayOnlyInReverse = 2 };

  SoundProperty sound;
  EPlayFilter playFilter = EPlayFilter::None;
  engine::Ref<engine::Animator> animator;  // its own object's when not set

  // Written by animation curves through AnimatableFloat("playSound"); any non-zero value is true.
  bool playSound() const { return playSound_ != 0; }
  void SetPlaySound(bool value) { playSound_ = value ? 1.0f : 0.0f; }

  bool CanPlay() const;
  void PlaySound();
  void PlaySoundByName(const std::string& name);
  void PlaySoundByAsset(const std::shared_ptr<SoundAsset>& asset);

  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  float* AnimatableFloat(std::string_view name) override;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  float playSound_ = 0;
  bool soundPlayed = false;
};

// Removes a preview object once its sound has stopped.
class Editor_PreviewSoundController : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> watchedAudioSource;

  static Editor_PreviewSoundController* Create(engine::AudioSource& audioSource);
  void LateUpdate() override;
};

}  // namespace UniAudio
