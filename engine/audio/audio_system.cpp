/*
 * Keeps a world's audio model in step with its unscaled clock and hands the result to a backend.
 * Sync turns the clock's growth since the last call into one step for every joined source, and
 * EndFrame syncs, gathers the voices and mirrors them. Sources are held as raw pointers, so each
 * must Leave before it is destroyed.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_source.h"

namespace engine {

// A function-local static is built on first use, so a factory can be set even during static
// initialisation.
static AudioSystem::BackendFactory& Factory() {
  static AudioSystem::BackendFactory factory;
  return factory;
}

void NullAudioBackend::Mirror(const AudioFrame& frame) {
  voices_.assign(frame.voices.begin(), frame.voices.end());
  ++frames_;
}

AudioSystem::AudioSystem() : world_(World::CurrentOrNull()) {
  // Starting at the world's present time keeps earlier time out of the first step: created at 12.0
  // s and synced at 12.5 s, sources advance 0.5 s.
  if (world_) clock_ = world_->time().unscaledTime;
  if (Factory()) backend_ = Factory()();
  // Covers both an unset factory and one that returned null, so backend() can always dereference.
  if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Current() { return World::Current().GetSubsystem<AudioSystem>(); }

AudioSystem* AudioSystem::CurrentOrNull() {
  World* w = World::CurrentOrNull();
  return w ? w->FindSubsystem<AudioSystem>() : nullptr;
}

void AudioSystem::SetBackendFactory(BackendFactory factory) { Factory() = std::move(factory); }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

void AudioSystem::Sync() {
  if (!world_) return;
  const double now = world_->time().unscaledTime;
  // Further calls in the same frame stop here, so no source advances twice.
  if (now <= clock_) return;
  const double dt = now - clock_;
  clock_ = now;
  // A source that ends may be disabled by nobody; walking a copy keeps this safe anyway.
  const std::vector<AudioSource*> sources = sources_;
  for (AudioSource* s : sources) s->Advance(dt, listenerPaused_);
}

void AudioSystem::SetListenerVolume(float v) { listenerVolume_ = std::clamp(v, 0.0f, 1.0f); }

void AudioSystem::SetListenerPaused(bool p) {
  // Time already elapsed is advanced under the old pause state before the new one applies.
  Sync();
  listenerPaused_ = p;
}

std::vector<AudioVoiceState> AudioSystem::Voices() const {
  std::vector<AudioVoiceState> out;
  for (const AudioSource* s : sources_) s->AppendVoices(out, *this);
  return out;
}

void AudioSystem::EndFrame() {
  Sync();
  const std::vector<AudioVoiceState> voices = Voices();
  AudioFrame frame;
  frame.voices = voices;
  frame.time = clock_;
  frame.listenerVolume = listenerVolume_;
  frame.listenerPaused = listenerPaused_;
  backend_->Mirror(frame);
}

void AudioSystem::Join(AudioSource* source) {
  // Binary search keeps the list sorted by instance id and makes a second Join of the same source
  // do nothing.
  auto it = std::lower_bound(sources_.begin(), sources_.end(), source, [](const AudioSource* a, const AudioSource* b) {
    return a->GetInstanceID() < b->GetInstanceID();
  });
  if (it == sources_.end() || *it != source) sources_.insert(it, source);
}

void AudioSystem::Leave(AudioSource* source) { std::erase(sources_, source); }

}  // namespace engine
