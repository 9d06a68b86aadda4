#include "engine/render/texture.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <vector>

#include "engine/log/log.h"

namespace engine {
namespace {

std::vector<uint8_t> EncodePng(int w, int h, const std::vector<uint8_t>& rgbaTopRowFirst) {
  std::vector<uint8_t> out;
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        auto* v = static_cast<std::vector<uint8_t>*>(ctx);
        v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
      },
      &out, w, h, 4, rgbaTopRowFirst.data(), w * 4);
  return out;
}

TEST(TextureTest, PngDecodesWithRowZeroAtTheBottom) {
  // As stored in the file: top row red, green; bottom row blue, half-transparent white.
  const std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  const auto png = EncodePng(2, 2, pixels);
  ASSERT_FALSE(png.empty());
  auto tex = Texture2D::LoadImage(png, "corners");
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->width(), 2);
  EXPECT_EQ(tex->height(), 2);
  EXPECT_EQ(tex->name(), "corners");
  EXPECT_EQ(tex->GetPixel(0, 0), Color::blue());
  EXPECT_EQ(tex->GetPixel(0, 1), Color::red());
  EXPECT_EQ(tex->GetPixel(1, 1), Color::green());
  EXPECT_EQ(tex->GetPixels32()[1], (Color32{255, 255, 255, 128}));
  EXPECT_EQ(tex->rawData().size(), 16u);
}

TEST(TextureTest, UnreadableBytesGiveNullAndAnError) {
  const std::vector<uint8_t> junk = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  ScopedLogCapture log;
  EXPECT_EQ(Texture2D::LoadImage(junk, "junk"), nullptr);
  EXPECT_EQ(Texture2D::LoadImage({}, "empty"), nullptr);
  EXPECT_EQ(Texture2D::LoadFile("/nonexistent/picture.png"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_EQ(Texture2D::LoadResource("../outside"), nullptr);
  EXPECT_TRUE(log.ContainsError("refused"));
}

TEST(TextureTest, MadeInCodeAndEditedPixelByPixel) {
  Texture2D tex(3, 2, Color::black());
  const uint64_t v = tex.version();
  tex.SetPixel(2, 1, Color::yellow());
  tex.SetPixel(5, 5, Color::red());  // outside: ignored
  tex.Apply();
  EXPECT_GT(tex.version(), v);
  EXPECT_EQ(ToColor32(tex.GetPixel(2, 1)), ToColor32(Color::yellow()));
  EXPECT_EQ(tex.GetPixel(9, 9), tex.GetPixel(2, 1)) << "reads clamp to the edge";
  {
    ScopedLogCapture log;
    EXPECT_FALSE(tex.SetPixels32(std::vector<Color32>(5)));
    EXPECT_TRUE(log.ContainsError());
  }
  EXPECT_TRUE(tex.SetPixels32(std::vector<Color32>(6, Color32{1, 2, 3, 4})));
  EXPECT_EQ(tex.GetPixels32()[5], (Color32{1, 2, 3, 4}));
}

}  // namespace
}  // namespace engine
