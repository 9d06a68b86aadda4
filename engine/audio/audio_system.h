#pragma once
// The audio model of one world: its enabled sources, the listener's volume
// and pause, the model clock, and the backend that mirrors it.
//
// Sources follow the real clock, as a device does: they advance by the
// world's unscaled time (time scale 0 does not stop sounds; a paused
// listener does). Positions are brought up to date lazily, at the first
// audio call of a frame and when the frame ends, so a sound started in one
// frame has advanced exactly the frames' unscaled time when read later.

#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/object/world.h"

namespace engine {

class AudioSource;

class AudioSystem final : public Subsystem {
 public:
  AudioSystem();
  ~AudioSystem() override;

  static AudioSystem& Current();
  static AudioSystem* CurrentOrNull();

  // Makes the backend every new AudioSystem starts with (the null backend when unset).
  using BackendFactory = std::function<std::unique_ptr<AudioBackend>()>;
  static void SetBackendFactory(BackendFactory factory);

  AudioBackend& backend() { return *backend_; }
  void SetBackend(std::unique_ptr<AudioBackend> backend);

  // Brings every source up to the world's unscaled time.
  void Sync();
  // The clock the sources have been brought up to.
  double time() const { return clock_; }

  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float v);
  bool listenerPaused() const { return listenerPaused_; }
  void SetListenerPaused(bool p);

  // Every voice as the backend gets it.
  std::vector<AudioVoiceState> Voices() const;
  const std::vector<AudioSource*>& sources() const { return sources_; }

  // After destruction and scene loads: the frame's final state goes to the backend.
  void EndFrame() override;

  void Join(AudioSource* source);
  void Leave(AudioSource* source);
  uint64_t NewVoiceId() { return ++lastVoiceId_; }

 private:
  World* world_;
  double clock_ = 0;
  float listenerVolume_ = 1;
  bool listenerPaused_ = false;
  uint64_t lastVoiceId_ = 0;
  std::vector<AudioSource*> sources_;  // creation order
  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
