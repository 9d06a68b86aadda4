#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/input/input.h"
#include "engine/platform/gl/gl.h"
#include "engine/platform/gl/gl_renderer.h"
#include "engine/platform/gl/screenshot.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/testing/hidden_window.h"
#include "engine/testing/test_world.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {

constexpr int kWidth = 540, kHeight = 960;

struct Pixel {
  int r, g, b;
};

class GlScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = testing::OpenHiddenWindow(kWidth, kHeight);
    if (!window_->valid()) GTEST_SKIP() << "no GL context here: " << window_->error();
  }

  Pixel At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  void Read() {
    pixels_.resize(static_cast<size_t>(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  }

  // The main camera at z -10 looking at the origin over a blue background.
  static void OrthographicCamera(testing::TestWorld& tw, float size) {
    auto& camGo = tw.Create("Camera");
    camGo.SetTag("MainCamera");
    auto& cam = camGo.AddComponent<Camera>();
    cam.SetOrthographic(true);
    cam.SetOrthographicSize(size);
    cam.SetClearFlags(CameraClearFlags::SolidColor);
    cam.SetBackgroundColor(Color(0, 0, 1, 1));
    camGo.transform().SetPosition({0, 0, -10});
  }

  std::unique_ptr<SdlWindow> window_;
  std::vector<unsigned char> pixels_;
};

// A blue background, a red cube in the middle of the view, a green interface
// square in the bottom-left corner and a white label near the top.
TEST_F(GlScreenshotTest, QuadMeshAndTextLandWhereTheyShould) {
  testing::TestWorld tw;
  tw.input().Queue(0, ScreenEvent{kWidth, kHeight, 96});

  OrthographicCamera(tw, 5);

  auto& cube = tw.Create("Cube");
  cube.AddComponent<MeshFilter>().SetSharedMesh(GetPrimitiveMesh(PrimitiveType::Cube));
  auto red = Material::Create("Unlit/Color");
  red->SetColor(Color(1, 0, 0, 1));
  cube.AddComponent<MeshRenderer>().SetSharedMaterial(red);
  cube.transform().SetLocalScale({2, 2, 2});

  auto& canvasGo = tw.Create("Canvas");
  canvasGo.AddComponent<Canvas>();
  auto& scaler = canvasGo.AddComponent<CanvasScaler>();
  scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution({kWidth, kHeight});
  auto& canvasRect = *canvasGo.GetComponent<RectTransform>();

  RectTransform& square = CreateUiObject("Square", canvasRect);
  square.SetAnchorMin({0, 0});
  square.SetAnchorMax({0, 0});
  square.SetPivot({0, 0});
  square.SetSizeDelta({100, 100});
  square.SetAnchoredPosition({0, 0});
  square.gameObject().AddComponent<Image>().SetColor(Color(0, 1, 0, 1));

  RectTransform& bar = CreateUiObject("Bar", canvasRect);
  bar.SetAnchorMin({0, 0});
  bar.SetAnchorMax({0, 0});
  bar.SetPivot({0, 0});
  bar.SetSizeDelta({100, 100});
  bar.SetAnchoredPosition({400, 0});
  auto& fill = bar.gameObject().AddComponent<Image>();
  fill.SetColor(Color(1, 1, 0, 1));
  fill.SetType(Image::Type::Filled);
  fill.SetFillMethod(Image::FillMethod::Horizontal);
  fill.SetFillAmount(0.5f);

  RectTransform& label = CreateUiObject("Label", canvasRect);
  label.SetAnchorMin({0, 0});
  label.SetAnchorMax({0, 0});
  label.SetPivot({0, 0});
  label.SetSizeDelta({500, 100});
  label.SetAnchoredPosition({20, 820});
  auto& text = label.gameObject().AddComponent<Text>();
  text.SetText("HELLO");
  text.SetFontSize(64);
  text.SetAlignment(TextAnchor::MiddleCenter);
  text.SetColor(Color(1, 1, 1, 1));

  tw.Step(2);
  gl::GlRenderer renderer;
  renderer.RenderFrame(kWidth, kHeight);
  Read();

  const Pixel centre = At(kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.r, 200);
  EXPECT_LT(centre.b, 50) << "the cube is missing from the middle";
  // 96 pixels a unit: the 2-unit cube ends about 96 pixels from the centre.
  const Pixel outside = At(kWidth / 2 + 130, kHeight / 2);
  EXPECT_GT(outside.b, 200) << "the cube is too large: a broken projection";

  const Pixel square_ = At(50, 50);
  EXPECT_GT(square_.g, 200) << "the interface square is not at the bottom-left";
  const Pixel flipped = At(50, kHeight - 50);
  EXPECT_GT(flipped.b, 200) << "the interface is upside down";

  const Pixel filled = At(420, 50), unfilled = At(480, 50);
  EXPECT_GT(filled.r, 200);
  EXPECT_GT(filled.g, 200) << "the filled half of the bar is missing";
  EXPECT_GT(unfilled.b, 200) << "the bar is filled past its amount";

  int bright = 0, blueInLabel = 0;
  for (int y = 820; y < 920; ++y)
    for (int x = 20; x < 520; ++x) {
      const Pixel p = At(x, y);
      if (p.r > 180 && p.g > 180 && p.b > 180) ++bright;
      if (p.b > 200 && p.r < 60) ++blueInLabel;
    }
  EXPECT_GT(bright, 400) << "the label's text was not drawn";
  EXPECT_GT(blueInLabel, 10000) << "the label should be text on the background, not a filled box";

  // COLLECTION_KEEP_SCREENSHOT=FILE keeps the picture for a person to look at.
  const char* keep = std::getenv("COLLECTION_KEEP_SCREENSHOT");
  const auto file = keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path() / ("collection-screenshot-test-" + std::to_string(::getpid()) + ".png");
  EXPECT_TRUE(gl::WriteScreenshot(file.string(), kWidth, kHeight));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  if (!keep) std::filesystem::remove(file);
}

// A sprite whose texture is red on the left, green on the right and white in
// its top-right corner shows that way up: its texture is not turned or mirrored.
TEST_F(GlScreenshotTest, SpriteTextureKeepsItsOrientation) {
  testing::TestWorld tw;
  tw.input().Queue(0, ScreenEvent{kWidth, kHeight, 96});
  OrthographicCamera(tw, 4.8f);

  // 4 x 2 texels, row 0 at the bottom: left half red, right half green, the top-right texel white.
  auto texture = Texture2D::Create(4, 2, Color(1, 0, 0, 1));
  for (int y = 0; y < 2; ++y)
    for (int x = 2; x < 4; ++x) texture->SetPixel(x, y, Color(0, 1, 0, 1));
  texture->SetPixel(3, 1, Color(1, 1, 1, 1));
  texture->SetFilterMode(FilterMode::Point);
  texture->Apply();
  auto& spriteGo = tw.Create("Sprite");
  spriteGo.AddComponent<SpriteRenderer>().SetSprite(Sprite::Create(texture, 1));  // 4 x 2 units
  tw.Step(2);
  gl::GlRenderer renderer;
  renderer.RenderFrame(kWidth, kHeight);
  Read();

  // 100 pixels a unit around the centre (270, 480): the sprite spans x 70..470, y 380..580.
  const Pixel left = At(120, 420), right = At(320, 420), topRight = At(430, 560), topLeft = At(120, 560);
  EXPECT_GT(left.r, 200);
  EXPECT_LT(left.g, 60) << "the left of the texture is not on the left";
  EXPECT_GT(right.g, 200);
  EXPECT_LT(right.r, 60) << "the right of the texture is not on the right";
  EXPECT_GT(topRight.r + topRight.g + topRight.b, 600) << "the texture's top row is not at the top";
  EXPECT_GT(topLeft.r, 200);
  EXPECT_LT(topLeft.g, 60);
}

// A full-screen opaque panel under a half-transparent one: the panel makes
// the first clear redundant, is drawn without blending, and the pixels are
// what blending would have given.
TEST_F(GlScreenshotTest, AnOpaqueFullScreenPanelSkipsTheClearAndItsBlending) {
  testing::TestWorld tw;
  tw.input().Queue(0, ScreenEvent{kWidth, kHeight, 96});
  auto& canvasGo = tw.Create("Canvas");
  canvasGo.AddComponent<Canvas>();
  auto& canvasRect = *canvasGo.GetComponent<RectTransform>();
  RectTransform& back = CreateUiObject("Background", canvasRect);
  back.SetAnchorMin({0, 0});
  back.SetAnchorMax({1, 1});
  back.SetSizeDelta({0, 0});
  back.gameObject().AddComponent<Image>().SetColor(Color(0.2f, 0.4f, 0.6f, 1));
  RectTransform& veil = CreateUiObject("Veil", canvasRect);
  veil.SetAnchorMin({0, 0});
  veil.SetAnchorMax({0.5f, 1});
  veil.SetSizeDelta({0, 0});
  auto& veilImage = veil.gameObject().AddComponent<Image>();
  veilImage.SetColor(Color(1, 1, 1, 0.5f));

  tw.Step(2);
  gl::GlRenderer renderer;
  // Leftovers of an earlier frame must not show through where the clear was left out.
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  renderer.RenderFrame(kWidth, kHeight);
  Read();
  EXPECT_TRUE(renderer.skippedClear());
  EXPECT_GE(renderer.opaqueDrawCalls(), 1);
  const Pixel plain = At(kWidth - 20, kHeight / 2), veiled = At(20, kHeight / 2);
  EXPECT_NEAR(plain.r, 51, 2);
  EXPECT_NEAR(plain.g, 102, 2);
  EXPECT_NEAR(plain.b, 153, 2);
  EXPECT_NEAR(veiled.r, 153, 2) << "the half-transparent veil must still blend";
  EXPECT_NEAR(veiled.b, 204, 2);

  // Once the background is translucent, the clear comes back.
  back.GetComponent<Image>()->SetColor(Color(0.2f, 0.4f, 0.6f, 0.5f));
  tw.Step(1);
  renderer.RenderFrame(kWidth, kHeight);
  Read();
  EXPECT_FALSE(renderer.skippedClear());
  EXPECT_NEAR(At(kWidth - 20, kHeight / 2).r, 26, 2) << "a translucent background over the black clear";
}

}  // namespace
}  // namespace engine
