// RIFF/WAVE reading and writing for AudioClip.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/log/log.h"

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
// Marks a longer format chunk that holds the actual encoding further in; DecodeWav replaces this
// value with that code.
constexpr uint16_t kFormatExtensible = 0xFFFE;
// Larger files are not sound effects or music we ship; refuse rather than allocate gigabytes.
constexpr size_t kMaxSamples = size_t{1} << 28;

// Assembling from single bytes works at any alignment and on any host byte order.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// Returns null so that a decoder can log and leave in one statement.
std::shared_ptr<AudioClip> Fail(const std::string& name, const std::string& why) {
  Log::Error("AudioClip " + name + ": bad WAV file: " + why);
  return nullptr;
}

// Relies on DecodeWav having checked the encoding: a float that is not 32 bits wide must be 64,
// and the default integer case must be 32 bits.
float ReadSample(const uint8_t* p, uint16_t format, uint16_t bits) {
  if (format == kFormatFloat) {
    if (bits == 32) {
      float f;
      std::memcpy(&f, p, 4);
      return f;
    }
    double d;
    std::memcpy(&d, p, 8);
    return static_cast<float>(d);
  }
  switch (bits) {
    case 8:
      // 8-bit samples are unsigned with silence at 128, so 0 gives -1 and 255 gives about 0.992.
      return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16:
      return static_cast<float>(static_cast<int16_t>(U16(p))) / 32768.0f;
    case 24: {
      // The three bytes go into the top of the word so that their sign bit becomes the word's;
      // shifting back down by 8 then extends the sign. FF FF FF becomes FFFFFF00, then -1.
      int32_t v = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                       static_cast<uint32_t>(p[2]) << 24);
      return static_cast<float>(v >> 8) / 8388608.0f;
    }
    default:
      return static_cast<float>(static_cast<int32_t>(U32(p))) / 2147483648.0f;
  }
}

// Writes little-endian fields into a buffer that is already large enough.
struct Writer {
  // Moves on with every write and is not checked against the end, so the caller must size the
  // buffer for all fields.
  uint8_t* at;
  void U16(uint16_t v) {
    *at++ = static_cast<uint8_t>(v & 0xFF);
    *at++ = static_cast<uint8_t>(v >> 8);
  }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) *at++ = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
  }
  void Tag(const char* tag) {
    std::memcpy(at, tag, 4);
    at += 4;
  }
};

}  // namespace

std::shared_ptr<AudioClip> AudioClip::DecodeWav(std::span<const uint8_t> bytes, std::string name) {
  const uint8_t* b = bytes.data();
  const size_t size = bytes.size();
  if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
    return Fail(name, "no RIFF/WAVE header");

  bool haveFormat = false;
  uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
  uint32_t rate = 0;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  size_t at = 12;
  // A chunk needs its full 8-byte header; fewer bytes left over at the end are ignored.
  while (at + 8 <= size) {
    const uint8_t* chunk = b + at;
    const uint32_t chunkSize = U32(chunk + 4);
    const size_t bodyAt = at + 8;
    const size_t available = size - bodyAt;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (chunkSize < 16 || available < 16) return Fail(name, "short format chunk");
      const uint8_t* f = b + bodyAt;
      format = U16(f);
      channels = U16(f + 2);
      rate = U32(f + 4);
      blockAlign = U16(f + 12);
      bits = U16(f + 14);
      if (format == kFormatExtensible) {
        if (chunkSize < 40 || available < 40) return Fail(name, "short extensible format chunk");
        format = U16(f + 24);  // the sub-format GUID starts with the plain format code
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The walk ends at the first data chunk, so the format chunk has to come before it.
      data = b + bodyAt;
      dataSize = std::min<size_t>(chunkSize, available);
      if (dataSize < chunkSize) Log::Warning("AudioClip " + name + ": WAV data is cut short; reading what is there");
      break;
    }
    // Chunks are padded to an even length.
    const size_t next = bodyAt + static_cast<size_t>(chunkSize) + (chunkSize & 1u);
    // Stops if the sum wrapped around, which would otherwise send the walk backwards. Normally a
    // 5-byte chunk at 12 has its body at 20 and, with one pad byte, the next chunk at 26.
    if (next <= at) break;
    at = next;
  }
  if (!haveFormat) return Fail(name, "no format chunk before the data");
  if (!data) return Fail(name, "no data chunk");
  const bool intOk = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool floatOk = format == kFormatFloat && (bits == 32 || bits == 64);
  if (!intOk && !floatOk)
    return Fail(name,
                "unsupported encoding (format " + std::to_string(format) + ", " + std::to_string(bits) + " bits)");
  if (channels == 0 || channels > 16 || rate == 0 || rate > 384000)
    return Fail(name, std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz");
  const size_t bytesPerSample = bits / 8u;
  // Cannot be 0 after the checks above, so the division below is valid.
  const size_t frameBytes = bytesPerSample * channels;
  // A block size of 0 is tolerated as unstated; any other value must agree, because samples are
  // read as tightly packed.
  if (blockAlign != 0 && blockAlign != frameBytes) return Fail(name, "block size does not match the format");

  // Rounds down, dropping an incomplete last frame: 10 bytes of 16-bit stereo give 2 frames and
  // leave 2 bytes unread.
  const size_t frames = dataSize / frameBytes;
  if (frames * channels > kMaxSamples) return Fail(name, "too long");
  std::vector<float> samples(frames * channels);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = ReadSample(data + i * bytesPerSample, format, bits);
  return FromSamples(std::move(name), std::move(samples), channels, static_cast<int>(rate));
}

std::vector<uint8_t> AudioClip::EncodeWav16() const {
  // Comes first because both the buffer size and the header sizes are taken from data_.
  MakePendingSamples();
  const uint32_t dataBytes = static_cast<uint32_t>(data_.size() * 2);
  std::vector<uint8_t> out(44 + static_cast<size_t>(dataBytes));
  Writer w{out.data()};
  w.Tag("RIFF");
  // The RIFF size leaves out its own tag and size field: 44 header bytes minus 8 is 36.
  w.U32(36 + dataBytes);
  w.Tag("WAVE");
  w.Tag("fmt ");
  w.U32(16);
  w.U16(kFormatPcm);
  w.U16(static_cast<uint16_t>(channels_));
  w.U32(static_cast<uint32_t>(frequency_));
  // Bytes per second: 44100 Hz stereo gives 44100 x 2 x 2 = 176400.
  w.U32(static_cast<uint32_t>(frequency_ * channels_ * 2));
  w.U16(static_cast<uint16_t>(channels_ * 2));
  w.U16(16);
  w.Tag("data");
  w.U32(dataBytes);
  for (float f : data_) {
    const float c = std::clamp(f, -1.0f, 1.0f);
    // Clamped samples map to -32767..32767, so -32768 is never written. DecodeWav divides by
    // 32768, so 1.0 reads back as about 0.99997.
    w.U16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
  }
  return out;
}

}  // namespace engine
