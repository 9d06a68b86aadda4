/*
 * Plays a clip by building an object, setting up its AudioSource and arranging its removal. Camera
 * plays go through the emitter overload, which drops repeats, applies the mixer group and times
 * the removal itself; the world-point overload has its own shorter set-up and uses a delayed
 * Destroy. The main camera is cached and looked up again on scene load, because the player
 * outlives the scenes. The small components at the end turn an object's start or a button click
 * into a play.
 */
#include "core/audio/audio_player.h"

#include <cmath>

#include "core/extensions/routine_extensions.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/routine/routine.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"

namespace {

engine::Routine DestroyAfterRealtime(engine::Ref<engine::GameObject> object, float seconds) {
  co_await engine::WaitForSecondsRealtime(seconds);
  // The object can disappear during the wait, for instance along with the emitter it is parented
  // to; the reference then tests false.
  if (object) engine::Destroy(object.get());
}

}  // namespace

void AudioPlayer::OnAwake() {
  _mainCamera = engine::Camera::main();
  // Copied once, so assigning soundMixerGroup after this point does not affect later plays.
  _defaultAudioMixerGroup = soundMixerGroup;
}

void AudioPlayer::OnSceneLoaded(engine::Scene, engine::LoadSceneMode) { _mainCamera = engine::Camera::main(); }

engine::Ref<engine::AudioSource> AudioPlayer::Play(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!_mainCamera) {
    engine::Log::Error("Main Camera destroyed !!! Cannot play sound !!!");
    return nullptr;
  }
  return Play(clip, &_mainCamera->transform());
}

void AudioPlayer::RemoveWhenHeard(engine::GameObject& object, float clipLength, float pitch) {
  // Real time, so a sound started while the game is paused (time scale 0) is
  // still heard to its end; a lowered pitch plays the clip for longer.
  const float rate = std::abs(pitch);
  // A 2 second clip at pitch 0.5 is kept for 4 seconds. Pitches of 1 and above keep the plain clip
  // length, which is long enough, and 0 does so to avoid a division by zero. The absolute value
  // treats reverse playback alike.
  const float seconds = rate > 0 && rate < 1 ? clipLength / rate : clipLength;
  StartCoroutine(DestroyAfterRealtime(&object, seconds));
}

engine::Ref<engine::AudioSource> AudioPlayer::Play(const std::shared_ptr<engine::AudioClip>& clip,
                                                   engine::Transform* emitter, float volume, float pitch, bool loop) {
  if (!clip) {
    engine::Log::Error("Error! AudioClip = null");
    return nullptr;
  }
  const int frame = engine::Time::frameCount();
  // Only the latest clip is remembered: in one frame A, A drops the second play, but A, B, A plays
  // all three. A dropped play returns null, so callers must test the result.
  if (frame != prevFrameCount)
    prevFrameCount = frame;
  else if (clip == prevClip)
    return nullptr;
  prevClip = clip;

  engine::GameObject& object = engine::GameObject::Create("Audio: " + clip->name());
  // With an emitter the sound starts at its position and then follows it; without one the object
  // stays where it was created.
  if (emitter) {
    object.transform().SetPosition(emitter->position());
    object.transform().SetParent(emitter, true);
  }
  auto& source = object.AddComponent<engine::AudioSource>();
  source.SetClip(clip);
  source.SetVolume(volume);
  source.SetPitch(pitch);
  source.SetOutputAudioMixerGroup(_defaultAudioMixerGroup);
  source.Play();
  // A loop has no end to wait for, so no removal is scheduled, and whoever asked for it must
  // destroy the object.
  if (loop)
    source.SetLoop(true);
  else
    RemoveWhenHeard(object, clip->length(), pitch);
  return &source;
}

engine::Ref<engine::AudioSource> AudioPlayer::PlayLoop(const std::shared_ptr<engine::AudioClip>& clip) {
  // Looks the camera up again in case the cached one was destroyed after the last scene load.
  if (!_mainCamera) _mainCamera = engine::Camera::main();
  if (!_mainCamera) {
    engine::Log::Error("Main Camera destroyed !!! Cannot play sound !!!");
    return nullptr;
  }
  // This goes through the repeat check too, so a second request for the same clip in one frame
  // returns null.
  return Play(clip, &_mainCamera->transform(), 1, 1, true);
}

engine::Ref<engine::AudioSource> AudioPlayer::Play(const std::shared_ptr<engine::AudioClip>& clip,
                                                   const engine::Vector3& point, float volume, float pitch) {
  if (!clip) {
    engine::Log::Error("Error! AudioClip = null");
    return nullptr;
  }
  engine::GameObject& object = engine::GameObject::Create("Audio: " + clip->name());
  object.transform().SetPosition(point);
  auto& source = object.AddComponent<engine::AudioSource>();
  source.SetClip(clip);
  source.SetVolume(volume);
  source.SetPitch(pitch);
  source.Play();
  engine::Destroy(&object, clip->length());
  return &source;
}

void AudioPlayer::SetVolume(bool volume) { Extensions::EnableAudio(audioMixer.get(), "SoundVolume", volume); }

engine::Ref<engine::AudioSource> AudioPlayerHelper::Play(const std::shared_ptr<engine::AudioClip>& clip) {
  return AudioPlayer::GetOrCreateInstance()->Play(clip);
}

void AudioPlayerTask::Start() { AudioPlayer::GetOrCreateInstance()->Play(targetClip); }

void USoundOnClick::Awake() {
  auto* uiButton = GetComponent<engine::Button>();
  if (!uiButton) {
    engine::Log::Error("Missing Button script on " + gameObject().name());
    return;
  }
  button = uiButton;
  listener_ = uiButton->onClick.AddListener(
      [] {
        // Both singletons are looked up at click time, so the sound comes from the manager present
        // then, and a missing manager just means a silent click.
        USoundManager* holder = USoundManager::GetInstance();
        if (!holder) return;
        AudioPlayer::GetOrCreateInstance()->Play(holder->buttonSound);
      },
      this);
}

void USoundOnClick::OnDestroy() {
  // The reference is empty when Awake found no button or the button was destroyed first; there is
  // then nothing to unsubscribe from.
  if (button) button->onClick.RemoveListener(listener_);
}
