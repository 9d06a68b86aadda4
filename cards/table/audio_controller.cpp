/*
 * Plays the table's sound effects through one shared audio source and publishes the component as
 * the static `instance` that Sort and Button go through; Awake sets both up and OnDestroy gives
 * the instance up.
 */
#include "cards/table/audio_controller.h"

#include "core/static_instance.h"
#include "engine/object/game_object.h"

namespace cards {

void AudioController::Awake() {
  instance = this;
  if (!m_Control) {
    engine::AudioSource* source = gameObject().GetComponent<engine::AudioSource>();
    if (!source) source = &gameObject().AddComponent<engine::AudioSource>();
    m_Control = engine::Ref<engine::AudioSource>(source);
  }
}

void AudioController::OnDestroy() {
  core::ReleaseStaticInstance(instance, *this);
}

void AudioController::PlaySoundSortCard() {
  engine::AudioSource* source = m_Control.get();
  if (!source || Clip.empty()) return;
  source->SetClip(Clip[0]);
  source->Play();
}

void AudioController::PlaySoundWrong() {
  if (engine::AudioSource* source = m_Control.get(); source && Clip.size() > 1) source->PlayOneShot(Clip[1]);
}

void AudioController::OneShot(int clip, bool on) {
  engine::AudioSource* source = m_Control.get();
  if (!source) return;
  if (!on) {
    source->Stop();
    return;
  }
  // The cast turns a negative number into a huge one, so one test covers both ends; with 4 clips,
  // 3 plays and 4 is skipped.
  if (static_cast<size_t>(clip) < Clip.size()) source->PlayOneShot(Clip[static_cast<size_t>(clip)]);
}

void AudioController::Mute(bool mute) {
  isMute = mute;
  engine::AudioListener::SetVolume(mute ? 0.0f : 1.0f);
}

}  // namespace cards
