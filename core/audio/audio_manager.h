#pragma once
// The scene's sound player: sounds by name, by asset or by command, played on
// named audio source controllers or the main one, with a global mute kept
// under the preferences key "Mute" (int 1 or 0).

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/audio/sound_data.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace UniAudio {

class AudioSourceController;

class AudioManager : public engine::Component {
 public:
  static constexpr const char* lastLaunchMuteSaveKey = "Mute";

  static AudioManager* Instance() { return instance.get(); }

  // Priority order, for plays that name no source.
  std::vector<engine::Ref<AudioSourceController>> defaultSoundAudioSources;
  // Each playable by its asset name.
  std::vector<std::shared_ptr<SoundAsset>> soundAssetsCallableByName;

  bool Mute() const { return mute; }
  // Stores the flag and writes it under "Mute" at once (not flushed).
  void SetMute(bool value);
  bool LastLaunchMute() const;
  void SetLastLaunchMute(bool value);
  // The first default controller that is active and enabled; none (logged) otherwise.
  AudioSourceController* MainActiveAudioSourceController() const;

  // Under the controller's object name; false (logged) when the name is taken.
  bool Register(AudioSourceController& controller);
  void Unregister(AudioSourceController& controller);
  AudioSourceController* FindController(std::string_view name) const;

  void PlaySound(const std::shared_ptr<SoundAsset>& soundAsset, float volume = 1);
  void PlaySound(std::string_view soundName, float volume = 1);
  void PlaySound(const SoundProperty& soundProperty, float volume = 1);
  void PlaySound(UniAudio::Sound& sound, float volume = 1);
  void PlaySound(const PlaySoundCommand& command, float volume = 1);
  void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, AudioSourceController* controller,
                 float volumeScale);
  void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volumeScale);
  void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, engine::AudioSource* audioSource);
  void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, engine::AudioSource* audioSource, float volumeScale);
  void SetAndPlaySound(AudioSourceController* controller, const std::shared_ptr<engine::AudioClip>& clip,
                       float volumeScale, bool loop, float pitch);

  void Awake() override;
  void OnDestroy() override;

 private:
  std::map<std::string, UniAudio::Sound*, std::less<>> soundByName;
  std::map<std::string, engine::Ref<AudioSourceController>, std::less<>> audioSourceByNames;
  bool mute = false;
  bool registered_ = false;
  // Assets stay alive with the manager while their sounds are in the table.
  std::vector<std::shared_ptr<SoundAsset>> heldAssets_;

  static inline engine::Ref<AudioManager> instance;
};

}  // namespace UniAudio
