/*
 * Makes clips from silence, given samples, a tone recipe or encoded bytes, and reads and writes
 * their samples. LoadResource resolves a path for LoadFile, which reads the whole file and hands
 * it to Decode to pick a decoder. The factories return null on input they refuse. A tone holds
 * just its recipe and frame count at first, so code that touches data_ has to call
 * MakePendingSamples before it.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/log/log.h"
#include "engine/resources/resources.h"

namespace engine {

namespace {

constexpr int kMaxChannels = 16;
constexpr int kMaxFrequency = 384000;

// Zero has to be refused before going on: FromSamples takes a remainder by the channel count and
// tone synthesis divides by the frequency.
bool ValidFormat(int channels, int frequency, std::string_view name) {
  if (channels < 1 || channels > kMaxChannels || frequency < 1 || frequency > kMaxFrequency) {
    Log::Error("AudioClip " + std::string(name) + ": unsupported format (" + std::to_string(channels) +
               " channels at " + std::to_string(frequency) + " Hz)");
    return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
  if (!ValidFormat(channels, frequency, name) || lengthSamples < 0) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  clip->samples_ = lengthSamples;
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  // The cast comes before the product, so a long clip with many channels does not overflow int.
  clip->data_.assign(static_cast<size_t>(lengthSamples) * channels, 0.0f);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                                  int frequency) {
  if (!ValidFormat(channels, frequency, name)) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  // Cuts to whole frames: 7 stereo samples become 6, which is 3 frames.
  interleaved.resize(interleaved.size() - interleaved.size() % static_cast<size_t>(channels));
  clip->samples_ = static_cast<int>(interleaved.size() / static_cast<size_t>(channels));
  clip->data_ = std::move(interleaved);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float hz, float seconds, float amplitude,
                                           Waveform waveform, int frequency) {
  if (!ValidFormat(1, frequency, name)) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  clip->frequency_ = frequency;
  // Set now so that length() is right before synthesis: 0.5 s at 44100 Hz is 22050 frames.
  // Negative seconds give an empty clip.
  clip->samples_ = std::max(0, static_cast<int>(std::lround(static_cast<double>(seconds) * frequency)));
  clip->pendingTone_ = ToneRecipe{hz, amplitude, waveform};
  return clip;
}

// Const because reading a clip can trigger it; the members it fills are mutable. The recipe is
// copied out before the reset, which is what makes samplesMade() true and stops a second run.
void AudioClip::MakeToneSamples() const {
  const ToneRecipe tone = *pendingTone_;
  pendingTone_.reset();
  const int n = samples_;
  const int frequency = frequency_;
  std::vector<float> data(static_cast<size_t>(n));
  // One 200th of a second, 220 frames at 44100 Hz. The n / 2 limit keeps the two ramps from
  // overlapping: a 100-frame tone fades over 50. A single frame gives 0, which skips the division
  // below.
  const int fade = std::min(n / 2, frequency / 200);
  // The shift-and-xor steps would stay at zero forever from a zero seed, so this must not be 0.
  uint32_t noise = 0x12345678u;
  const double cyclesPerSample = static_cast<double>(tone.hz) / frequency;
  for (int i = 0; i < n; ++i) {
    // Computed from i instead of summed, so rounding errors do not build up over a long tone.
    const double phase = std::fmod(cyclesPerSample * i, 1.0);
    double v = 0;
    switch (tone.waveform) {
      case Waveform::Sine:
        v = std::sin(2.0 * 3.14159265358979323846 * phase);
        break;
      case Waveform::Square:
        v = phase < 0.5 ? 1.0 : -1.0;
        break;
      case Waveform::Triangle:
        // Rises from -1 at phase 0 to 1 at 0.5, then falls through 0 at 0.75.
        v = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        break;
      case Waveform::Sawtooth:
        v = 2.0 * phase - 1.0;
        break;
      case Waveform::Noise:
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        // The divisor is half the 32-bit range, so 0 maps to -1 and the largest value to 1.
        v = static_cast<double>(noise) / 2147483647.5 - 1.0;
        break;
    }
    double envelope = 1.0;
    if (fade > 0) envelope = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(n - 1 - i) / fade});
    data[static_cast<size_t>(i)] = static_cast<float>(v * envelope * std::clamp(tone.amplitude, 0.0f, 1.0f));
  }
  data_ = std::move(data);
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::span<const uint8_t> bytes, std::string name) {
  // The size test comes first, since comparing fewer than 4 bytes would read past the end.
  auto starts = [&](const char* magic) { return bytes.size() >= 4 && std::equal(magic, magic + 4, bytes.begin()); };
  if (starts("RIFF")) return DecodeWav(bytes, std::move(name));
  if (starts("OggS")) return DecodeOggVorbis(bytes, std::move(name));
  Log::Error("AudioClip " + name + ": not a WAV or Ogg Vorbis file");
  return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("AudioClip: cannot open " + file.string());
    return nullptr;
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Decode(bytes, file.stem().string());
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(std::string_view path) {
  // Has to precede the join below, because joining an absolute path would discard the root.
  if (!Resources::IsSafePath(path)) {
    Log::Error("AudioClip: refused resource path " + std::string(path));
    return nullptr;
  }
  const std::filesystem::path base = Resources::root() / std::filesystem::path(std::string(path));
  std::error_code ec;
  if (base.has_extension() && std::filesystem::is_regular_file(base, ec)) return LoadFile(base);
  for (const char* ext : {".wav", ".ogg"}) {
    std::filesystem::path candidate = base;
    // Appends instead of replacing, so "ui.click" tries "ui.click.wav".
    candidate += ext;
    if (std::filesystem::is_regular_file(candidate, ec)) return LoadFile(candidate);
  }
  Log::Warning("AudioClip: no sound resource " + std::string(path));
  return nullptr;
}

bool AudioClip::GetData(std::span<float> out, int offsetSamples) const {
  if (samples_ <= 0 || offsetSamples < 0 || offsetSamples >= samples_) return false;
  MakePendingSamples();
  const size_t total = data_.size();
  // Frames become sample indices: in a stereo clip of 3 frames, offset 2 starts at index 4 and
  // reads 4, 5, 0, 1. The samples_ test above also keeps total from being 0.
  size_t at = static_cast<size_t>(offsetSamples) * channels_;
  for (float& f : out) {
    f = data_[at];
    at = (at + 1) % total;
  }
  return true;
}

bool AudioClip::SetData(std::span<const float> in, int offsetSamples) {
  if (samples_ <= 0 || offsetSamples < 0 || offsetSamples >= samples_) return false;
  // A pending tone must be made first, or its later synthesis would overwrite what is written
  // here.
  MakePendingSamples();
  const size_t total = data_.size();
  size_t at = static_cast<size_t>(offsetSamples) * channels_;
  for (float f : in) {
    data_[at] = f;
    at = (at + 1) % total;
  }
  ++version_;
  return true;
}

}  // namespace engine
