// The map pictures come from the courses themselves: one per course, each
// unlike the others, ground low and sky high, and nothing of the course left
// in the scene once the picture is drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "content/scenes/race/course_kit.h"
#include "content/scenes/race/course_pictures.h"
#include "engine/object/world.h"
#include "engine/render/texture.h"
#include "engine/testing/test_world.h"

namespace race::content {
namespace {

int Differing(const engine::Texture2D& a, const engine::Texture2D& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const engine::Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
      n += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.05f;
    }
  return n;
}

TEST(CoursePictures, EachCourseSeenFromTheSide) {
  engine::testing::TestWorld tw;
  const size_t objectsBefore = engine::FindObjectsOfType<engine::Transform>(true).size();
  const auto pictures = DrawCoursePictures(160, 110);
  ASSERT_EQ(pictures.size(), MakeCourses().size());
  EXPECT_EQ(engine::FindObjectsOfType<engine::Transform>(true).size(), objectsBefore) << "the built course stays behind";
  const engine::Texture2D& sky = *pictures[0];
  const engine::Color corner = sky.GetPixel(2, sky.height() - 3);
  for (size_t i = 0; i < pictures.size(); ++i) {
    const engine::Texture2D& p = *pictures[i];
    EXPECT_EQ(p.width(), 160);
    EXPECT_EQ(p.height(), 110);
    // The start floor at the bottom left is drawn, the top-left corner is sky.
    int drawnLow = 0;
    for (int x = 8; x < 30; ++x) {
      const engine::Color c = p.GetPixel(x, 3);
      drawnLow += std::fabs(c.r - corner.r) + std::fabs(c.g - corner.g) + std::fabs(c.b - corner.b) > 0.05f;
    }
    EXPECT_GT(drawnLow, 20) << "course " << i;
    const engine::Color top = p.GetPixel(2, p.height() - 3);
    EXPECT_NEAR(top.b, corner.b, 0.01f) << "course " << i;
    for (size_t j = i + 1; j < pictures.size(); ++j)
      EXPECT_GT(Differing(p, *pictures[j]), 160 * 110 / 20) << "courses " << i << " and " << j << " look alike";
  }
}

}  // namespace
}  // namespace race::content
