#pragma once
// A sound player on a scene object: one clip played by Play (which may loop)
// plus any number of overlapping one-shots. Sound is not positional
// (spatialBlend is kept but ignored). Disabling the source stops it; with
// playOnAwake it plays its clip whenever it is enabled.

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/math/math.h"
#include "engine/object/component.h"

namespace engine {

class AudioSystem;

class AudioSource final : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A different clip stops the one playing.
  void SetClip(std::shared_ptr<AudioClip> clip);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  // 0..1.
  float volume() const { return volume_; }
  void SetVolume(float v);
  // -3..3; the playback rate, so a clip at pitch 2 ends in half its length.
  float pitch() const { return pitch_; }
  void SetPitch(float p);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool p) { playOnAwake_ = p; }
  const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return group_; }
  void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> g) { group_ = std::move(g); }
  float spatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float b) { spatialBlend_ = Clamp01(b); }
  float panStereo() const { return panStereo_; }
  void SetPanStereo(float p) { panStereo_ = Clamp(p, -1.0f, 1.0f); }
  int priority() const { return priority_; }
  void SetPriority(int p) { priority_ = Clamp(p, 0, 256); }
  bool ignoreListenerPause() const { return ignoreListenerPause_; }
  void SetIgnoreListenerPause(bool i) { ignoreListenerPause_ = i; }
  bool ignoreListenerVolume() const { return ignoreListenerVolume_; }
  void SetIgnoreListenerVolume(bool i) { ignoreListenerVolume_ = i; }

  // Starts the clip from its beginning (restarting it if it plays); one-shots go on.
  void Play();
  void PlayDelayed(float seconds);
  // Stops the clip and every one-shot.
  void Stop();
  // Holds everything where it is; isPlaying reads false until UnPause or Play.
  void Pause();
  void UnPause();
  // Plays `clip` once over whatever already plays, at volume x volumeScale.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

  // The clip or a one-shot is sounding (or waiting for its delay), and the source is not paused.
  bool isPlaying() const;
  // Seconds into the clip (0 when it is not playing).
  float time() const;
  // Seeks the playing clip (clamped to it); without one, where the next Play starts.
  void SetTime(float seconds);
  int timeSamples() const;
  void SetTimeSamples(int samples);
  int oneShotCount() const;

  // Volume x mixer groups x listener volume; 0 when muted. One-shots add their scale.
  float EffectiveGain() const;
  // The voices as the backend gets them.
  void AppendVoices(std::vector<AudioVoiceState>& out, const AudioSystem& system) const;

  // A temporary object "One shot audio" at `position` that plays `clip` and is
  // destroyed when it ends.
  static void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position, float volume = 1.0f);

  void OnEnable() override;
  void OnDisable() override;

  // Moves every voice on by `seconds` of real time; the AudioSystem calls it.
  void Advance(double seconds, bool listenerPaused);

 private:
  // A copy has the clip and settings; it plays nothing until told (or on awake).
  void AfterCopy() override;
  struct Voice {
    uint64_t id = 0;
    std::shared_ptr<AudioClip> clip;
    double position = 0;  // seconds into the clip
    double delay = 0;     // seconds before it starts
    float volumeScale = 1;
  };
  AudioSystem* SyncedSystem() const;
  bool AdvanceVoice(Voice& v, double seconds, bool loops);
  void StartMain(double delay);

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false, mute_ = false;
  float volume_ = 1, pitch_ = 1;
  bool playOnAwake_ = true;
  std::shared_ptr<AudioMixerGroup> group_;
  float spatialBlend_ = 0, panStereo_ = 0;
  int priority_ = 128;
  bool ignoreListenerPause_ = false, ignoreListenerVolume_ = false;

  std::optional<Voice> main_;
  std::vector<Voice> oneShots_;
  bool paused_ = false;
  double startAt_ = 0;  // SetTime without a playing clip
  AudioSystem* registeredIn_ = nullptr;
};

// The one listener's settings, for the current world.
class AudioListener final : public Component {
 public:
  // 0..1, times every source's gain.
  static float volume();
  static void SetVolume(float v);
  // Holds every source (except those that ignore it) while true.
  static bool pause();
  static void SetPause(bool p);
};

}  // namespace engine
