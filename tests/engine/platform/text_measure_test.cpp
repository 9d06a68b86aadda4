#include <gtest/gtest.h>

#include <algorithm>

#include "engine/testing/offscreen_frame.h"
#include "engine/testing/test_world.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {

// What layout measures headless is what the window then draws: a label fitted
// to its text holds the glyphs drawn for it, from its left edge to its right.
TEST(TextMeasureTest, ALabelFittedToItsTextIsFilledByTheGlyphsTheWindowDraws) {
  constexpr int kWidth = 540, kHeight = 960;
  testing::TestWorld tw;
  tw.input().Queue(0, ScreenEvent{kWidth, kHeight, 96});
  auto& canvasGo = tw.Create("Canvas");
  Canvas& canvas = canvasGo.AddComponent<Canvas>();
  canvas.SetScaleFactor(2);
  RectTransform& rt = CreateUiObject("Label", canvas.rectTransform());
  rt.SetAnchorMin({0, 0});
  rt.SetAnchorMax({0, 0});
  rt.SetPivot({0, 0});
  rt.SetAnchoredPosition({20, 100});
  Text& label = rt.gameObject().AddComponent<Text>();
  label.SetText("WWWW");
  label.SetFontSize(20);
  label.SetColor(Color::white());
  auto& fitter = rt.gameObject().AddComponent<ContentSizeFitter>();
  fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  tw.Step(2);
  const Rect fitted = rt.rect();
  // Half an em a glyph, the old font-free guess, would have made it 40 units wide.
  EXPECT_GT(fitted.width, 60.0f);

  testing::OffscreenFrame frame(kWidth, kHeight);
  if (!frame.valid()) GTEST_SKIP() << frame.error();
  frame.Capture();
  int minX = kWidth, maxX = -1, minY = kHeight, maxY = -1;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (frame.At(x, y).r > 128) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  ASSERT_GE(maxX, 0) << "no text drawn";
  // The label's rectangle in pixels: 2 a unit, from (40, 200).
  const float left = 40, right = 40 + fitted.width * 2, bottom = 200, top = 200 + fitted.height * 2;
  EXPECT_NEAR(minX, left, 2.0f);
  EXPECT_NEAR(maxX + 1, right, 3.0f) << "measured " << fitted.width * 2 << " pixels, drawn " << maxX + 1 - minX;
  EXPECT_GE(minY, bottom);
  EXPECT_LE(maxY + 1, top);
}

}  // namespace
}  // namespace engine
