/*
 * Turns a sound request into a clip, a volume and an audio source. The overloads taking a name, an
 * asset or a property narrow down to a Sound, which supplies a PlaySoundCommand; the command then
 * either fires a one-shot or takes over a source through SetAndPlaySound. Names resolve only after
 * Awake has filled the sound table, and a command can reach a named controller only once that
 * controller has registered.
 */
#include "core/audio/audio_manager.h"

#include "core/audio/audio_source_controller.h"
#include "core/data_storage.h"
#include "core/static_instance.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"

namespace UniAudio {

void AudioManager::Awake() {
  // A manager that fails the claim stops here with an empty sound table, and registered_ stays
  // false so that its OnDestroy leaves the instance alone.
  if (!core::ClaimStaticInstance(instance, *this)) return;
  registered_ = true;
  for (const auto& asset : soundAssetsCallableByName) {
    if (!asset) continue;
    auto [it, inserted] = soundByName.emplace(asset->name, asset->Sound());
    if (!inserted) {
      engine::Log::Error("AudioManager: two sounds are named " + asset->name + "; the first one is kept.");
      continue;
    }
    // The table keeps bare Sound pointers, so this reference stops a later edit of
    // soundAssetsCallableByName from freeing an asset still in use. A rejected duplicate has no
    // entry and needs no hold.
    heldAssets_.push_back(asset);
  }
  // With nothing stored the default 0 means audible; writing the value back makes the key exist
  // from the first run.
  mute = DataStorage().GetValue(lastLaunchMuteSaveKey, 0) != 0;
  DataStorage().SetValue(lastLaunchMuteSaveKey, mute);
}

void AudioManager::OnDestroy() {
  // The unchecked pointer lets the comparison work without depending on whether the reference
  // still counts this object as alive during its destruction.
  if (registered_ && instance.get_unchecked() == this) instance.reset();
}

void AudioManager::SetMute(bool value) {
  mute = value;
  DataStorage().SetValue(lastLaunchMuteSaveKey, mute);
}

bool AudioManager::LastLaunchMute() const {
  return DataStorage().GetValue(lastLaunchMuteSaveKey, 0) != 0;
}

// Changes only the stored value: the running mute flag stays as it is, and the new value is picked
// up by the next manager's Awake.
void AudioManager::SetLastLaunchMute(bool value) {
  DataStorage().SetValue(lastLaunchMuteSaveKey, value);
}

AudioSourceController* AudioManager::MainActiveAudioSourceController() const {
  for (const auto& controller : defaultSoundAudioSources)
    if (controller && controller->Valid()) return controller.get();
  engine::Log::Warning("No Audio Source Controller Available!");
  return nullptr;
}

bool AudioManager::Register(AudioSourceController& controller) {
  // emplace never replaces an entry, so a live owner keeps its name and the newcomer is refused
  // below.
  auto [it, inserted] = audioSourceByNames.emplace(controller.gameObject().name(), &controller);
  if (inserted) return true;
  if (!it->second) {
    // The name's previous owner is gone: the newcomer takes it.
    it->second = &controller;
    return true;
  }
  engine::Log::Error("AudioManager: an audio source controller named " + controller.gameObject().name() +
                     " is already registered.");
  return false;
}

void AudioManager::Unregister(AudioSourceController& controller) {
  // The lookup uses the object's present name, so it must not change between Register and
  // Unregister. The pointer test stops a controller that was refused the name from removing the
  // real owner.
  auto it = audioSourceByNames.find(controller.gameObject().name());
  if (it != audioSourceByNames.end() && it->second.get_unchecked() == &controller) audioSourceByNames.erase(it);
}

AudioSourceController* AudioManager::FindController(std::string_view name) const {
  auto it = audioSourceByNames.find(name);
  return it == audioSourceByNames.end() ? nullptr : it->second.get();
}

void AudioManager::PlaySound(const std::shared_ptr<SoundAsset>& soundAsset, float volume) {
  if (!soundAsset) {
    engine::Log::Warning("SoundAsset null");
    return;
  }
  if (UniAudio::Sound* sound = soundAsset->Sound()) PlaySound(*sound, volume);
}

void AudioManager::PlaySound(std::string_view soundName, float volume) {
  auto it = soundByName.find(soundName);
  // An asset may have put a null Sound in the table; it is treated like an unknown name.
  if (it == soundByName.end() || !it->second) {
    engine::Log::Warning("Sound not found : " + std::string(soundName));
    return;
  }
  PlaySound(*it->second, volume);
}

void AudioManager::PlaySound(const SoundProperty& soundProperty, float volume) {
  if (soundProperty.type == SoundProperty::EPropertyType::ByName)
    PlaySound(std::string_view(soundProperty.soundName), volume);
  else
    PlaySound(soundProperty.soundAsset, volume);
}

void AudioManager::PlaySound(UniAudio::Sound& sound, float volume) { PlaySound(sound.NextPlaySoundCommand(), volume); }

void AudioManager::PlaySound(const PlaySoundCommand& command, float volume) {
  // Volumes multiply: a command at 0.5 played at 0.8 comes out at 0.4.
  const float playVolume = command.Volume() * volume;
  AudioSourceController* controller = nullptr;
  // An unknown source name only logs a warning. The controller stays null, and both branches below
  // then fall back to the main one.
  if (!command.audioSourceName.empty()) {
    controller = FindController(command.audioSourceName);
    if (!controller)
      engine::Log::Warning("Audio source controller : " + command.audioSourceName + " not found.");
  }
  if (command.setAndPlay)
    SetAndPlaySound(controller, command.audioClip, playVolume, command.loop, command.pitch);
  else
    PlaySound(command.audioClip, controller, playVolume);
}

void AudioManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, AudioSourceController* controller,
                             float volumeScale) {
  // One-shots requested while muted are dropped, not postponed, so unmuting does not bring them
  // back.
  if (mute) return;
  if (!controller) controller = MainActiveAudioSourceController();
  if (!controller) return;
  engine::AudioSource* source = controller->AudioSource();
  // The chosen controller may have no source of its own; the main controller's source is then
  // tried instead.
  if (!source) {
    AudioSourceController* main = MainActiveAudioSourceController();
    source = main ? main->AudioSource() : nullptr;
  }
  if (!source || !clip || !source->isActiveAndEnabled()) return;
  source->PlayOneShot(clip, volumeScale);
}

void AudioManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volumeScale) {
  if (mute) return;
  AudioSourceController* main = MainActiveAudioSourceController();
  engine::AudioSource* source = main ? main->AudioSource() : nullptr;
  if (source && clip) source->PlayOneShot(clip, volumeScale);
}

void AudioManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, engine::AudioSource* audioSource) {
  PlaySound(clip, audioSource, 1);
}

void AudioManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, engine::AudioSource* audioSource,
                             float volumeScale) {
  if (mute || !audioSource || !clip) return;
  audioSource->PlayOneShot(clip, volumeScale);
}

void AudioManager::SetAndPlaySound(AudioSourceController* controller, const std::shared_ptr<engine::AudioClip>& clip,
                                   float volumeScale, bool loop, float pitch) {
  if (!controller) controller = MainActiveAudioSourceController();
  if (!controller) return;
  // Unlike the one-shot path, a controller without a source ends the request here, with no second
  // try on the main one.
  engine::AudioSource* source = controller->AudioSource();
  if (!source) return;
  // Takes the source over, replacing its previous clip and loop setting. Volume and pitch go to
  // the controller as scales instead of straight to the source, and all are in place before
  // playback starts.
  source->SetClip(clip);
  source->SetLoop(loop);
  controller->SetVolumeScale(volumeScale);
  controller->SetPitchScale(pitch);
  // The mute is not tested here: the controller silences its source every frame.
  if (source->isActiveAndEnabled())
    source->Play();
  else
    controller->PlayWhenEnabled();
}

}  // namespace UniAudio
