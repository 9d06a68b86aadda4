/*
 * Checks that the layer matrix is symmetric and starts with every tested pair colliding, and that
 * reads map a bad layer to 0 while writes refuse it.
 */
#include "engine/physics/layer_matrix.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"

namespace engine {
namespace {

TEST(LayerMatrixTest, SymmetricCellsAndLayersOutOfRangeReadAsLayerZero) {
  LayerMatrix m;
  EXPECT_TRUE(m.Collides(3, 7));
  ASSERT_TRUE(m.SetIgnore(7, 3, true));
  EXPECT_TRUE(m.Ignored(3, 7));
  // A set bit means the layers collide, so ignoring 7 clears just that bit.
  EXPECT_EQ(m.Row(3), ~(1u << 7));
  ASSERT_TRUE(m.SetIgnore(0, 5, true));
  const struct {
    int a, b;
    // {5, 400} reads cell (5, 0), ignored above; {-1, 6} reads (0, 6), which was left alone.
    bool collides;
  } cases[] = {{-1, 5, false}, {32, 5, false}, {5, 400, false}, {-1, 6, true}, {40, 40, true}};
  for (const auto& c : cases) EXPECT_EQ(m.Collides(c.a, c.b), c.collides) << c.a << "," << c.b;
  EXPECT_TRUE(MaskHasLayer(1, 40));
  EXPECT_FALSE(MaskHasLayer(1 << 3, -2));
}

TEST(LayerMatrixTest, ACellOfALayerOutOfRangeIsRefusedWithAnError) {
  LayerMatrix m;
  ScopedLogCapture capture;
  EXPECT_FALSE(m.SetIgnore(32, 0, true));
  EXPECT_FALSE(m.SetIgnore(0, -1, true, "Physics2D.IgnoreLayerCollision"));
  EXPECT_EQ(capture.Count(LogLevel::Error), 2);
  EXPECT_TRUE(capture.ContainsError("Physics2D.IgnoreLayerCollision"));
  EXPECT_EQ(m, LayerMatrix{});
}

}  // namespace
}  // namespace engine
