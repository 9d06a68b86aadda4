/*
 * Builds small scenes and checks the triangles that a camera pass collects from sprites, lines,
 * trails, particles and text. A scene is set up, Frame() steps the world and gathers the passes,
 * and the test then reads batches and their vertices back from the first camera. Quads come as six
 * vertices, two triangles sharing a diagonal, so vertex counts are segments, particles or glyphs
 * times six. Development lines are kept in a list of their own. The passes point at live
 * renderers, so a frame is only read while its world stands.
 */
#include "engine/render/world_geometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_frame.h"
#include "engine/render/sprite.h"
#include "engine/render/text_mesh.h"
#include "engine/text/glyph_atlas.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

// What a camera's pass hands a backend besides meshes: triangles in draw order.
class WorldGeometryTest : public ::testing::Test {
 protected:
  // The queued screen size takes effect in the step, so it is in place before a test adds
  // anything. The camera looks along +z from -10, which puts objects at z = 0 in front of it.
  void SetUp() override {
    tw.input().Queue(0, ScreenEvent{800, 600, 0});
    auto& go = tw.Create("Camera");
    go.AddComponent<Camera>();
    go.transform().SetPosition({0, 0, -10});
    tw.Step();
  }
  // Steps the world once before collecting, so changes made by the test are seen. Tests that count
  // steps have to count this one too.
  RenderFrame Frame() {
    tw.Step();
    RenderFrame f;
    f.width = 800;
    f.height = 600;
    AddCameraPasses(f);
    return f;
  }
  testing::TestWorld tw;
};

TEST_F(WorldGeometryTest, SpriteQuadsComeInTheSortedOrderOnTheirCorners) {
  std::vector<SpriteRenderer*> made;
  for (int i = 0; i < 3; ++i) {
    auto& go = tw.Create("Sprite" + std::to_string(i));
    auto& s = go.AddComponent<SpriteRenderer>();
    s.SetSprite(Sprite::Create(Texture2D::Create(4, 4)));
    s.SetSortingOrder(2 - i);  // created first, drawn last
    s.SetColor(Color(1, 1, 1, 0.5f));
    go.transform().SetPosition({static_cast<float>(i), 0, 0});
    made.push_back(&s);
  }
  // The flipped sprite is also the middle one in draw order. Its first vertex must still have uv
  // (0, 0), so a flip has to move the corners and leave the texture coordinates alone.
  made[1]->SetFlipX(true);
  const RenderFrame f = Frame();
  ASSERT_EQ(f.cameras.size(), 1u);
  const CameraPass& pass = f.cameras[0];
  ASSERT_EQ(pass.sprites.size(), 3u);
  const auto batches = pass.geometry.batches();
  ASSERT_EQ(batches.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const SpriteRenderer& s = *pass.sprites[i];
    EXPECT_EQ(&s, made[2 - i]);
    EXPECT_EQ(batches[i].texture, s.sprite()->texture().get());
    Vector3 c[4];
    s.GetWorldCorners(c);
    const auto v = pass.geometry.VerticesOf(batches[i]);
    ASSERT_EQ(v.size(), 6u);
    // Triangles 0-1-2 and 0-2-3 share the diagonal from corner 0 to corner 2.
    const Vector3 expected[6] = {c[0], c[1], c[2], c[0], c[2], c[3]};
    for (int k = 0; k < 6; ++k) EXPECT_LT(Distance(v[static_cast<size_t>(k)].position, expected[k]), 1e-5f);
    EXPECT_EQ(v[0].uv, Vector2(0, 0));
    EXPECT_EQ(v[2].uv, Vector2(1, 1));
    // 0.5 * 255 = 127.5 rounds up to 128.
    EXPECT_EQ(v[0].color.a, 128);
  }
}

