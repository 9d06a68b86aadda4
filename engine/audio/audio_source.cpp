/*
 * Keeps the playback state of one source: an optional main voice and a list of one-shots, each
 * with its own clip and position. Advance moves the voices by elapsed time and drops those that
 * reach their end, while AppendVoices describes the started ones for the backend. Methods that
 * read or change this state sync the audio system first, so any advancing done there uses the
 * settings from before the change. Pitch, pause and gain are shared by all voices of the source.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/time/time.h"

namespace engine {

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
  if (registeredIn_) registeredIn_->Leave(this);
}

// Falls back to the current system for a source that is not registered. The result can be null, so
// callers test it before use.
AudioSystem* AudioSource::SyncedSystem() const {
  AudioSystem* s = registeredIn_ ? registeredIn_ : AudioSystem::CurrentOrNull();
  if (s) s->Sync();
  return s;
}

void AudioSource::AfterCopy() {
  Component::AfterCopy();
  main_.reset();
  oneShots_.clear();
  paused_ = false;
  startAt_ = 0;
  // The copy has not joined a system itself; with the old pointer its destructor would call Leave
  // for a source that never joined. Clip, volume and the other settings are kept.
  registeredIn_ = nullptr;
}

void AudioSource::OnEnable() {
  registeredIn_ = &AudioSystem::Current();
  registeredIn_->Sync();
  registeredIn_->Join(this);
  // Comes after Join, with registeredIn_ already set, so the voice is made by the system this
  // source belongs to.
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  if (registeredIn_) {
    registeredIn_->Sync();
    registeredIn_->Leave(this);
  }
  registeredIn_ = nullptr;
  main_.reset();
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again leaves the main voice playing. A different one drops it, while
  // one-shots go on with their own clips.
  if (clip == clip_) return;
  SyncedSystem();
  clip_ = std::move(clip);
  main_.reset();
}

void AudioSource::SetLoop(bool loop) {
  SyncedSystem();
  loop_ = loop;
}

void AudioSource::SetVolume(float v) { volume_ = std::isnan(v) ? 0.0f : Clamp01(v); }

void AudioSource::SetPitch(float p) {
  // Sync runs while the old pitch is still in place, since Advance multiplies elapsed time by it.
  SyncedSystem();
  pitch_ = std::isnan(p) ? 1.0f : Clamp(p, -3.0f, 3.0f);
}

void AudioSource::StartMain(double delay) {
  AudioSystem* s = SyncedSystem();
  if (!s || !isActiveAndEnabled()) {
    Log::Warning("AudioSource on " + name() + ": cannot play a disabled audio source");
    return;
  }
  if (!clip_) return;
  Voice v;
  v.id = s->NewVoiceId();
  v.clip = clip_;
  const double length = clip_->length();
  // startAt_ may have been set before the clip was known, so it is fitted to this clip's length
  // here.
  v.position = std::clamp(startAt_, 0.0, length);
  // Backwards play from 0 would end at once, so it starts at the end: a 3 s clip at pitch -1
  // begins at 3.
  if (pitch_ < 0 && v.position == 0) v.position = length;
  v.delay = std::max(delay, 0.0);
  // The start position counts for one Play; the next begins from 0 unless SetTime is called again.
  startAt_ = 0;
  main_ = std::move(v);
  paused_ = false;
}

void AudioSource::Play() { StartMain(0); }
void AudioSource::PlayDelayed(float seconds) { StartMain(std::isnan(seconds) ? 0.0 : seconds); }

void AudioSource::Stop() {
  SyncedSystem();
  main_.reset();
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::Pause() {
  SyncedSystem();
  // Holds the one-shots as well, and Play, Stop, UnPause and disabling clear it.
  paused_ = true;
}

void AudioSource::UnPause() {
  SyncedSystem();
  paused_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip) {
    Log::Warning("AudioSource on " + name() + ": PlayOneShot was called with no clip");
    return;
  }
  AudioSystem* s = SyncedSystem();
  if (!s || !isActiveAndEnabled()) {
    Log::Warning("AudioSource on " + name() + ": cannot play a disabled audio source");
    return;
  }
  Voice v;
  v.id = s->NewVoiceId();
  v.clip = std::move(clip);
  // One-shots ignore startAt_ and begin at whichever end the current pitch plays from.
  v.position = pitch_ < 0 ? v.clip->length() : 0.0;
  v.volumeScale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
  oneShots_.push_back(std::move(v));
}

bool AudioSource::isPlaying() const {
  SyncedSystem();
  // A main voice still waiting out its delay counts as playing, and a listener pause is not
  // considered.
  return !paused_ && (main_.has_value() || !oneShots_.empty());
}

float AudioSource::time() const {
  SyncedSystem();
  return main_ ? static_cast<float>(main_->position) : static_cast<float>(startAt_);
}

void AudioSource::SetTime(float seconds) {
  AudioSystem* s = SyncedSystem();
  if (std::isnan(seconds)) seconds = 0;
  if (main_ && main_->clip) {
    // Moves the existing voice, whose clip gives the upper limit. With no main voice the time is
    // stored for the next Play instead.
    main_->position = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(main_->clip->length()));
    // A seek is a new start for the backend.
    if (s) main_->id = s->NewVoiceId();
  } else {
    startAt_ = std::max(static_cast<double>(seconds), 0.0);
  }
}

int AudioSource::timeSamples() const {
  const float t = time();
  const int freq = main_ && main_->clip ? main_->clip->frequency() : (clip_ ? clip_->frequency() : 0);
  // Rounds down to a whole frame: 0.5 s at 44100 Hz is 22050.
  return static_cast<int>(std::floor(static_cast<double>(t) * freq));
}

void AudioSource::SetTimeSamples(int samples) {
  const int freq = main_ && main_->clip ? main_->clip->frequency() : (clip_ ? clip_->frequency() : 0);
  if (freq > 0) SetTime(static_cast<float>(static_cast<double>(samples) / freq));
}

int AudioSource::oneShotCount() const {
  SyncedSystem();
  return static_cast<int>(oneShots_.size());
}

// Multiplies what applies to all voices: volume 0.5, group gain 0.5 and listener volume 0.8 give
// 0.2. The one-shot scale is added per voice in AppendVoices.
float AudioSource::EffectiveGain() const {
  if (mute_) return 0;
  float g = volume_;
  if (group_) g *= group_->gain();
  if (!ignoreListenerVolume_) {
    const AudioSystem* s = registeredIn_ ? registeredIn_ : AudioSystem::CurrentOrNull();
    if (s) g *= s->listenerVolume();
  }
  return g;
}

void AudioSource::AppendVoices(std::vector<AudioVoiceState>& out, const AudioSystem& system) const {
  const float gain = EffectiveGain();
  const bool paused = paused_ || (system.listenerPaused() && !ignoreListenerPause_);
  auto add = [&](const Voice& v, bool oneShot) {
    if (v.delay > 0) return;  // not started yet
    AudioVoiceState s;
    s.voiceId = v.id;
    s.source = this;
    s.clip = v.clip;
    s.time = static_cast<float>(v.position);
    s.gain = gain * v.volumeScale;
    s.pitch = pitch_;
    s.loop = !oneShot && loop_;
    s.paused = paused;
    s.oneShot = oneShot;
    out.push_back(std::move(s));
  };
  if (main_) add(*main_, false);
  for (const Voice& v : oneShots_) add(v, true);
}

// False once the voice has played to its end.
bool AudioSource::AdvanceVoice(Voice& v, double seconds, bool loops) {
  if (v.delay > 0) {
    const double used = std::min(v.delay, seconds);
    v.delay -= used;
    // Only the time left after the delay moves the clip: a delay of 0.3 in a 0.5 s step leaves 0.2
    // to play. Pitch does not affect the delay.
    seconds -= used;
    if (v.delay > 0) return true;
  }
  const double length = v.clip ? v.clip->length() : 0.0;
  // Ends a voice with an empty clip, which also keeps fmod below from dividing by 0.
  if (length <= 0) return false;
  v.position += seconds * pitch_;
  if (v.position >= length) {
    if (!loops) return false;
    // Keeps the overshoot so loops stay in time: in a 2 s clip, 2.2 wraps to 0.2.
    v.position = std::fmod(v.position, length);
  } else if (v.position < 0 || (pitch_ < 0 && v.position <= 0)) {
    if (!loops) return false;
    // The remainder is negative here, so -0.3 in a 2 s clip becomes 1.7. An exact multiple gives
    // the length itself, which the next line turns into 0 to keep the position below the length.
    v.position = length + std::fmod(v.position, length);
    if (v.position >= length) v.position = 0;
  }
  return true;
}

void AudioSource::Advance(double seconds, bool listenerPaused) {
  if (paused_ || (listenerPaused && !ignoreListenerPause_) || seconds <= 0) return;
  if (main_ && !AdvanceVoice(*main_, seconds, loop_)) main_.reset();
  // One-shots are advanced with looping off whatever loop_ says, so each leaves the list when it
  // ends.
  std::erase_if(oneShots_, [&](Voice& v) { return !AdvanceVoice(v, seconds, false); });
}

// Plays through a temporary object that is destroyed after the clip's length times the time scale,
// with the scale held at 0.01 or more: a 2 s clip at scale 0.5 passes a delay of 1.
void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position, float volume) {
  if (!clip) {
    Log::Warning("AudioSource.PlayClipAtPoint was called with no clip");
    return;
  }
  GameObject& go = GameObject::Create("One shot audio");
  go.transform().SetPosition(position);
  AudioSource& source = go.AddComponent<AudioSource>();
  // Read before the clip pointer is moved into the source below.
  const float length = clip->length();
  source.SetClip(std::move(clip));
  source.SetVolume(volume);
  source.Play();
  // The object outlives its sound even while time runs slow.
  Destroy(&go, length * std::max(Time::timeScale(), 0.01f));
}

float AudioListener::volume() { return AudioSystem::Current().listenerVolume(); }
void AudioListener::SetVolume(float v) { AudioSystem::Current().SetListenerVolume(std::isnan(v) ? 0.0f : v); }
bool AudioListener::pause() { return AudioSystem::Current().listenerPaused(); }
void AudioListener::SetPause(bool p) { AudioSystem::Current().SetListenerPaused(p); }

}  // namespace engine
