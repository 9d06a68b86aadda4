#include "engine/ui/ui_geometry.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/texture.h"
#include "engine/testing/test_world.h"
#include "engine/ui/ui_frame.h"
#include "tests/engine/ui/ui_test_helpers.h"

namespace engine {
namespace {

using namespace ui_test;

// The canvas's triangles as a backend is handed them: one pixel a widget unit.
class UiGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetScreen(800, 600);
    canvas = &MakeCanvas("Canvas", {800, 600});
  }
  const DrawBatchList& Geometry() {
    Canvas::ForceUpdateCanvases();
    return canvas->geometry();
  }
  testing::TestWorld tw;
  Canvas* canvas = nullptr;
};

void ExpectVertex(const DrawVertex& v, Vector2 position, Vector2 uv) {
  EXPECT_NEAR(v.position.x, position.x, 1e-3f);
  EXPECT_NEAR(v.position.y, position.y, 1e-3f);
  EXPECT_NEAR(v.uv.x, uv.x, 1e-5f);
  EXPECT_NEAR(v.uv.y, uv.y, 1e-5f);
}

TEST_F(UiGeometryTest, SlicedFilledAndTiledImagesEmitTheirTrianglesWithTheSpritesTextureCoordinates) {
  struct Case {
    const char* what;
    Image::Type type;
    SpritePtr sprite;
    size_t vertices;
    size_t probe;  // a vertex to check
    Vector2 position, uv;
  };
  // A 30-pixel frame with 10-pixel borders; the bar is the right half of a 64 x 16 texture; the tile is 40 x 20.
  auto frame = Sprite::Create(Texture2D::Create(30, 30));
  frame->SetBorder(Vector4(10));
  auto bar = Sprite::Create(Texture2D::Create(64, 16), Rect{32, 0, 32, 16});
  auto tile = Sprite::Create(Texture2D::Create(40, 20));
  const Case cases[] = {
      // Nine quads; the first is the bottom-left corner at its own size, its top-right a third into the sprite.
      {"sliced corner", Image::Type::Sliced, frame, 54, 2, {30, 20}, {1.0f / 3, 1.0f / 3}},
      // The middle quad's top-right: the borders kept at 10 units inside the 100 x 50 rectangle.
      {"sliced middle", Image::Type::Sliced, frame, 54, 4 * 6 + 2, {110, 50}, {2.0f / 3, 2.0f / 3}},
      // A quarter of the bar from the left: its right edge 25 units in, a quarter into the sprite's texels.
      {"filled", Image::Type::Filled, bar, 6, 2, {45, 60}, {0.625f, 1}},
      // Three columns (40, 40, 20) by three rows (20, 20, 10); the last tile is cut to half the sprite.
      {"tiled, last tile", Image::Type::Tiled, tile, 54, 8 * 6 + 2, {120, 60}, {0.5f, 0.5f}},
      {"tiled, first tile", Image::Type::Tiled, tile, 54, 2, {60, 30}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TestWorld world;
    SetScreen(800, 600);
    Canvas& own = MakeCanvas("Canvas", {800, 600});
    Image& image = AddWidget<Image>(own.rectTransform(), "Image", {20, 10}, {100, 50});
    image.SetSprite(c.sprite);
    image.SetType(c.type);
    image.SetFillMethod(Image::FillMethod::Horizontal);
    image.SetFillAmount(0.25f);
    Canvas::ForceUpdateCanvases();
    const DrawBatchList& list = own.geometry();
    ASSERT_EQ(list.batches().size(), 1u);
    const DrawBatch& b = list.batches()[0];
    EXPECT_EQ(b.texture, c.sprite->texture().get());
    const auto v = list.VerticesOf(b);
    ASSERT_EQ(v.size(), c.vertices);
    ExpectVertex(v[c.probe], c.position, c.uv);
    for (const DrawVertex& p : v) {
      EXPECT_GE(p.position.x, 20 - 1e-3f);
      EXPECT_LE(p.position.x, 120 + 1e-3f);
    }
  }
}

TEST_F(UiGeometryTest, AClippedItemCarriesItsClipAndOneOutsideTheMaskDoesNot) {
  RectTransform& view = CreateUiObject("View", canvas->rectTransform());
  Place(view, {100, 100}, {200, 200});
  view.gameObject().AddComponent<RectMask2D>();
  AddWidget<Image>(view, "Row", {0, 150}, {200, 100});
  AddWidget<Image>(canvas->rectTransform(), "Free", {0, 0}, {50, 50});
  const DrawBatchList& list = Geometry();
  ASSERT_EQ(list.batches().size(), 2u);
  EXPECT_TRUE(list.batches()[0].clipped);
  EXPECT_EQ(list.batches()[0].clipRect, Rect(100, 100, 200, 200));
  EXPECT_FALSE(list.batches()[1].clipped);
}

TEST_F(UiGeometryTest, ARotatedRawImagesQuadFollowsItsCornersWithItsTextureRectangle) {
  RawImage& raw = AddWidget<RawImage>(canvas->rectTransform(), "Raw", {0, 0}, {100, 50});
  raw.SetTexture(Texture2D::Create(8, 8));
  raw.SetUvRect({0.25f, 0, 0.5f, 1});
  raw.rectTransform().SetPivot({0.5f, 0.5f});
  raw.rectTransform().SetAnchoredPosition({400, 300});
  raw.transform().SetLocalEulerAngles({0, 0, 30});
  const DrawBatchList& list = Geometry();
  const UiDrawItem& item = canvas->drawList()[0];
  ASSERT_FALSE(item.axisAligned);
  ASSERT_EQ(list.batches().size(), 1u);
  EXPECT_EQ(list.batches()[0].texture, raw.texture().get());
  const auto v = list.VerticesOf(list.batches()[0]);
  ASSERT_EQ(v.size(), 6u);
  // Corners bottom-left, top-left, top-right, bottom-right; the triangles run bl, br, tr and bl, tr, tl.
  const auto& c = item.corners;
  ExpectVertex(v[0], c[0], {0.25f, 0});
  ExpectVertex(v[1], c[3], {0.75f, 0});
  ExpectVertex(v[2], c[2], {0.75f, 1});
  ExpectVertex(v[5], c[1], {0.25f, 1});
}

TEST_F(UiGeometryTest, HiddenItemsEmitNothingAndTextKeepsItsPlaceInTheOrder) {
  Image& back = AddWidget<Image>(canvas->rectTransform(), "Back", {0, 0}, {800, 600});
  back.SetColor(Color(0.2f, 0.4f, 0.6f, 1));
  AddWidget<Image>(canvas->rectTransform(), "Invisible", {0, 0}, {10, 10}).SetColor(Color(1, 1, 1, 0));
  AddWidget<Image>(canvas->rectTransform(), "Culled", {0, 0}, {10, 10}).canvasRenderer().SetCull(true);
  AddWidget<Text>(canvas->rectTransform(), "Label", {0, 0}, {100, 30}).SetText("hello");
  AddWidget<Image>(canvas->rectTransform(), "Front", {0, 0}, {10, 10});
  const DrawBatchList& list = Geometry();
  ASSERT_EQ(canvas->drawList().size(), 5u);
  ASSERT_EQ(list.batches().size(), 3u);  // the back, the text's one glyph page, the front
  EXPECT_EQ(list.batches()[0].texture, nullptr);
  EXPECT_EQ(list.VerticesOf(list.batches()[0])[0].color, ToColor32(Color(0.2f, 0.4f, 0.6f, 1)));
  EXPECT_GE(list.batches()[1].glyphPage, 0);
  EXPECT_EQ(list.batches()[1].count, 5u * 6u);  // "hello"
  EXPECT_EQ(list.batches()[2].glyphPage, -1);
  EXPECT_EQ(list.batches()[2].count, 6u);
}

TEST_F(UiGeometryTest, TextEmitsGlyphQuadsOfTheAtlasInsideItsClipWithItsEffectsUnderneath) {
  RectTransform& view = CreateUiObject("View", canvas->rectTransform());
  Place(view, {100, 100}, {300, 100});
  view.gameObject().AddComponent<RectMask2D>();
  Text& label = AddWidget<Text>(view, "Label", {0, 0}, {300, 100});
  label.SetText("Hi");
  label.SetFontSize(40);
  label.SetColor(Color::red());
  const DrawBatchList& plain = Geometry();
  ASSERT_FALSE(plain.empty());
  size_t glyphVertices = 0;
  for (const DrawBatch& b : plain.batches()) {
    EXPECT_GE(b.glyphPage, 0);
    EXPECT_TRUE(b.clipped);
    EXPECT_EQ(b.clipRect, Rect(100, 100, 300, 100));
    glyphVertices += b.count;
  }
  ASSERT_EQ(glyphVertices, 2u * 6u);  // two glyphs, a quad each
  const auto v = plain.vertices();
  EXPECT_EQ(v[0].color, ToColor32(Color::red()));
  for (const DrawVertex& p : v) {
    EXPECT_GE(p.position.x, 100.0f);
    EXPECT_LE(p.position.x, 400.0f);
    EXPECT_GE(p.uv.x, 0.0f);
    EXPECT_LE(p.uv.y, 1.0f);
  }
  const Vector3 first = v[0].position;

  // An outline draws the glyphs four times more, first, shifted, in its colour.
  Outline& outline = label.gameObject().AddComponent<Outline>();
  outline.SetEffectColor(Color::blue());
  outline.SetEffectDistance({2, -2});
  const DrawBatchList& outlined = Geometry();
  ASSERT_EQ(outlined.vertices().size(), 5u * 2u * 6u);
  EXPECT_EQ(outlined.vertices()[0].color, ToColor32(Color::blue()));
  EXPECT_NEAR(outlined.vertices()[0].position.x, first.x + 2, 1e-4f);
  EXPECT_NEAR(outlined.vertices()[0].position.y, first.y - 2, 1e-4f);
  EXPECT_EQ(outlined.vertices()[4 * 12].color, ToColor32(Color::red()));
  EXPECT_EQ(outlined.vertices()[4 * 12].position, first);

  // Changing the effect is a change of the text's drawing too.
  const uint64_t builds = canvas->geometryBuilds();
  outline.SetEffectColor(Color::green());
  EXPECT_EQ(Geometry().vertices()[0].color, ToColor32(Color::green()));
  EXPECT_EQ(canvas->geometryBuilds(), builds + 1);
  outline.SetEnabled(false);
  EXPECT_EQ(Geometry().vertices().size(), 2u * 6u);
}

TEST_F(UiGeometryTest, AFrameInWhichNothingChangedReusesTheTrianglesAndAChangeBuildsThemAgain) {
  Image& image = AddWidget<Image>(canvas->rectTransform(), "Image", {0, 0}, {100, 100});
  tw.Step();
  BuildRenderFrame(800, 600);
  const uint64_t builds = canvas->geometryBuilds();
  tw.Step(3);
  const RenderFrame idle = BuildRenderFrame(800, 600);
  EXPECT_EQ(canvas->geometryBuilds(), builds);
  ASSERT_EQ(idle.canvases.size(), 1u);
  EXPECT_EQ(idle.canvases[0].geometry, &canvas->geometry());

  image.SetColor(Color::red());
  tw.Step();
  const RenderFrame changed = BuildRenderFrame(800, 600);
  EXPECT_EQ(canvas->geometryBuilds(), builds + 1);
  EXPECT_EQ(changed.canvases[0].geometry->vertices()[0].color, ToColor32(Color::red()));

  // Pixels per unit sit in no draw item but size a sliced picture's borders.
  auto frame = Sprite::Create(Texture2D::Create(30, 30));
  frame->SetBorder(Vector4(10));
  image.SetSprite(frame);
  image.SetType(Image::Type::Sliced);
  tw.Step();
  BuildRenderFrame(800, 600);
  const float corner = canvas->geometry().vertices()[2].position.x;
  canvas->SetReferencePixelsPerUnit(50);
  tw.Step();
  BuildRenderFrame(800, 600);
  EXPECT_NEAR(canvas->geometry().vertices()[2].position.x, corner * 0.5f, 1e-3f);  // twice the sprite pixels a unit
}

}  // namespace
}  // namespace engine