TEST_F(WorldGeometryTest, ALineIsAStripOfOneQuadASegmentAsWideAsItsStyleAtEachEnd) {
  auto& line = tw.Create("Line").AddComponent<LineRenderer>();
  line.SetPositions({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  line.SetStartWidth(0.4f);
  line.SetEndWidth(0.2f);
  line.SetStartColor(Color::red());
  line.SetEndColor(Color::blue());
  RenderFrame f = Frame();
  const DrawBatchList& g = f.cameras[0].geometry;
  ASSERT_EQ(g.batches().size(), 1u);
  auto v = g.VerticesOf(g.batches()[0]);
  // Three points make two segments, and both go into one batch.
  ASSERT_EQ(v.size(), 2u * 6u);
  // Each quad runs a - side, b - side, b + side, a + side; facing the camera the side is along y.
  EXPECT_NEAR(Distance(v[0].position, v[5].position), 0.4f, 1e-5f);
  // Vertices 7 and 8 are the two sides of the second quad's far end, so this is the width at the
  // line's last point.
  EXPECT_NEAR(Distance(v[6 + 1].position, v[6 + 2].position), 0.2f, 1e-5f);
  EXPECT_NEAR(v[0].position.z, 0.0f, 1e-5f);
  EXPECT_EQ(v[0].color, ToColor32(Color::red()));
  EXPECT_EQ(v[6 + 1].color, ToColor32(Color::blue()));

  line.SetLoop(true);  // the last point joins the first: one segment more
  f = Frame();
  // Segments 0-1, 1-2 and 2-0, six vertices each.
  EXPECT_EQ(f.cameras[0].geometry.vertices().size(), 3u * 6u);
  // The loop is still on: a lone point must not be joined to itself.
  line.SetPositions({{0, 0, 0}});  // a single point draws nothing
  f = Frame();
  EXPECT_TRUE(f.cameras[0].geometry.empty());
}

// Moves 0.25 an update, well past the trail's minimum distance of 0.1, so the trail gains points
// as the world steps.
class MovesRight : public Component {
 public:
  void Update() override { transform().Translate(Vector3(0.25f, 0, 0), Space::World); }
};

// A trail's start is its newest point, yet its strip runs from the oldest. The start width is
// therefore found at the end of the vertices, the other way round from a line.
TEST_F(WorldGeometryTest, ATrailIsWidestAtItsNewestPoint) {
  GameObject& go = tw.Create("Ball");
  auto& trail = go.AddComponent<TrailRenderer>();
  trail.SetMinVertexDistance(0.1f);
  trail.SetStartWidth(1);
  trail.SetEndWidth(0);
  go.AddComponent<MovesRight>();
  tw.Step(6);
  const RenderFrame f = Frame();
  // Read after Frame(), whose step may add a point; an earlier count would not match the vertices.
  const size_t points = trail.points().size();
  ASSERT_GE(points, 3u);
  const auto v = f.cameras[0].geometry.vertices();
  ASSERT_EQ(v.size(), (points - 1) * 6);
  const size_t last = v.size() - 6;
  EXPECT_NEAR(Distance(v[last + 1].position, v[last + 2].position), 1.0f, 1e-4f);  // at the newest point
  EXPECT_NEAR(Distance(v[0].position, v[5].position), 0.0f, 1e-4f);                // at the oldest
}

TEST_F(WorldGeometryTest, ParticlesAreCameraFacingQuadsInTheirMaterialsTexture) {
  auto& ps = tw.Create("Fx").AddComponent<ParticleSystem>();
  // Clears what the system may have emitted by itself, so the count below is just the five asked
  // for.
  ps.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
  // Without speed the particles stay put, and a size of 2 gives an edge that can be measured
  // exactly.
  ps.main().startSpeed = 0;
  ps.main().startSize = 2;
  ps.Emit(5);
  const RenderFrame f = Frame();
  const DrawBatchList& g = f.cameras[0].geometry;
  ASSERT_EQ(g.batches().size(), 1u);
  // The test adds no renderer: it comes with the particle system, as does the material whose
  // texture is compared.
  const auto* renderer = ps.GetComponent<ParticleSystemRenderer>();
  EXPECT_EQ(g.batches()[0].texture, renderer->sharedMaterial()->mainTexture().get());
  const auto v = g.VerticesOf(g.batches()[0]);
  ASSERT_EQ(v.size(), 5u * 6u);
  // The camera looks along +z: a billboard spans x and y at the particle's depth.
  EXPECT_NEAR(Distance(v[0].position, v[1].position), 2.0f, 1e-4f);
  EXPECT_NEAR(v[0].position.z, v[2].position.z, 1e-5f);
}

TEST_F(WorldGeometryTest, TextInTheWorldIsGlyphQuadsScaledIntoTheObjectsUnitsAfterTheParticles) {
  auto& ps = tw.Create("Fx").AddComponent<ParticleSystem>();
  ps.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
  ps.main().startSpeed = 0;
  // One particle is enough to give a batch that the text must come after.
  ps.Emit(1);
  auto& go = tw.Create("Sign");
  auto& text = go.AddComponent<TextMesh>();
  text.SetText("A");
  text.SetCharacterSize(0.5f);  // a font pixel is 0.05 units
  go.transform().SetPosition({3, 0, 0});
  const RenderFrame f = Frame();
  ASSERT_NE(f.glyphs, nullptr);
  const auto batches = f.cameras[0].geometry.batches();
  ASSERT_EQ(batches.size(), 2u);
  // A negative page marks a batch that is not drawn from the glyph atlas.
  EXPECT_LT(batches[0].glyphPage, 0);  // the particles
  ASSERT_GE(batches[1].glyphPage, 0);
  // The cast relies on the check above it: a negative page would turn into a huge index.
  ASSERT_LT(static_cast<size_t>(batches[1].glyphPage), f.glyphs->pages().size());
  const auto v = f.cameras[0].geometry.VerticesOf(batches[1]);
  ASSERT_EQ(v.size(), 6u);
  // Near the object, a font's glyph a few units high at most.
  EXPECT_NEAR(v[0].position.x, 3.0f, 2.0f);
  // Only loose bounds, because the exact size depends on the font's glyph. They still catch a size
  // left in font pixels or a quad with no extent.
  EXPECT_LT(Distance(v[0].position, v[2].position), 5.0f);
  EXPECT_GT(Distance(v[0].position, v[2].position), 0.05f);
}

TEST_F(WorldGeometryTest, DevelopmentLinesGoLastInTheirOwnColour) {
  Debug::DrawLine({0, 0, 0}, {1, 1, 0}, Color::green(), 1);
  const RenderFrame f = Frame();
  EXPECT_TRUE(f.cameras[0].geometry.empty());
  const DrawBatchList& g = f.cameras[0].debugGeometry;
  ASSERT_EQ(g.batches().size(), 1u);
  // A line has no area of its own, so it too is drawn as a quad of two triangles.
  ASSERT_EQ(g.vertices().size(), 6u);
  EXPECT_EQ(g.vertices()[0].color, ToColor32(Color::green()));
}

TEST_F(WorldGeometryTest, AFrameBuiltIntoTheLastOneReplacesItWhole) {
  auto& s = tw.Create("Sprite").AddComponent<SpriteRenderer>();
  s.SetSprite(Sprite::Create(Texture2D::Create(4, 4)));
  RenderFrame f = Frame();
  ASSERT_EQ(f.cameras[0].geometry.vertices().size(), 6u);
  s.SetEnabled(false);
  // Stepped by hand because Frame() would start from an empty frame, and the point is to reuse a
  // filled one.
  tw.Step();
  AddCameraPasses(f);
  // Still one camera: the new pass takes the place of the old one and is not added after it.
  ASSERT_EQ(f.cameras.size(), 1u);
  EXPECT_TRUE(f.cameras[0].sprites.empty());
  EXPECT_TRUE(f.cameras[0].geometry.empty());
}

}  // namespace
}  // namespace engine
