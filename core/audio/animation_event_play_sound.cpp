/*
 * Turns animation into sound by two routes: Update watches an animated float, and OnMessage
 * answers named animation events. Both pass through CanPlay, which checks the animator's direction
 * against the filter, and end at the scene's AudioManager; without one nothing is heard. A
 * separate component cleans up preview objects.
 */
#include "core/audio/animation_event_play_sound.h"

#include "core/audio/audio_manager.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"

namespace UniAudio {

void AnimationEvent_PlaySound::Awake() {
  if (!animator) animator = GetComponent<engine::Animator>();
}

void AnimationEvent_PlaySound::OnEnable() {
  // Both values are cleared so that a flag raised after re-enabling counts as a new edge.
  soundPlayed = false;
  playSound_ = 0;
}

void AnimationEvent_PlaySound::Update() {
  if (!playSound()) {
    soundPlayed = false;
    return;
  }
  // A play refused by the filter does not set soundPlayed, so while the flag stays up the filter
  // is tested again on each update and the sound can still start late.
  if (soundPlayed || !CanPlay()) return;
  soundPlayed = true;
  if (AudioManager* manager = AudioManager::Instance()) manager->PlaySound(sound, 1);
}

bool AnimationEvent_PlaySound::CanPlay() const {
  if (playFilter == EPlayFilter::None) return true;
  const engine::Animator* a = animator.get();
  // With a filter set but no animator the direction is unknown, so the sound is refused.
  if (!a) return false;
  const engine::AnimatorStateInfo state = a->GetCurrentAnimatorStateInfo(0);
  // The sign of the product gives the direction: speed 1 with multiplier -1 gives -1, which is
  // reverse. A product of 0 passes both filters.
  const float direction = state.speed * state.speedMultiplier;
  return playFilter == EPlayFilter::DontPlayInReverse ? direction >= 0 : direction <= 0;
}

void AnimationEvent_PlaySound::PlaySound() {
  if (!CanPlay()) return;
  if (AudioManager* manager = AudioManager::Instance()) manager->PlaySound(sound, 1);
}

void AnimationEvent_PlaySound::PlaySoundByName(const std::string& name) {
  if (!CanPlay()) return;
  if (AudioManager* manager = AudioManager::Instance()) manager->PlaySound(std::string_view(name), 1);
}

void AnimationEvent_PlaySound::PlaySoundByAsset(const std::shared_ptr<SoundAsset>& asset) {
  if (!asset || !CanPlay()) return;
  if (AudioManager* manager = AudioManager::Instance()) manager->PlaySound(asset, 1);
}

bool AnimationEvent_PlaySound::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "PlaySound") {
    PlaySound();
    return true;
  }
  if (name == "PlaySoundByName") {
    if (const auto* text = std::get_if<std::string>(&arg)) PlaySoundByName(*text);
    // The message counts as handled even when its argument is not a string and nothing was played.
    return true;
  }
  // An event's object argument is a scene object, never a sound asset: nothing to play.
  return name == "PlaySoundByAsset";
}

float* AnimationEvent_PlaySound::AnimatableFloat(std::string_view name) {
  return name == "playSound" ? &playSound_ : nullptr;
}

Editor_PreviewSoundController* Editor_PreviewSoundController::Create(engine::AudioSource& audioSource) {
  auto& preview = audioSource.gameObject().AddComponent<Editor_PreviewSoundController>();
  // The watcher sits on the source's own object, so destroying that object removes both.
  preview.watchedAudioSource = &audioSource;
  return &preview;
}

void Editor_PreviewSoundController::LateUpdate() {
  if (watchedAudioSource && !watchedAudioSource->isPlaying()) engine::Destroy(&gameObject());
}

}  // namespace UniAudio
