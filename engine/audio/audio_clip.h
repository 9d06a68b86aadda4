#pragma once
// Sound data: interleaved float samples in -1..1, decoded from WAV or Ogg
// Vorbis, or made in code (Tone for short generated effects).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Sawtooth, Noise };

class AudioClip {
 public:
  // Silent, `lengthSamples` frames of `channels` samples each.
  static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);
  // `interleaved` holds frames of `channels` samples; a trailing partial frame is dropped.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                                int frequency);
  // A mono tone of `hz` for `seconds`, at `amplitude` (0..1), with 5 ms
  // fades at both ends so it starts and stops without a click. Noise is
  // seeded, so the same call gives the same clip. Its length is known at
  // once; its samples are made the first time they are read or written, so a
  // scene's tones that never play cost nothing.
  static std::shared_ptr<AudioClip> Tone(std::string name, float hz, float seconds, float amplitude = 0.5f,
                                         Waveform waveform = Waveform::Sine, int frequency = 44100);

  // Null with a logged error when the bytes are not a readable file of that kind.
  static std::shared_ptr<AudioClip> DecodeWav(std::span<const uint8_t> bytes, std::string name);
  static std::shared_ptr<AudioClip> DecodeOggVorbis(std::span<const uint8_t> bytes, std::string name);
  // WAV or Ogg Vorbis, told apart by their first bytes.
  static std::shared_ptr<AudioClip> Decode(std::span<const uint8_t> bytes, std::string name);
  static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file);
  // Below the resource root, by relative path with or without its extension (.wav, then .ogg).
  static std::shared_ptr<AudioClip> LoadResource(std::string_view path);

  // 16-bit PCM WAV bytes of the clip (for tools and tests).
  std::vector<uint8_t> EncodeWav16() const;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Seconds.
  float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / static_cast<float>(frequency_) : 0; }
  // Frames (samples per channel).
  int samples() const { return samples_; }
  int channels() const { return channels_; }
  // Frames per second.
  int frequency() const { return frequency_; }
  std::span<const float> data() const {
    MakePendingSamples();
    return data_;
  }
  // Whether the samples exist yet (a tone's are made on first use).
  bool samplesMade() const { return !pendingTone_; }

  // Reads interleaved samples from frame `offsetSamples`, wrapping round the
  // end as a looping read does; false for an empty clip or bad offset.
  bool GetData(std::span<float> out, int offsetSamples) const;
  // Writes interleaved samples from frame `offsetSamples`, wrapping likewise.
  bool SetData(std::span<const float> in, int offsetSamples);
  // Grows with every change, so a backend knows when to upload again.
  uint64_t version() const { return version_; }

 private:
  struct ToneRecipe {
    float hz = 0, amplitude = 0;
    Waveform waveform = Waveform::Sine;
  };
  void MakePendingSamples() const {
    if (pendingTone_) MakeToneSamples();
  }
  void MakeToneSamples() const;

  std::string name_;
  int samples_ = 0, channels_ = 1, frequency_ = 44100;
  mutable std::vector<float> data_;
  mutable std::optional<ToneRecipe> pendingTone_;
  uint64_t version_ = 1;
};

}  // namespace engine
