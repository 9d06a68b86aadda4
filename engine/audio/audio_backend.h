#pragma once
// What a sound device gets from the audio model: once a frame, every voice
// that sounds, with its clip, position, gain, pitch and loop flag. A backend
// mirrors that list: a voice id it has not seen starts at `time`, an id that
// is gone stops, and the others take the new gain, pitch, loop and pause.
// The model keeps time itself, so what plays (and when it ends) is the same
// with any backend, or none.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioSource;

struct AudioVoiceState {
  uint64_t voiceId = 0;  // new for every start, restart and seek
  const AudioSource* source = nullptr;
  std::shared_ptr<const AudioClip> clip;
  float time = 0;   // seconds into the clip
  float gain = 1;   // volume x one-shot scale x mixer groups x listener volume; 0 when muted
  float pitch = 1;  // playback rate; negative plays backwards
  bool loop = false;
  bool paused = false;  // the source or the listener is paused
  bool oneShot = false;
};

struct AudioFrame {
  std::span<const AudioVoiceState> voices;  // sources in creation order, each main voice before its one-shots
  double time = 0;                          // the model's clock (unscaled seconds)
  float listenerVolume = 1;
  bool listenerPaused = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  virtual void Mirror(const AudioFrame& frame) = 0;
};

// Headless: remembers the last frame it was given, for tests.
class NullAudioBackend final : public AudioBackend {
 public:
  const char* name() const override { return "null"; }
  void Mirror(const AudioFrame& frame) override;
  const std::vector<AudioVoiceState>& lastVoices() const { return voices_; }
  int framesMirrored() const { return frames_; }

 private:
  std::vector<AudioVoiceState> voices_;
  int frames_ = 0;
};

}  // namespace engine
