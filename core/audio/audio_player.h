#pragma once
// Fire-and-forget sounds: every play makes a temporary object with its own
// audio source, parented to the emitter (the main camera by default), and
// removes it when the clip has been heard. The same clip is played at most
// once in a row within one frame. Kept across scene loads; created on first
// use when no scene brings one.

#include <memory>

#include "core/scene_singleton.h"
#include "engine/math/math.h"
#include "engine/object/object.h"

namespace engine {
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioSource;
class Button;
class Camera;
class Transform;
}  // namespace engine

class AudioPlayer : public SceneSingleton<AudioPlayer> {
 public:
  std::shared_ptr<engine::AudioMixer> audioMixer;
  std::shared_ptr<engine::AudioMixerGroup> soundMixerGroup;

  // At the main camera, volume 1, pitch 1, no loop.
  engine::Ref<engine::AudioSource> Play(const std::shared_ptr<engine::AudioClip>& clip);
  engine::Ref<engine::AudioSource> Play(const std::shared_ptr<engine::AudioClip>& clip, engine::Transform* emitter,
                                        float volume = 1, float pitch = 1, bool loop = false);
  // Looping at the main camera; the caller owns (and removes) the object.
  engine::Ref<engine::AudioSource> PlayLoop(const std::shared_ptr<engine::AudioClip>& clip);
  // At a world point, without a parent, output group or repeat suppression.
  engine::Ref<engine::AudioSource> Play(const std::shared_ptr<engine::AudioClip>& clip, const engine::Vector3& point,
                                        float volume = 1, float pitch = 1);
  // The mixer's "SoundVolume": 0 dB when on, -80 dB when off.
  void SetVolume(bool volume);

  engine::Camera* mainCamera() const { return _mainCamera.get(); }

 protected:
  bool OrderKeepAcrossScenes() const override { return true; }
  void OnAwake() override;
  void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode) override;

 private:
  void RemoveWhenHeard(engine::GameObject& object, float clipLength, float pitch);

  engine::Ref<engine::Camera> _mainCamera;
  std::shared_ptr<engine::AudioMixerGroup> _defaultAudioMixerGroup;
  std::shared_ptr<engine::AudioClip> prevClip;
  int prevFrameCount = -1;
};

class AudioPlayerHelper {
 public:
  static engine::Ref<engine::AudioSource> Play(const std::shared_ptr<engine::AudioClip>& clip);
};

// Plays its clip when its object starts.
class AudioPlayerTask : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> targetClip;
  void Start() override;
};

// The scene's interface button sound.
class USoundManager : public SceneSingleton<USoundManager> {
 public:
  std::shared_ptr<engine::AudioClip> buttonSound;
};

// Plays the button sound when the interface button on its object is clicked.
class USoundOnClick : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Button> button;
  uint64_t listener_ = 0;  // the click listener's id
};
