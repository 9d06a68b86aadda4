/*
 * Checks PNG and JPEG decoding against small files from the fuzz corpus. Corpus loads the raw
 * bytes, which go to ReadImageInfo for the header or DecodeImage for RGBA pixels, along with
 * limits and a string that receives the reason for a refusal. The tests cover pixel layout,
 * accepted signatures, size limits and damaged input.
 */
#include "engine/render/image_codec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine {
namespace {

// A file that cannot be opened gives an empty vector, not an error, so a missing corpus file
// surfaces as a failed decode in the tests that expect success.
std::vector<uint8_t> Corpus(const std::string& file) {
  std::ifstream in(std::string(COLLECTION_SOURCE_DIR) + "/tests/fuzz/corpus/image/" + file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ImageCodecTest, PngAndJpegDecodeTopRowFirst) {
  std::string why;
  auto png = DecodeImage(Corpus("gradient-4x3.png"), {}, &why);
  ASSERT_TRUE(png) << why;
  EXPECT_EQ(png->width, 4);
  EXPECT_EQ(png->height, 3);
  // Has to be an ASSERT, because the indexing below would run past a shorter buffer. 4 x 3 pixels
  // of 4 bytes is 48.
  ASSERT_EQ(png->rgba.size(), 4u * 3 * 4);
  // Pixel (x 1, row 2 from the top): 60, 160, 200, half alpha only past x 1.
  const uint8_t* p = &png->rgba[(2 * 4 + 1) * 4];
  EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{60, 160, 200, 255}));
  // Last pixel of the top row: its alpha is byte (0 * 4 + 3) * 4 + 3 = 15.
  EXPECT_EQ(png->rgba[(0 * 4 + 3) * 4 + 3], 128);

  for (const char* file : {"gradient-8x8.jpg", "progressive-8x8.jpg"}) {
    auto jpeg = DecodeImage(Corpus(file), {}, &why);
    ASSERT_TRUE(jpeg) << file << ": " << why;
    EXPECT_EQ(jpeg->width, 8);
    EXPECT_EQ(jpeg->height, 8);
    // Top-left is dark red-blue; lossy, so only roughly.
    EXPECT_LT(jpeg->rgba[0], 40);
    EXPECT_GT(jpeg->rgba[2], 100);
    // JPEG carries no alpha, so the decoder has to fill in opaque.
    EXPECT_EQ(jpeg->rgba[3], 255);
  }
}

TEST(ImageCodecTest, OnlyPngAndJpegSignaturesAreRead) {
  struct Case {
    const char* file;
    const char* reason;
  };
  // The first two are turned away by their signature. The third gets past that check and is
  // refused for its dimensions, hence the different reason.
  for (const Case& c : {Case{"regression-16bit.pgm", "not a PNG or JPEG"}, Case{"regression-topdown.bmp", "not a PNG or JPEG"},
                        Case{"regression-huge-header.png", "pixels a side"}}) {
    std::string why;
    EXPECT_FALSE(DecodeImage(Corpus(c.file), {}, &why)) << c.file;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.file << ": " << why;
    EXPECT_FALSE(ReadImageInfo(Corpus(c.file), {}, &why)) << c.file;
  }
}

TEST(ImageCodecTest, LimitsApplyBeforeAnyPixelIsDecoded) {
  const auto png = Corpus("gradient-4x3.png");
  std::string why;
  // Both limits are inclusive: 4 x 3 is exactly 4 on its longer side and exactly 12 pixels.
  auto info = ReadImageInfo(png, {4, 12}, &why);
  ASSERT_TRUE(info) << why;
  EXPECT_EQ(info->format, ImageFormat::Png);
  EXPECT_EQ(info->width, 4);
  EXPECT_FALSE(ReadImageInfo(png, {3, 100}, &why)) << "side cap";
  // The side cap of 100 is met, so only the pixel count, 12 against 11, can cause this refusal.
  EXPECT_FALSE(DecodeImage(png, {100, 11}, &why)) << "pixel cap";
  EXPECT_NE(why.find("more than 11 pixels"), std::string::npos) << why;
}

TEST(ImageCodecTest, TruncatedAndDamagedFilesAreRefused) {
  for (const char* file : {"gradient-4x3.png", "gradient-8x8.jpg", "progressive-8x8.jpg"}) {
    const auto good = Corpus(file);
    // One byte is less than any signature, nine is one past the 8-byte PNG signature, and half the
    // file ends after decoding could have begun.
    for (size_t cut : {size_t{1}, size_t{9}, good.size() / 2}) {
      std::vector<uint8_t> shortened(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
      EXPECT_FALSE(DecodeImage(shortened, {})) << file << " cut at " << cut;
    }
  }
  EXPECT_FALSE(DecodeImage({}, {}));
}

}  // namespace
}  // namespace engine
