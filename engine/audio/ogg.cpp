// Ogg Vorbis decoding for AudioClip, through stb_vorbis.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <climits>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/log/log.h"

namespace engine {

namespace {
constexpr long long kMaxSamples = 1LL << 28;
}

std::shared_ptr<AudioClip> AudioClip::DecodeOggVorbis(std::span<const uint8_t> bytes, std::string name) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
    Log::Error("AudioClip " + name + ": bad Ogg Vorbis file: no data");
    return nullptr;
  }
  int error = 0;
  stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
  if (!v) {
    Log::Error("AudioClip " + name + ": bad Ogg Vorbis file (decoder error " + std::to_string(error) + ")");
    return nullptr;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(v);
  const long long expected = static_cast<long long>(stb_vorbis_stream_length_in_samples(v));
  if (info.channels < 1 || info.channels > 16 || info.sample_rate < 1 || expected * info.channels > kMaxSamples) {
    stb_vorbis_close(v);
    Log::Error("AudioClip " + name + ": bad Ogg Vorbis file: unsupported format or too long");
    return nullptr;
  }
  std::vector<float> samples;
  samples.reserve(static_cast<size_t>(expected) * static_cast<size_t>(info.channels));
  std::vector<float> chunk(4096 * static_cast<size_t>(info.channels));
  for (;;) {
    const int frames =
        stb_vorbis_get_samples_float_interleaved(v, info.channels, chunk.data(), static_cast<int>(chunk.size()));
    if (frames <= 0) break;
    samples.insert(samples.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(frames) * info.channels);
    if (static_cast<long long>(samples.size()) > kMaxSamples) {
      stb_vorbis_close(v);
      Log::Error("AudioClip " + name + ": bad Ogg Vorbis file: too long");
      return nullptr;
    }
  }
  stb_vorbis_close(v);
  return FromSamples(std::move(name), std::move(samples), info.channels, static_cast<int>(info.sample_rate));
}

}  // namespace engine
