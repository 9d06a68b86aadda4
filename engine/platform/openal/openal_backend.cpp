/*
 * Makes OpenAL sources follow the voices of each audio frame. Open sets up the device and context;
 * Mirror then starts a source for each new voice id that can get one, updates the sources it has
 * and deletes those whose voice has left the frame. BufferFor turns a clip's float samples into
 * 16-bit PCM for a new source. The backend owns the device, context, sources and buffers.
 */
#include "engine/platform/openal/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "engine/log/log.h"

namespace engine {

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open() {
  // Null asks for the default device.
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    Log::Warning("No sound device opens; the game runs silent");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    Log::Warning("No sound context; the game runs silent");
    // The context must be destroyed before its device is closed, on this path as in the
    // destructor.
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context));
}

OpenAlBackend::~OpenAlBackend() {
  // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
  // source.
  for (auto& [voice, source] : sources_) {
    alSourceStop(source);
    alDeleteSources(1, &source);
  }
  for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.id);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

unsigned OpenAlBackend::BufferFor(const AudioClip& clip) {
  Buffer& b = buffers_[&clip];
  if (b.id && b.version == clip.version() && !b.clip.expired()) return b.id;
  if (b.id) alDeleteBuffers(1, &b.id);
  b = Buffer{};
  const auto samples = clip.data();
  const int channels = clip.channels();
  // Core OpenAL has only mono and stereo formats. A result of 0 leaves the voice without a source,
  // and Mirror tries again next frame.
  if (samples.empty() || (channels != 1 && channels != 2) || clip.frequency() <= 0) return 0;
  std::vector<int16_t> pcm(samples.size());
  // Clamping comes before scaling, so 1.5 becomes 32767 instead of overflowing the 16-bit range.
  for (size_t i = 0; i < samples.size(); ++i)
    pcm[i] = static_cast<int16_t>(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f);
  ALuint id = 0;
  alGenBuffers(1, &id);
  alBufferData(id, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip.frequency());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &id);
    return 0;
  }
  b.id = id;
  b.version = clip.version();
  return id;
}

void OpenAlBackend::Mirror(const AudioFrame& frame) {
  std::unordered_set<uint64_t> seen;
  for (const AudioVoiceState& v : frame.voices) {
    // Not marked as seen, so a voice that has lost its clip also loses its source below.
    if (!v.clip) continue;
    seen.insert(v.voiceId);
    auto it = sources_.find(v.voiceId);
    if (it == sources_.end()) {
      const unsigned buffer = BufferFor(*v.clip);
      if (!buffer) continue;
      ALuint source = 0;
      alGenSources(1, &source);
      if (alGetError() != AL_NO_ERROR) continue;  // out of voices: this one stays silent
      alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
      // Relative to the listener at the default zero offset, so the source sits at the listener.
      alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
      // A voice first seen partway through starts at the model's time, not at the clip's
      // beginning.
      alSourcef(source, AL_SEC_OFFSET, v.time);
      it = sources_.emplace(v.voiceId, source).first;
      // Holds the clip alive for as long as its source exists.
      playing_[v.voiceId] = v.clip;
      alSourcePlay(source);
    }
    const ALuint source = it->second;
    // OpenAL cannot play backwards; such voices keep their time in the model but sound muted.
    const bool backwards = v.pitch <= 0;
    alSourcef(source, AL_GAIN, backwards ? 0.0f : std::max(0.0f, v.gain));
    // A pitch of 8 plays at 4; a backwards voice runs forward at 1 with zero gain.
    alSourcef(source, AL_PITCH, backwards ? 1.0f : std::clamp(v.pitch, 0.01f, 4.0f));
    alSourcei(source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    const bool paused = v.paused || frame.listenerPaused;
    if (paused && state == AL_PLAYING) alSourcePause(source);
    // Only a paused source is resumed: one that played to its end is AL_STOPPED and is not
    // restarted.
    if (!paused && state == AL_PAUSED) alSourcePlay(source);
  }
  for (auto it = sources_.begin(); it != sources_.end();) {
    if (seen.count(it->first)) {
      ++it;
      continue;
    }
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    playing_.erase(it->first);
    // Erasing returns the next iterator, so the loop advances only in the branch above.
    it = sources_.erase(it);
  }
  alListenerf(AL_GAIN, 1.0f);  // the listener's volume is already in every voice's gain
}

}  // namespace engine
