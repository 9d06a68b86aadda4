#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/platform/gl/gl_renderer.h"
#include "engine/platform/gl/text_layout.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/testing/headless_drivers.h"
#include "engine/testing/test_world.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {

// What layout is told a text measures is what drawing then lays out.
class TextMeasureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseHeadlessDrivers();
    WindowSettings s;
    s.hidden = true;
    window_ = std::make_unique<SdlWindow>(s);
    if (!window_->valid()) GTEST_SKIP() << "no GL context here: " << window_->error();
  }
  std::unique_ptr<SdlWindow> window_;
};

TEST_F(TextMeasureTest, MeasuredSizesMatchTheGlyphsDrawnWrappedOrNot) {
  gl::FontAtlas fonts;
  if (!fonts.valid()) GTEST_SKIP() << "no fonts here";
  struct Case {
    const char* text;
    float width;  // 0: no wrapping
  };
  const Case cases[] = {{"Hello", 0}, {"Two\nlines", 0}, {"a rather long sentence to wrap", 120}, {"Wide WWWW", 0}};
  for (const Case& c : cases) {
    gl::TextBlock b;
    b.runs = {TextRun{c.text, std::nullopt, false, false, 0}};
    b.pixelSize = 20;
    b.wrap = c.width > 0;
    b.rect = Rect{0, 0, c.width > 0 ? c.width : 1000, 500};
    const Vector2 size = gl::MeasureText(fonts, b);
    const auto glyphs = gl::LayOutText(fonts, b);
    ASSERT_FALSE(glyphs.empty()) << c.text;
    float right = 0;
    std::set<float> rows;
    for (const gl::PlacedGlyph& g : glyphs) {
      right = std::max(right, g.x + static_cast<float>(g.glyph->width));
      rows.insert(g.y + static_cast<float>(g.glyph->height));
    }
    const float lineHeight = static_cast<float>(fonts.LineHeight(gl::FontFace::Regular, 20));
    EXPECT_NEAR(size.x, right, 3.0f) << c.text;  // the last glyph's bearing aside
    // Every line drawn has its glyphs' tops on one row.
    EXPECT_FLOAT_EQ(size.y, lineHeight * static_cast<float>(rows.size())) << c.text;
    if (c.width > 0) {
      EXPECT_LE(size.x, c.width) << "a wrapped line wider than its box: " << c.text;
    }
  }
}

TEST_F(TextMeasureTest, TheWindowsMeasurerFitsALabelToWhatIsDrawn) {
  testing::TestWorld tw;
  tw.input().Queue(0, ScreenEvent{540, 960, 96});
  gl::GlRenderer renderer;
  TextGraphic::SetMeasurer([&](const TextGraphic& t, float w) { return renderer.MeasureText(t, w); });
  auto& canvasGo = tw.Create("Canvas");
  Canvas& canvas = canvasGo.AddComponent<Canvas>();
  canvas.SetScaleFactor(2);
  RectTransform& rt = CreateUiObject("Label", canvas.rectTransform());
  Text& label = rt.gameObject().AddComponent<Text>();
  label.SetText("WWWW");
  label.SetFontSize(20);
  auto& fitter = rt.gameObject().AddComponent<ContentSizeFitter>();
  fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  tw.Step(2);
  gl::FontAtlas fonts;
  gl::TextBlock b;
  b.runs = {TextRun{"WWWW", std::nullopt, false, false, 0}};
  b.pixelSize = 40;  // as drawn: 20 units at 2 pixels a unit
  const float drawnWidth = gl::MeasureText(fonts, b).x;
  TextGraphic::SetMeasurer(nullptr);
  EXPECT_NEAR(rt.rect().width * 2, drawnWidth, 0.01f);
  // The font-free estimate would have said half an em a glyph.
  EXPECT_GT(std::fabs(rt.rect().width - 40.0f), 1.0f);
}

}  // namespace
}  // namespace engine
