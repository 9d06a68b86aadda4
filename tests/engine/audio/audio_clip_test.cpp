/*
 * Checks how audio clips are decoded, synthesised, read and written, mostly with files built in
 * memory. Small helpers assemble WAV bytes from a layout, and the tests hand them to the decoder
 * and compare the resulting float samples. Refused input is expected to give a null clip and a
 * logged error, while WAV data that is merely cut short gives a shorter clip and a warning. Tones
 * are generated lazily, so several tests check that the first access, by whichever route, yields
 * the same samples.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <cstring>

#include "engine/log/log.h"

namespace engine {
namespace {

// A WAV file built field by field, so each broken variant differs in one place.
struct WavLayout {
  // Format 1 is integer PCM and 3 is IEEE float, as in the WAV standard. The defaults describe
  // 16-bit stereo, so one frame is 4 bytes.
  uint16_t format = 1, channels = 2, bits = 16;
  uint32_t rate = 8000;
  bool extraChunk = true;  // an odd-sized chunk before the data, padded
  // Sample bytes copied into the data chunk as they are; they have to match the format fields
  // above.
  std::vector<uint8_t> data;
};

// Writes the low `bytes` bytes of v, lowest first, as RIFF requires: 8000 in 4 bytes becomes 40 1F
// 00 00 in hex.
void Put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Chunk names are exactly four characters with no terminator, so t must hold at least four.
void Tag(std::vector<uint8_t>& out, const char* t) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
}

// The body is built first because the RIFF header stores its size, which counts everything after
// that size field, "WAVE" included.
std::vector<uint8_t> BuildWav(const WavLayout& s) {
  std::vector<uint8_t> body;
  Tag(body, "WAVE");
  Tag(body, "fmt ");
  Put(body, 16, 4);
  Put(body, s.format, 2);
  Put(body, s.channels, 2);
  Put(body, s.rate, 4);
  // Bytes per second, then bytes per frame: 8000 · 2 · 16 / 8 = 32000 and 2 · 16 / 8 = 4 with the
  // defaults.
  Put(body, s.rate * s.channels * s.bits / 8, 4);
  Put(body, s.channels * s.bits / 8, 2);
  Put(body, s.bits, 2);
  if (s.extraChunk) {
    Tag(body, "LIST");
    // The declared size is 3 though 4 bytes follow. A reader that skips only 3 lands on the pad
    // byte and misreads the next chunk name.
    Put(body, 3, 4);
    for (uint8_t c : {'a', 'b', 'c', '\0'}) body.push_back(c);  // 3 bytes and a pad byte
  }
  Tag(body, "data");
  Put(body, static_cast<uint32_t>(s.data.size()), 4);
  for (uint8_t b : s.data) body.push_back(b);
  std::vector<uint8_t> out;
  Tag(out, "RIFF");
  Put(out, static_cast<uint32_t>(body.size()), 4);
  for (uint8_t b : body) out.push_back(b);
  return out;
}

// Negative samples go out as two's complement, so -32768 becomes the bytes 00 80 in hex.
std::vector<uint8_t> Pcm16(std::initializer_list<int16_t> samples) {
  std::vector<uint8_t> out;
  for (int16_t v : samples) Put(out, static_cast<uint16_t>(v), 2);
  return out;
}

TEST(AudioClipTest, DecodesATinyStereoPcmFile) {
  WavLayout wav;
  wav.data = Pcm16({0, 16384, -32768, 32767, 8192, -8192});
  auto clip = AudioClip::DecodeWav(BuildWav(wav), "tiny");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "tiny");
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 8000);
  // samples() counts frames, not single values: 6 values over 2 channels make 3.
  EXPECT_EQ(clip->samples(), 3);
  EXPECT_FLOAT_EQ(clip->length(), 3.0f / 8000.0f);
  // 16-bit values are divided by 32768, so -32768 gives exactly -1 while 32767 stays just below 1.
  const std::vector<float> expected = {0, 0.5f, -1, 32767 / 32768.0f, 0.25f, -0.25f};
  EXPECT_EQ(std::vector<float>(clip->data().begin(), clip->data().end()), expected);
}

TEST(AudioClipTest, DecodesEightBitAndFloatSamples) {
  WavLayout u8;
  u8.channels = 1;
  u8.bits = 8;
  u8.extraChunk = false;
  // 8-bit WAV samples are unsigned with silence at 128, so each decodes as (v - 128) / 128: 192
  // gives 0.5 and 0 gives -1.
  u8.data = {128, 255, 0, 192};
  auto a = AudioClip::DecodeWav(BuildWav(u8), "u8");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(std::vector<float>(a->data().begin(), a->data().end()), (std::vector<float>{0, 127 / 128.0f, -1, 0.5f}));

  WavLayout f32;
  f32.format = 3;
  f32.channels = 1;
  f32.bits = 32;
  const float values[] = {0.25f, -0.75f};
  f32.data.resize(sizeof(values));
  std::memcpy(f32.data.data(), values, sizeof(values));
  auto b = AudioClip::DecodeWav(BuildWav(f32), "f32");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(std::vector<float>(b->data().begin(), b->data().end()), (std::vector<float>{0.25f, -0.75f}));
}

TEST(AudioClipTest, BrokenWavFilesAreRefusedWithAnError) {
  WavLayout good;
  good.data = Pcm16({1, 2, 3, 4});
  const auto goodBytes = BuildWav(good);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  // 12 bytes hold "RIFF", the size and "WAVE", with no chunk after them.
  cases.push_back({"header only", std::vector<uint8_t>(goodBytes.begin(), goodBytes.begin() + 12)});
  // 24 bytes add the 8-byte header of the format chunk and only 4 of its 16 bytes.
  cases.push_back({"cut inside the format", std::vector<uint8_t>(goodBytes.begin(), goodBytes.begin() + 24)});
  // Changes one field on a copy of the good layout, so each refusal has a single cause.
  auto withSpec = [&](auto change) {
    WavLayout s = good;
    change(s);
    return BuildWav(s);
  };
  cases.push_back({"12-bit samples", withSpec([](WavLayout& s) { s.bits = 12; })});
  cases.push_back({"no channels", withSpec([](WavLayout& s) { s.channels = 0; })});
  cases.push_back({"compressed format", withSpec([](WavLayout& s) { s.format = 2; })});
  cases.push_back({"zero rate", withSpec([](WavLayout& s) { s.rate = 0; })});
  auto noData = goodBytes;
  // The file ends with 8 bytes of samples preceded by the chunk's 4-byte name and 4-byte size, so
  // the name starts 16 bytes before the end.
  std::memcpy(noData.data() + noData.size() - 8 - 8, "junk", 4);  // rename the data chunk
  cases.push_back({"no data chunk", noData});
  for (const Case& c : cases) {
    // A fresh capture per case keeps an earlier error from satisfying a later check.
    ScopedLogCapture log;
    EXPECT_EQ(AudioClip::DecodeWav(c.bytes, "bad"), nullptr) << c.what;
    EXPECT_TRUE(log.ContainsError("bad")) << c.what;
  }
}

TEST(AudioClipTest, TruncatedDataKeepsTheWholeFramesThatArrived) {
  WavLayout wav;
  wav.extraChunk = false;
  wav.data = Pcm16({100, 200, 300, 400, 500, 600});
  auto bytes = BuildWav(wav);
  // 9 of the 12 data bytes remain. At 4 bytes per frame that is two whole frames, and the ninth
  // byte is dropped.
  bytes.resize(bytes.size() - 3);  // half of the last frame is gone
  ScopedLogCapture log;
  auto clip = AudioClip::DecodeWav(bytes, "cut");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->samples(), 2);
  EXPECT_TRUE(log.ContainsWarning("cut short"));
}

TEST(AudioClipTest, ToneRoundTripsThroughWav) {
  auto tone = AudioClip::Tone("ping", 1000, 0.05f, 0.5f, Waveform::Square, 8000);
  ASSERT_NE(tone, nullptr);
  EXPECT_EQ(tone->samples(), 400);
  EXPECT_EQ(tone->data()[0], 0) << "faded in, so it starts without a click";
  float peak = 0;
  for (float f : tone->data()) peak = std::max(peak, std::abs(f));
  EXPECT_NEAR(peak, 0.5f, 1e-6f);
  auto back = AudioClip::DecodeWav(tone->EncodeWav16(), "ping");
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->samples(), tone->samples());
  // The tolerance is just over one 16-bit step (1/32768), the precision lost by writing the floats
  // as 16-bit samples.
  for (int i = 0; i < tone->samples(); ++i) EXPECT_NEAR(back->data()[i], tone->data()[i], 1.0f / 32000);
}

TEST(AudioClipTest, ToneSamplesAreMadeOnFirstUseAndFollowTheWaveform) {
  // 8,000 frames a second: a 40-frame fade at each end, full amplitude between.
  struct Case {
    Waveform waveform;
    float hz;
    int frame;
    float expected;  // at amplitude 0.5
  };
  // Phase is the fractional part of frame · hz / 8000. At 1000 Hz frame 102 is 12.75 periods,
  // phase 0.75, where the sawtooth gives 0.5 · (2 · 0.75 - 1) = 0.25. The triangle peaks at phase
  // 0.5 and crosses zero at 0.75. The frames used lie between the fades.
  const Case cases[] = {
      {Waveform::Square, 1000, 100, -0.5f},  // phase 0.5
      {Waveform::Square, 1000, 104, 0.5f},   // phase 0
      {Waveform::Sine, 2000, 101, 0.5f},     // phase 0.25
      {Waveform::Sine, 2000, 103, -0.5f},    // phase 0.75
      {Waveform::Triangle, 1000, 100, 0.5f},
      {Waveform::Triangle, 1000, 102, 0.0f},
      {Waveform::Sawtooth, 1000, 102, 0.25f},
  };
  for (const Case& c : cases) {
    auto tone = AudioClip::Tone("t", c.hz, 0.05f, 0.5f, c.waveform, 8000);
    ASSERT_NE(tone, nullptr);
    // Asking for the frame count or length must not generate anything; data() does.
    EXPECT_FALSE(tone->samplesMade());
    EXPECT_EQ(tone->samples(), 400) << "known before the samples are";
    EXPECT_FLOAT_EQ(tone->length(), 0.05f);
    EXPECT_NEAR(tone->data()[static_cast<size_t>(c.frame)], c.expected, 1e-5f) << static_cast<int>(c.waveform);
    EXPECT_TRUE(tone->samplesMade());
    EXPECT_EQ(tone->data().size(), 400u);
  }
}

TEST(AudioClipTest, ATonePlaysTheSameSamplesHoweverItIsFirstRead) {
  // Noise is the telling waveform here: separate clips made with the same arguments have to
  // produce identical samples.
  auto byData = AudioClip::Tone("n", 0, 0.05f, 0.7f, Waveform::Noise, 8000);
  auto byGet = AudioClip::Tone("n", 0, 0.05f, 0.7f, Waveform::Noise, 8000);
  auto bySet = AudioClip::Tone("n", 0, 0.05f, 0.7f, Waveform::Noise, 8000);
  std::vector<float> got(400);
  ASSERT_TRUE(byGet->GetData(got, 0));
  const std::vector<float> made(byData->data().begin(), byData->data().end());
  EXPECT_EQ(got, made);
  const float written = 0.125f;
  // Writing one frame to a clip whose samples are not made yet must generate the rest first, or
  // the other 399 would differ from the tone.
  ASSERT_TRUE(bySet->SetData(std::span<const float>(&written, 1), 100));
  for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(bySet->data()[i], i == 100 ? written : made[i]) << i;
  // A write raises the version by one, while generating the samples sets neither clip apart from
  // the other.
  EXPECT_EQ(bySet->version(), byData->version() + 1);
}

TEST(AudioClipTest, UnknownOrBrokenFilesAreRefused) {
  // Starts with the Ogg page marker, so it is recognised as Ogg but holds no usable stream.
  const std::vector<uint8_t> fakeOgg = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2};
  const std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
  ScopedLogCapture log;
  EXPECT_EQ(AudioClip::Decode(fakeOgg, "fake"), nullptr);
  EXPECT_EQ(AudioClip::Decode(text, "text"), nullptr);
  EXPECT_EQ(AudioClip::LoadFile("/nonexistent/sound.wav"), nullptr);
  EXPECT_EQ(AudioClip::LoadResource("../../etc/passwd"), nullptr);
  // Four refusals, one error each.
  EXPECT_EQ(log.Count(LogLevel::Error), 4);
}

// Reads a whole corpus file in binary mode. A file that cannot be opened gives an empty vector,
// not an exception.
std::vector<uint8_t> OggCorpus(const std::string& file) {
  std::ifstream in(std::string(COLLECTION_SOURCE_DIR) + "/tests/fuzz/corpus/ogg/" + file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AudioClipTest, OggVorbisDecodesMonoAndStereo) {
  struct Case {
    const char* file;
    int channels;
    int frequency;
  };
  for (const Case& c : {Case{"tone-mono.ogg", 1, 8000}, Case{"tone-stereo.ogg", 2, 11025}}) {
    auto clip = AudioClip::Decode(OggCorpus(c.file), c.file);
    ASSERT_NE(clip, nullptr) << c.file;
    EXPECT_EQ(clip->channels(), c.channels) << c.file;
    EXPECT_EQ(clip->frequency(), c.frequency) << c.file;
    EXPECT_NEAR(clip->length(), 0.05f, 0.01f) << c.file;
  }
}

TEST(AudioClipTest, DamagedOggFilesAreRefusedOrDecodedWithoutHarm) {
  ScopedLogCapture log;
  // Damaged audio packets may still decode to part of the sound or to noise;
  // what matters is no crash, no leak and a clip no longer than the original.
  for (const char* file : {"regression-truncated.ogg", "regression-scrambled.ogg"}) {
    if (auto clip = AudioClip::DecodeOggVorbis(OggCorpus(file), file)) {
      EXPECT_LE(clip->samples(), 8000) << file;
    }
  }
  // 17 MiB of zeros, which has to be refused with an error; this also guarantees the count below,
  // whatever the two damaged files do.
  std::vector<uint8_t> huge(17u << 20, 0);
  EXPECT_EQ(AudioClip::DecodeOggVorbis(huge, "huge"), nullptr);
  EXPECT_GE(log.Count(LogLevel::Error), 1);
}

TEST(AudioClipTest, GetAndSetDataWrapLikeALoopingRead) {
  auto clip = AudioClip::Create("buffer", 4, 1, 100);
  ASSERT_NE(clip, nullptr);
  const float in[] = {1, 2, 3};
  // Writing starts at frame 2 of 4: 1 and 2 fill frames 2 and 3, and 3 wraps round to frame 0.
  // Frame 1 keeps its initial 0.
  EXPECT_TRUE(clip->SetData(in, 2));
  float out[4];
  EXPECT_TRUE(clip->GetData(out, 0));
  EXPECT_EQ(std::vector<float>(out, out + 4), (std::vector<float>{3, 0, 1, 2}));
  // An offset equal to the clip's length is refused; only the run past the end wraps, not the
  // start.
  EXPECT_FALSE(clip->GetData(out, 4));
  ScopedLogCapture log;
  EXPECT_EQ(AudioClip::Create("bad", 10, 0, 44100), nullptr);
}

}  // namespace
}  // namespace engine
