/*
 * Checks a texture's pixel store from both ends: pictures decoded from bytes or edited in code,
 * and textures whose pixels are only made when something needs them. Row 0 is the bottom row
 * throughout, so pixel (x, y) sits at index y * width + x. The painted textures hold a callback
 * that runs at the first access to the pixels, be it a read or a write. The tests count its runs
 * and ask pixelsMade() before and after, so any accessor that touches pixels has to trigger the
 * painting first.
 */
#include "engine/render/texture.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <functional>
#include <vector>

#include "engine/log/log.h"

namespace engine {
namespace {

// Makes the PNG in memory, so the test needs no picture on disk. The input must hold w * h * 4
// bytes; if encoding fails nothing is appended and the result is empty, which the caller asserts
// against.
std::vector<uint8_t> EncodePng(int w, int h, const std::vector<uint8_t>& rgbaTopRowFirst) {
  std::vector<uint8_t> out;
  // The writer hands its bytes to the callback through the context pointer, here the output
  // vector. They are copied at once because the buffer belongs to the library. The last argument
  // is the stride, w * 4 bytes a row.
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
  // The file's third pixel, the first of its bottom row, is the origin after decoding; without the
  // flip this would be red.
  EXPECT_EQ(tex->GetPixel(0, 0), Color::blue());
  EXPECT_EQ(tex->GetPixel(0, 1), Color::red());
  EXPECT_EQ(tex->GetPixel(1, 1), Color::green());
  // Index 1 is x = 1 in row 0. The colour stays 255 beside an alpha of 128, so it is not
  // multiplied by alpha on loading.
  EXPECT_EQ(tex->GetPixels32()[1], (Color32{255, 255, 255, 128}));
  EXPECT_EQ(tex->rawData().size(), 16u);
}

TEST(TextureTest, UnreadableBytesGiveNullAndAnError) {
  const std::vector<uint8_t> junk = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  ScopedLogCapture log;
  EXPECT_EQ(Texture2D::LoadImage(junk, "junk"), nullptr);
  EXPECT_EQ(Texture2D::LoadImage({}, "empty"), nullptr);
  EXPECT_EQ(Texture2D::LoadFile("/nonexistent/picture.png"), nullptr);
  // One error for each failed load. Counted before the next call, since a refused path logs an
  // error of its own.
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
  // (9, 9) clamps to (2, 1), the last column and row. That it still reads yellow also shows the
  // red write at (5, 5) was dropped and not clamped onto the same pixel.
  EXPECT_EQ(tex.GetPixel(9, 9), tex.GetPixel(2, 1)) << "reads clamp to the edge";
  {
    ScopedLogCapture log;
    // A 3 by 2 texture takes exactly 6 colours; 5 are refused with false and an error.
    EXPECT_FALSE(tex.SetPixels32(std::vector<Color32>(5)));
    EXPECT_TRUE(log.ContainsError());
  }
  EXPECT_TRUE(tex.SetPixels32(std::vector<Color32>(6, Color32{1, 2, 3, 4})));
  EXPECT_EQ(tex.GetPixels32()[5], (Color32{1, 2, 3, 4}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Every lambda must be the first to touch its own fresh texture and has to return pixel (1, 2),
// the only one the painter colours.
TEST(PaintedTextureTest, PaintsOnceOnFirstUseWhateverTheUse) {
  // Each way in to the pixels paints first, and the picture is the painter's.
  const std::vector<std::function<Color(Texture2D&)>> firstUses = {
      [](Texture2D& t) { return t.GetPixel(1, 2); },
      [](Texture2D& t) { return ToColor(t.GetPixels32()[2 * 3 + 1]); },
      [](Texture2D& t) {
        const auto bytes = t.rawData();
        // Pixel (1, 2) in a width of 3 is index 7, four bytes each, so its red byte is at 28.
        const size_t at = (2 * 3 + 1) * 4;
        return ToColor(Color32{bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]});
      },
      [](Texture2D& t) {
        // Writing a different pixel has to run the painter too, otherwise the later read would
        // miss the red or the painting would cover the write.
        t.SetPixel(0, 0, Color::black());
        return t.GetPixel(1, 2);
      },
  };
  for (size_t i = 0; i < firstUses.size(); ++i) {
    int paints = 0;
    // The painter reads and writes through the same accessors that trigger it. They must not start
    // it again from inside, or the count would pass 1.
    auto t = Texture2D::CreatePainted(3, 4, [&paints](Texture2D& self) {
      ++paints;
      EXPECT_EQ(self.GetPixel(1, 2), Color(0, 0, 0, 0)) << "starts transparent black";
      self.SetPixel(1, 2, Color(1, 0, 0, 1));
    });
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 4);
    // Asking for the size must not count as a use of the pixels.
    EXPECT_FALSE(t->pixelsMade());
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(firstUses[i](*t), Color(1, 0, 0, 1)) << "use " << i;
    EXPECT_TRUE(t->pixelsMade());
    EXPECT_EQ(t->GetPixel(1, 2), Color(1, 0, 0, 1));
    EXPECT_EQ(t->GetPixels32().size(), 12u);
    EXPECT_EQ(paints, 1);
  }
}

TEST(PaintedTextureTest, WritesBeforeTheFirstReadLandOnThePainting) {
  auto t = Texture2D::CreatePainted(2, 2, [](Texture2D& self) {
    const Color32 blue{0, 0, 255, 255};
    self.SetPixels32(std::vector<Color32>(4, blue));
  });
  // The first touch is a write of the whole picture. If the painter ran only at the read below,
  // its blue would cover the red at (0, 0).
  EXPECT_TRUE(t->SetPixels32(std::vector<Color32>{{255, 0, 0, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}}));
  EXPECT_EQ(t->GetPixel(0, 0), Color(1, 0, 0, 1));
  EXPECT_EQ(t->GetPixel(1, 1), Color(0, 0, 1, 1));
  // A wrong-sized write is refused against the painted size, not an empty store.
  ScopedLogCapture log;
  // A null painter is accepted: the texture still knows its size of 2 by 2.
  auto fresh = Texture2D::CreatePainted(2, 2, nullptr);
  EXPECT_FALSE(fresh->SetPixels32(std::vector<Color32>(3)));
  EXPECT_TRUE(log.ContainsError("expected 4 pixels"));
}

TEST(PaintedTextureTest, ResizingFirstDropsThePainting) {
  int paints = 0;
  auto t = Texture2D::CreatePainted(2, 2, [&paints](Texture2D&) { ++paints; });
  // The painter was meant for 2 by 2 pixels, so after a resize it is forgotten and the read finds
  // 5 * 1 plain pixels.
  ASSERT_TRUE(t->Reinitialize(5, 1));
  EXPECT_EQ(t->GetPixels32().size(), 5u);
  EXPECT_EQ(paints, 0);
}

TEST(PaintedTextureTest, ARenderTargetHoldsNoPixelsUntilRead) {
  auto target = Texture2D::CreateRenderTarget(512, 256);
  EXPECT_TRUE(target->isRenderTarget());
  EXPECT_EQ(target->width(), 512);
  EXPECT_EQ(target->height(), 256);
  EXPECT_FALSE(target->pixelsMade());
  // The first read makes the store, transparent black, and from then on it holds 512 * 256 * 4 =
  // 524288 bytes.
  EXPECT_EQ(target->GetPixel(10, 10), Color(0, 0, 0, 0));
  EXPECT_EQ(target->rawData().size(), 512u * 256u * 4u);
}

TEST(PaintedTextureTest, ACopyPaintsItsOwnPixels) {
  auto t = Texture2D::CreatePainted(1, 1, [](Texture2D& self) { self.SetPixel(0, 0, Color::white()); });
  // Copied before any painting, so the copy takes the painter with it. The painter writes to the
  // texture it is given, which is why painting the copy leaves the first one untouched.
  Texture2D copy = *t;
  EXPECT_NE(copy.id(), t->id());
  EXPECT_EQ(copy.GetPixel(0, 0), Color::white());
  EXPECT_FALSE(t->pixelsMade());
  EXPECT_EQ(t->GetPixel(0, 0), Color::white());
}

}  // namespace
}  // namespace engine
