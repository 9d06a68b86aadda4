// The map pictures: each course drawn from its own boxes, seen from the side, so
// that the maps can be told apart, and building them leaves nothing in the scene.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "content/scenes/race/course_kit.h"
#include "content/scenes/race/course_pictures.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/testing/test_world.h"
#include "race/run_in_house_level.h"
#include "race/records/world_record_ui.h"
#include "race/screens/ui_manager_new.h"
#include "tests/race/race_fixture.h"

namespace race::content {
namespace {

using engine::Color;
using engine::Color32;

const Color kSky(0.55f, 0.78f, 0.98f, 1);

std::shared_ptr<engine::Material> Plain(Color c) {
  auto m = engine::Material::Create("Standard", "Plain");
  m->SetColor(c);
  return m;
}

// A box between two corners at depth z, as the courses place them.
void Block(engine::GameObject& root, float x0, float y0, float x1, float y1, float z,
           const std::shared_ptr<engine::Material>& material, bool active = true) {
  engine::GameObject& go = engine::GameObject::Create("Block", root.transform());
  go.transform().SetLocalPosition(engine::Vector3((x0 + x1) / 2, (y0 + y1) / 2, z));
  go.transform().SetLocalScale(engine::Vector3(x1 - x0, y1 - y0, 4));
  go.AddComponent<engine::MeshFilter>().SetSharedMesh(engine::GetPrimitiveMesh(engine::PrimitiveType::Cube));
  go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
  go.SetActive(active);
}

bool Near(Color32 a, Color c) {
  const Color32 b = engine::ToColor32(c);
  return std::abs(a.r - b.r) < 3 && std::abs(a.g - b.g) < 3 && std::abs(a.b - b.b) < 3;
}

// The colour at a point of a one-row picture of the world box (-1..21) x (-1..12).
Color32 At(const engine::Texture2D& t, float x, float y) {
  // The fixture's boxes span x 0..20, y 0..10; the picture adds 1 of sky left, right and
  // below and 2 above, and keeps a 3-pixel frame.
  const float worldW = 22, worldH = 13;
  const float scale = std::min((t.width() - 6) / worldW, (t.height() - 6) / worldH);
  const float offX = 3 + ((t.width() - 6) - worldW * scale) / 2;
  const float offY = 3 + ((t.height() - 6) - worldH * scale) / 2;
  return t.GetPixels32()[static_cast<size_t>(static_cast<int>(offY + (y + 1) * scale)) * t.width() +
                         static_cast<size_t>(static_cast<int>(offX + (x + 1) * scale))];
}

TEST(CoursePictures, ASmallCourseIsDrawnFromTheSideWithItsGapAndHeights) {
  engine::testing::TestWorld tw(1.0 / 60.0);
  const Color low(0.2f, 0.6f, 0.2f, 1), high(0.7f, 0.3f, 0.2f, 1), strip(1, 1, 0.8f, 1), rope(0.1f, 0.1f, 0.1f, 1),
      hidden(1, 0, 1, 1);
  const auto course = engine::MakePrefab("Small", [&](engine::GameObject& root) {
    Block(root, 0, 0, 8, 2, 0, Plain(low));                // a low floor
    Block(root, 12, 0, 20, 10, 0, Plain(high));            // a high floor beyond a gap
    Block(root, 0, 1.5f, 8, 2, -0.1f, Plain(strip));       // the low floor's top strip, nearer
    Block(root, 10, 3, 10.05f, 9, -0.5f, Plain(rope));     // a thin rope over the gap
    Block(root, 2, 5, 6, 8, -1, Plain(hidden), false);     // an inactive template
  });
  const auto shapes = CourseSideShapes(course);
  ASSERT_EQ(shapes.size(), 4u) << "the inactive template is not drawn";
  const auto picture = DrawSidePicture(shapes, 220, 130, kSky);
  ASSERT_EQ(picture->width(), 220);
  EXPECT_FALSE(picture->pixelsMade()) << "painted when first shown";

  EXPECT_TRUE(Near(At(*picture, 4, 0.5f), low));
  EXPECT_TRUE(Near(At(*picture, 4, 1.8f), strip)) << "the nearer strip covers the floor behind it";
  EXPECT_TRUE(Near(At(*picture, 10, 0.5f), kSky)) << "the gap between the floors";
  EXPECT_TRUE(Near(At(*picture, 16, 8), high));
  EXPECT_TRUE(Near(At(*picture, 4, 6), kSky)) << "above the low floor, where the high one stands";
  EXPECT_TRUE(Near(At(*picture, 10.02f, 6), rope)) << "a rope thinner than a pixel still shows";
  for (Color32 p : picture->GetPixels32()) ASSERT_FALSE(Near(p, hidden));
  // Nothing of the built course stays behind.
  EXPECT_EQ(engine::GameObject::Find("Small"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("CoursePictureHolder"), nullptr);
}

TEST(CoursePictures, ALongCourseIsCutIntoRowsThatFillTheSquare) {
  engine::testing::TestWorld tw(1.0 / 60.0);
  const Color ground(0.2f, 0.6f, 0.2f, 1);
  // 150 long and 8 high: one row would leave most of a square picture empty.
  const auto course = engine::MakePrefab("Long", [&](engine::GameObject& root) {
    Block(root, 0, 0, 150, 2, 0, Plain(ground));
    Block(root, 140, 2, 150, 8, 0, Plain(ground));
  });
  const auto picture = DrawSidePicture(CourseSideShapes(course), 128, 128, kSky);
  int groundRows = 0;  // texture rows with ground in them, bottom to top, counted as bands
  bool inBand = false;
  for (int y = 0; y < 128; ++y) {
    bool any = false;
    for (int x = 0; x < 128; ++x) any |= Near(picture->GetPixels32()[static_cast<size_t>(y * 128 + x)], ground);
    if (any && !inBand) ++groundRows;
    inBand = any;
  }
  EXPECT_GE(groundRows, 2) << "the floor shows once in each row of the picture";
  // The tall end of the course is in the last row, at the bottom right.
  EXPECT_TRUE(Near(picture->GetPixels32()[20 * 128 + 100], ground));
  EXPECT_FALSE(Near(picture->GetPixels32()[120 * 128 + 100], ground)) << "the first row ends low";
}

TEST(CoursePictures, ABrokenCourseDrawsPlainSky) {
  engine::testing::TestWorld tw(1.0 / 60.0);
  const auto empty = engine::MakePrefab("Empty", [](engine::GameObject&) {});
  const auto picture = DrawSidePicture(CourseSideShapes(empty), 16, 16, kSky);
  for (Color32 p : picture->GetPixels32()) ASSERT_TRUE(Near(p, kSky));
  EXPECT_TRUE(CourseSideShapes(nullptr).empty());
}

// How many pixels two pictures of the same size differ in.
int Differing(const engine::Texture2D& a, const engine::Texture2D& b) {
  int n = 0;
  for (size_t i = 0; i < a.GetPixels32().size(); ++i) n += a.GetPixels32()[i] == b.GetPixels32()[i] ? 0 : 1;
  return n;
}

TEST(CoursePictures, TheThreeCoursesLookDifferentAndShowTheirGround) {
  engine::testing::TestWorld tw(1.0 / 60.0);
  const size_t objectsBefore = engine::FindObjectsOfType<engine::Transform>(true).size();
  const auto courses = MakeCourses();
  ASSERT_EQ(courses.size(), 3u);
  const auto sprites = CoursePictures(courses, 7);
  EXPECT_EQ(engine::FindObjectsOfType<engine::Transform>(true).size(), objectsBefore) << "the built course stays behind";
  ASSERT_EQ(sprites.size(), 7u);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(sprites[static_cast<size_t>(i)], sprites[static_cast<size_t>(i % 3)]);
  const Color ground = Look().ground->color();
  for (int i = 0; i < 3; ++i) {
    const engine::Texture2D& t = *sprites[static_cast<size_t>(i)]->texture();
    int groundPixels = 0, skyPixels = 0;
    for (Color32 p : t.GetPixels32()) {
      groundPixels += Near(p, ground) ? 1 : 0;
      skyPixels += Near(p, kSky) ? 1 : 0;
    }
    const int all = t.width() * t.height();
    EXPECT_GT(groundPixels, all / 10) << "course " << i << ": its floors";
    EXPECT_GT(skyPixels, all / 5) << "course " << i << ": the sky over and between them";
    for (int j = 0; j < i; ++j)
      EXPECT_GT(Differing(t, *sprites[static_cast<size_t>(j)]->texture()), all / 10) << i << " against " << j;
  }
  EXPECT_TRUE(engine::FindObjectsOfType<RunInHouseLevel>(/*includeInactive=*/true).empty())
      << "the courses were built out of play and taken away again";
}

TEST(CoursePictures, TheRecordCardsAndTheNewMapPopupShowTheCoursePictures) {
  race::testing::RaceFixture f;
  GameUI::WorldRecordUi* records = GameUI::UiManagerNew::Instance()->worldRecordUi.get();
  ASSERT_NE(records, nullptr);
  ASSERT_GE(records->mapSprites.size(), 3u);
  const auto* first = records->mapSprites[0]->texture().get();
  const auto* second = records->mapSprites[1]->texture().get();
  ASSERT_NE(first, second);
  EXPECT_GT(Differing(*first, *second), first->width() * first->height() / 10);
  EXPECT_GT(first->width(), 100) << "a picture, not a colour tile";
}

}  // namespace
}  // namespace race::content
