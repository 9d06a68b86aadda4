/*
 * Checks that the text sizes given to layout, in canvas units, agree with the engine's own text
 * layout at the canvas's scale. Label() makes a canvas with one text and steps the world;
 * TextGraphic::Measure then sizes it, a width of 0 meaning no limit. The measurer is set
 * statically, so a test that installs one must remove it.
 */
#include <gtest/gtest.h>

#include "engine/testing/test_world.h"
#include "tests/engine/ui/ui_test_helpers.h"

namespace engine {
namespace {

using namespace ui_test;

// Layout asks a text its size; the answer is the engine's own layout at the
// pixel size the text is drawn at, so it is the same headless and in a window.
class TextMeasureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetScreen(540, 960);
    if (!Fonts::Default().Available(FontFace::Regular)) GTEST_SKIP() << "no DejaVu fonts here";
  }
  // Each call adds another canvas to the same world, so earlier labels stay valid for comparison.
  Text& Label(float scale, const std::string& text, float fontSize = 20) {
    GameObject& go = GameObject::Create("Canvas");
    Canvas& canvas = go.AddComponent<Canvas>();
    canvas.SetScaleFactor(scale);
    Text& label = AddWidget<Text>(canvas.rectTransform(), "Label", {0, 0}, {300, 100});
    label.SetText(text);
    label.SetFontSize(fontSize);
    tw.Step(1);
    return label;
  }
  testing::TestWorld tw;
};

TEST_F(TextMeasureTest, ATextMeasuresAsTheEngineLaysItOutAtItsDrawnSize) {
  Text& label = Label(2, "WWWW");
  const Vector2 size = TextGraphic::Measure(label, 0);
  TextBlock block = TextBlockOf(label, label.color(), 2, Rect{});
  block.wrap = false;  // unbounded
  // The block is laid out at scale 2, so halving brings pixels back to canvas units.
  const Vector2 drawn = MeasureText(block) / 2.0f;
  EXPECT_EQ(size, drawn);
  // Half an em a glyph, the old font-free guess, would say 40.
  EXPECT_GT(size.x, 60.0f);
  EXPECT_FLOAT_EQ(label.preferredWidth(), size.x);
}

TEST_F(TextMeasureTest, ASizedRunScalesWithTheCanvasLikeTheRestOfTheText) {
  const float atOne = TextGraphic::Measure(Label(1, "<size=30>WW</size>"), 0).x;
  const float atThree = TextGraphic::Measure(Label(3, "<size=30>WW</size>"), 0).x;
  EXPECT_NEAR(atThree, atOne, 1.5f) << "a sized run drawn at its unscaled size";
  // Size 30 against 20 should give about 1.5 times the width; 1.3 leaves room for rounding.
  EXPECT_GT(atOne, TextGraphic::Measure(Label(1, "WW"), 0).x * 1.3f);
}

TEST_F(TextMeasureTest, AWrappingTextIsAsTallAsItsLinesInTheGivenWidth) {
  Text& label = Label(1, "one two three");
  const float oneLine = TextGraphic::Measure(label, 0).y;
  Text& probe = Label(1, "one two");
  // Half a unit of slack lets "one two" fit, so only "three" moves to a second line.
  const float width = TextGraphic::Measure(probe, 0).x + 0.5f;
  EXPECT_FLOAT_EQ(TextGraphic::Measure(label, width).y, oneLine * 2);
  label.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  EXPECT_FLOAT_EQ(label.preferredHeight(), oneLine) << "an overflowing text does not wrap";
}

TEST_F(TextMeasureTest, AnInstalledMeasurerTakesOverUntilItIsRemoved) {
  Text& label = Label(1, "WWWW");
  const Vector2 engine = TextGraphic::Measure(label, 0);
  TextGraphic::SetMeasurer([](const TextGraphic&, float) { return Vector2(7, 3); });
  EXPECT_EQ(TextGraphic::Measure(label, 0), Vector2(7, 3));
  TextGraphic::SetMeasurer(nullptr);
  EXPECT_EQ(TextGraphic::Measure(label, 0), engine);
}

}  // namespace
}  // namespace engine
