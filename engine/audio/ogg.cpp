// Ogg Vorbis decoding for AudioClip, through libvorbisfile reading from memory.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/log/log.h"

namespace engine {

namespace {

// Game sounds are short: a file past these is refused rather than decoded
// into hundreds of megabytes, whatever its header claims.
constexpr size_t kMaxOggBytes = 16u << 20;
// For stereo at 44100 Hz this allows about 190 seconds.
constexpr size_t kMaxSamples = 1u << 24;  // interleaved floats, 64 MiB
constexpr int kMaxHoles = 64;             // gaps in a damaged stream before it is given up

// The decoder's cursor over the caller's bytes. Read and Seek both keep `at` within the size, so
// the subtraction in Read cannot wrap.
struct MemoryReader {
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

// Follows fread: it copies whole items only and returns their count, 0 at the end. With 10 bytes
// left, size 4 and count 5, it copies 2 items and moves 8 bytes.
size_t Read(void* out, size_t size, size_t count, void* source) {
  auto* r = static_cast<MemoryReader*>(source);
  if (size == 0) return 0;
  const size_t n = std::min(count, (r->bytes.size() - r->at) / size);
  std::memcpy(out, r->bytes.data() + r->at, n * size);
  r->at += n * size;
  return n;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
  auto* r = static_cast<MemoryReader*>(source);
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->at)
                                                                 : static_cast<ogg_int64_t>(r->bytes.size());
  const ogg_int64_t to = base + offset;
  // The exact end is a valid target, since the decoder seeks there to measure the file. A refused
  // seek leaves the position unchanged.
  if (to < 0 || to > static_cast<ogg_int64_t>(r->bytes.size())) return -1;
  r->at = static_cast<size_t>(to);
  return 0;
}

long Tell(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->at); }

// Releases the decoder on every return path, but only once `open` says that opening succeeded.
struct VorbisFile {
  OggVorbis_File file{};
  bool open = false;
  ~VorbisFile() {
    if (open) ov_clear(&file);
  }
};

}  // namespace

std::shared_ptr<AudioClip> AudioClip::DecodeOggVorbis(std::span<const uint8_t> bytes, std::string name) {
  auto refuse = [&name](const std::string& why) {
    Log::Error("AudioClip " + name + ": bad Ogg Vorbis file: " + why);
    return std::shared_ptr<AudioClip>();
  };
  if (bytes.empty()) return refuse("no data");
  if (bytes.size() > kMaxOggBytes) return refuse("larger than " + std::to_string(kMaxOggBytes >> 20) + " MiB");

  MemoryReader reader{bytes};
  // The close callback is null because the bytes belong to the caller.
  const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
  VorbisFile vorbis;
  const int opened = ov_open_callbacks(&reader, &vorbis.file, nullptr, 0, callbacks);
  if (opened != 0) return refuse("decoder error " + std::to_string(opened));
  vorbis.open = true;

  const vorbis_info* info = ov_info(&vorbis.file, -1);
  if (!info || info->channels < 1 || info->channels > 8 || info->rate < 1 || info->rate > 384000)
    return refuse("unsupported channels or rate");
  const int channels = info->channels;
  const long rate = info->rate;

  std::vector<float> samples;
  int holes = 0;
  for (;;) {
    float** pcm = nullptr;
    int link = 0;
    // Returns frames per channel, 0 at the end or a negative code. The pcm buffers belong to the
    // decoder and last only until the next call, so they are copied out below.
    const long frames = ov_read_float(&vorbis.file, &pcm, 4096, &link);
    if (frames == 0) break;
    // A hole is a recoverable gap: the first 64 are skipped and the 65th refuses the file.
    if (frames == OV_HOLE) {
      if (++holes > kMaxHoles) return refuse("too damaged");
      continue;
    }
    if (frames < 0) return refuse("decoder error " + std::to_string(frames));
    // An Ogg file may chain several streams, each with its own format, but a clip has a single
    // channel count and rate.
    const vorbis_info* linkInfo = ov_info(&vorbis.file, link);
    if (!linkInfo || linkInfo->channels != channels || linkInfo->rate != rate)
      return refuse("format changes inside the file");
    if (samples.size() + static_cast<size_t>(frames) * static_cast<size_t>(channels) > kMaxSamples)
      return refuse("too long");
    // The decoder gives one array per channel; the clip gets them interleaved, so stereo becomes
    // L0 R0 L1 R1.
    for (long f = 0; f < frames; ++f)
      for (int c = 0; c < channels; ++c) samples.push_back(pcm[c][f]);
  }
  if (samples.empty()) return refuse("no samples");
  return FromSamples(std::move(name), std::move(samples), channels, static_cast<int>(rate));
}

}  // namespace engine
