#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/testing/test_world.h"
#include "tests/engine/ui/ui_test_helpers.h"

namespace engine {
namespace {

using Method = Image::FillMethod;

bool Inside(const std::vector<Vector2>& triangles, Vector2 p) {
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vector2 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    const float d1 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    const float d2 = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
    const float d3 = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

struct FillCase {
  const char* name;
  Method method;
  float amount;
  int origin;
  bool clockwise;
  float area;           // of the unit square
  Vector2 filled;       // a point that must be drawn
  Vector2 empty;        // a point that must not
};

TEST(ImageFillTest, FillMethodsCoverTheExpectedPartOfTheImage) {
  const float tan225 = std::tan(22.5f * kDeg2Rad);
  const FillCase cases[] = {
      {"horizontal from the left", Method::Horizontal, 0.3f, 0, true, 0.3f, {0.1f, 0.5f}, {0.5f, 0.5f}},
      {"horizontal from the right", Method::Horizontal, 0.3f, 1, true, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
      {"vertical from the bottom", Method::Vertical, 0.75f, 0, true, 0.75f, {0.5f, 0.7f}, {0.5f, 0.8f}},
      {"vertical from the top", Method::Vertical, 0.25f, 1, true, 0.25f, {0.5f, 0.9f}, {0.5f, 0.6f}},
      // A quarter turn about the bottom-left corner: half of it is the lower-right or upper-left triangle.
      {"radial 90 clockwise", Method::Radial90, 0.5f, 0, true, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
      {"radial 90 counter-clockwise", Method::Radial90, 0.5f, 0, false, 0.5f, {0.8f, 0.2f}, {0.2f, 0.8f}},
      {"radial 90 a quarter", Method::Radial90, 0.25f, 0, false, 0.5f * tan225, {0.9f, 0.1f}, {0.5f, 0.5f}},
      {"radial 90 about the top-right", Method::Radial90, 0.5f, 2, true, 0.5f, {0.8f, 0.2f}, {0.2f, 0.8f}},
      // Half a turn about the bottom edge's middle, clockwise: from the left, so the left half.
      {"radial 180 clockwise", Method::Radial180, 0.5f, 0, true, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
      {"radial 180 counter-clockwise", Method::Radial180, 0.5f, 0, false, 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}},
      // A full turn from the bottom: a quarter clockwise is the lower-left quadrant.
      {"radial 360 quarter clockwise", Method::Radial360, 0.25f, 0, true, 0.25f, {0.25f, 0.25f}, {0.75f, 0.25f}},
      {"radial 360 quarter counter-clockwise", Method::Radial360, 0.25f, 0, false, 0.25f, {0.75f, 0.25f}, {0.25f, 0.25f}},
      {"radial 360 from the top, half", Method::Radial360, 0.5f, 2, true, 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}},
      {"radial 360 full", Method::Radial360, 1.0f, 0, true, 1.0f, {0.01f, 0.01f}, {2, 2}},
      {"empty", Method::Radial360, 0.0f, 0, true, 0.0f, {2, 2}, {0.5f, 0.5f}},
      {"beyond 1 reads as full", Method::Horizontal, 3.0f, 0, true, 1.0f, {0.99f, 0.5f}, {2, 2}},
      {"NaN reads as empty", Method::Vertical, std::nanf(""), 0, true, 0.0f, {2, 2}, {0.5f, 0.1f}},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Vector2> t = FillTriangles(c.method, c.amount, c.origin, c.clockwise);
    EXPECT_NEAR(TriangleArea(t), c.area, 1e-4f);
    if (c.filled.x <= 1) {
      EXPECT_TRUE(Inside(t, c.filled));
    }
    if (c.empty.x <= 1) {
      EXPECT_FALSE(Inside(t, c.empty));
    }
    for (const Vector2& p : t) {
      EXPECT_GE(p.x, -1e-5f);
      EXPECT_LE(p.x, 1 + 1e-5f);
      EXPECT_GE(p.y, -1e-5f);
      EXPECT_LE(p.y, 1 + 1e-5f);
    }
  }
}

TEST(ImageFillTest, ARadialFillGrowsSteadilyWithTheAmount) {
  float previous = 0;
  for (int i = 1; i <= 20; ++i) {
    const float area = TriangleArea(FillTriangles(Method::Radial360, i / 20.0f, 1, false));
    EXPECT_GT(area, previous);
    previous = area;
  }
  EXPECT_NEAR(previous, 1.0f, 1e-4f);
}

TEST(ImageFillTest, TheMeshOfAFilledImageIsItsFillOnTheScreenWithMatchingTextureCoordinates) {
  testing::TestWorld tw;
  ui_test::SetScreen(800, 600);
  Canvas& canvas = ui_test::MakeCanvas("Canvas", {800, 600});
  Image& bar = ui_test::AddWidget<Image>(canvas.rectTransform(), "Bar", {100, 50}, {200, 20});
  // A sprite taking the right half of a 64 x 16 texture.
  bar.SetSprite(Sprite::Create(Texture2D::Create(64, 16), Rect{32, 0, 32, 16}));
  bar.SetType(Image::Type::Filled);
  bar.SetFillMethod(Method::Horizontal);
  bar.SetFillAmount(0.5f);
  Canvas::ForceUpdateCanvases();
  ASSERT_EQ(canvas.drawList().size(), 1u);
  const std::vector<UiVertex> mesh = BuildImageMesh(bar, canvas.drawList()[0]);
  ASSERT_EQ(mesh.size(), 6u);
  float maxX = 0, maxU = 0, minU = 1;
  for (const UiVertex& v : mesh) {
    maxX = std::max(maxX, v.position.x);
    maxU = std::max(maxU, v.uv.x);
    minU = std::min(minU, v.uv.x);
  }
  EXPECT_NEAR(maxX, 200.0f, 1e-3f);  // 100 + half of 200
  EXPECT_NEAR(minU, 0.5f, 1e-5f);
  EXPECT_NEAR(maxU, 0.75f, 1e-5f);
}

TEST(ImageFillTest, SlicingKeepsTheCornersAndShrinksThemWhenTooSmall) {
  // A 30-pixel frame with 10-pixel borders on a 300 x 100 rectangle.
  std::vector<SlicePoint> t = SliceTriangles({300, 100}, Vector4(10), {30, 30}, Vector4(10), true);
  ASSERT_EQ(t.size(), 9u * 6u);
  // The first quad is the bottom-left corner: 10 units of 300 and 100, a third of the sprite.
  EXPECT_NEAR(t[2].position.x, 10.0f / 300.0f, 1e-6f);
  EXPECT_NEAR(t[2].position.y, 10.0f / 100.0f, 1e-6f);
  EXPECT_NEAR(t[2].uv.x, 1.0f / 3.0f, 1e-6f);
  // The middle quad stretches the sprite's middle third over what the borders leave.
  EXPECT_NEAR(t[4 * 6 + 2].position.x, 290.0f / 300.0f, 1e-6f);
  EXPECT_NEAR(t[4 * 6 + 2].uv.x, 2.0f / 3.0f, 1e-6f);

  // Narrower than both borders, without the middle: the corners meet at half the width and
  // the middle column vanishes.
  t = SliceTriangles({10, 100}, Vector4(10), {30, 30}, Vector4(10), false);
  EXPECT_EQ(t.size(), 6u * 6u);
  EXPECT_NEAR(t[2].position.x, 0.5f, 1e-6f);
  EXPECT_NEAR(t[2].uv.x, 1.0f / 3.0f, 1e-6f);
  EXPECT_TRUE(SliceTriangles({0, 100}, Vector4(10), {30, 30}, Vector4(10), true).empty());
}

TEST(ImageFillTest, PreserveAspectFitsTheSpriteAtThePivot) {
  testing::TestWorld tw;
  ui_test::SetScreen(800, 600);
  Canvas& canvas = ui_test::MakeCanvas("Canvas", {800, 600});
  Image& icon = ui_test::AddWidget<Image>(canvas.rectTransform(), "Icon", {0, 0}, {200, 100});
  icon.SetSprite(MakeUiSprite("square", 64, 64));
  icon.SetPreserveAspect(true);
  // Pivot at the lower-left (as Place sets it): the square keeps to the left.
  const Rect area = ImageDrawArea(icon, icon.rectTransform().rect());
  EXPECT_FLOAT_EQ(area.x, 0.0f);
  EXPECT_FLOAT_EQ(area.width, 0.5f);
  EXPECT_FLOAT_EQ(area.height, 1.0f);
  icon.SetNativeSize();
  EXPECT_EQ(icon.rectTransform().sizeDelta(), Vector2(64, 64));
}

}  // namespace
}  // namespace engine
