#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/testing/offscreen_frame.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

constexpr int kSize = 200;  // an orthographic size of 5: 20 pixels a unit, the origin at (100, 100)

SpriteRenderer& FullSprite(testing::TestWorld& tw, const char* name, const Color& color,
                           SpriteMaskInteraction interaction, int order) {
  auto& s = tw.Create(name).AddComponent<SpriteRenderer>();
  s.SetSprite(Sprite::Create(Texture2D::Create(4, 4), 0.4f));  // ten units wide: the whole view
  s.SetColor(color);
  s.SetMaskInteraction(interaction);
  s.SetSortingOrder(order);
  return s;
}

// A mask four units square whose left half is transparent: a sprite seen
// inside it fills the right half only, cut sharp at the mask's edges, and one
// seen outside it fills the rest.
TEST(SpriteMaskPictureTest, ASpriteInsideAMaskIsCutAtTheMasksEdge) {
  testing::TestWorld tw;
  tw.input().Queue(0, ScreenEvent{kSize, kSize, 96});
  auto& camGo = tw.Create("Camera");
  auto& cam = camGo.AddComponent<Camera>();
  cam.SetOrthographic(true);
  cam.SetOrthographicSize(5);
  cam.SetClearFlags(CameraClearFlags::SolidColor);
  cam.SetBackgroundColor(Color(0, 0, 1, 1));
  camGo.transform().SetPosition({0, 0, -10});

  auto texture = Texture2D::Create(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 2; ++x) texture->SetPixel(x, y, Color(1, 1, 1, 0));
  texture->SetFilterMode(FilterMode::Point);
  texture->Apply();
  auto& maskGo = tw.Create("Mask");
  maskGo.AddComponent<SpriteMask>().SetSprite(Sprite::Create(texture, 1));
  FullSprite(tw, "Inside", Color(1, 0, 0, 1), SpriteMaskInteraction::VisibleInsideMask, 0);
  FullSprite(tw, "Outside", Color(0, 1, 0, 1), SpriteMaskInteraction::VisibleOutsideMask, 1);
  tw.Step(2);

  testing::OffscreenFrame frame(kSize, kSize);
  if (!frame.valid()) GTEST_SKIP() << frame.error();
  frame.Capture();
  auto red = [&](int x, int y) {
    const auto p = frame.At(x, y);
    return p.r > 200 && p.g < 50 && p.b < 50;
  };
  auto green = [&](int x, int y) {
    const auto p = frame.At(x, y);
    return p.g > 200 && p.r < 50 && p.b < 50;
  };
  // The mask's visible half spans x 100..140 and y 60..140.
  EXPECT_TRUE(red(120, 100));
  EXPECT_TRUE(red(101, 61));
  EXPECT_TRUE(red(138, 138));
  for (auto [x, y] : {std::pair{98, 100}, {80, 100}, {142, 100}, {120, 142}, {120, 58}, {10, 10}}) {
    SCOPED_TRACE(::testing::Message() << x << ", " << y);
    EXPECT_TRUE(green(x, y));
  }
}

}  // namespace
}  // namespace engine
