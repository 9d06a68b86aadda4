/*
 * Checks index generation, ready-made quads and triangles, and the operations that colour, copy
 * and add tangents to meshes. Index tests compare exact lists, because the order of a triangle's
 * corners decides which side it faces, and then confirm this by letting the mesh compute normals.
 * The creation tests run through the axis values and compare normals and bounds with the axis
 * vectors. The operation tests concentrate on the edges: missing colours, wrong buffer sizes, null
 * meshes and degenerate texture coordinates.
 */
#include "core/mesh/procedural_mesh_utility.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/mesh/mesh_creation_utility.h"
#include "core/mesh/mesh_operations_utility.h"
#include "engine/log/log.h"
#include "engine/render/mesh.h"

namespace {

using engine::Vector3;
using qv::EMeshCreationAxis;
using qv::ProceduralMeshUtility;

// Compares by component with a tolerance, since normals and rotated corners carry rounding errors.
// The text names the case when a check inside a loop fails.
void ExpectNear(const Vector3& a, const Vector3& b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

// A quad a, b, c, d becomes the triangles a b d and d b c, so the shared edge runs from b to d.
// Flipping swaps the last two corners of each triangle, and the offset is added to every index:
// with offset 4 and flip, 0 1 2 turns into 4 6 5.
TEST(ProceduralMeshUtilityTest, TriangleAndQuadIndices) {
  struct Case {
    int offset;
    bool flip;
    std::vector<int> triangle, quad;
  } cases[] = {
      {0, false, {0, 1, 2}, {0, 1, 3, 3, 1, 2}},
      {4, true, {4, 6, 5}, {4, 7, 5, 7, 6, 5}},
      {2, false, {2, 3, 4}, {2, 3, 5, 5, 3, 4}},
  };
  for (const Case& c : cases) {
    std::vector<int> list;
    ProceduralMeshUtility::AddTriangle(list, 0, 1, 2, c.offset, c.flip);
    EXPECT_EQ(list, c.triangle) << c.offset;
    list.clear();
    ProceduralMeshUtility::AddQuad(list, c.offset, c.flip);
    EXPECT_EQ(list, c.quad) << c.offset;

    // This overload writes into an existing list and moves the start along. Beginning at 1, the
    // six indices fill slots 1 to 6 and the start ends at 7, ready for the next quad.
    std::vector<int> fixed(8, -1);
    int start = 1;
    ProceduralMeshUtility::AddQuad(fixed, start, 0, 1, 2, 3, c.offset, c.flip);
    EXPECT_EQ(start, 7);
    EXPECT_EQ(std::vector<int>(fixed.begin() + 1, fixed.begin() + 7), c.quad);
  }
  engine::ScopedLogCapture log;
  // Two slots cannot hold three indices. The call reports this and leaves the start where it was,
  // so a caller can tell that nothing was added.
  std::vector<int> tooShort(2, 0);
  int start = 0;
  ProceduralMeshUtility::AddTriangle(tooShort, start, 0, 1, 2, 0, false);
  EXPECT_EQ(start, 0);
  EXPECT_TRUE(log.ContainsError("leaves no room"));
}

// The quad (a, b, c, d), laid out clockwise seen from above, faces up.
TEST(ProceduralMeshUtilityTest, QuadWindingFacesTheSideItRunsClockwiseFrom) {
  engine::Mesh mesh;
  mesh.SetVertices({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}});
  std::vector<int> triangles;
  // The first triangle uses corners 0, 1 and 3. Its edges (0, 0, 2) and (2, 0, 0) have the cross
  // product (0, 4, 0), which points up; with the flip they swap places and the result points down.
  ProceduralMeshUtility::AddQuad(triangles, 0, 1, 2, 3);
  mesh.SetTriangles(triangles);
  mesh.RecalculateNormals();
  for (const Vector3& n : mesh.normals()) ExpectNear(n, {0, 1, 0}, "front");
  triangles.clear();
  ProceduralMeshUtility::AddQuad(triangles, 0, 1, 2, 3, 0, true);
  mesh.SetTriangles(triangles);
  mesh.RecalculateNormals();
  for (const Vector3& n : mesh.normals()) ExpectNear(n, {0, -1, 0}, "flipped");
}

TEST(MeshCreationUtilityTest, QuadsFaceTheirAxis) {
  const auto up = qv::qvQuadMeshUtility::CreateQuadMesh(EMeshCreationAxis::Up);
  const std::vector<Vector3> corners{{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}};
  EXPECT_EQ(up->vertices(), corners);
  // These quads are split from corner 0 to corner 2, unlike those of AddQuad, which are split from
  // 1 to 3. Code that walks the indices cannot assume one layout for both.
  EXPECT_EQ(up->triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(up->uv()[2], engine::Vector2(1, 1));

  // Relies on the axis values running from 0 to 5 without a gap.
  for (int a = 0; a < 6; ++a) {
    const auto axis = static_cast<EMeshCreationAxis>(a);
    const auto quad = qv::qvQuadMeshUtility::CreateQuadMesh(axis, {2, 4});
    const Vector3 normal = qv::qvMeshCreationUtility::GetMeshCreationAxisVector(axis);
    // The three vectors are the width direction, the height direction and the normal, in that
    // order; the bounds check below uses the first two.
    EXPECT_EQ(qv::qvMeshCreationUtility::GetMeshCreationAxisVectors(axis)[2], normal);
    for (const Vector3& n : quad->normals()) ExpectNear(n, normal, "quad axis " + std::to_string(a));
    // An axis vector may point the negative way while a size is never negative, hence the absolute
    // values. The extent along the normal must come out as zero, because the mesh is flat.
    ExpectNear(quad->bounds().size(), glm::abs(qv::qvMeshCreationUtility::GetMeshCreationAxisVectors(axis)[0]) * 2.0f +
                                          glm::abs(qv::qvMeshCreationUtility::GetMeshCreationAxisVectors(axis)[1]) * 4.0f,
               "bounds " + std::to_string(a));
    const auto triangle = qv::qvTriangleMeshUtility::CreateTriangleMesh(qv::ETriangleType::Isoceles, axis);
    for (const Vector3& n : triangle->normals()) ExpectNear(n, normal, "triangle axis " + std::to_string(a));
  }
  // A value outside the enum falls back to up instead of failing.
  EXPECT_EQ(qv::qvMeshCreationUtility::GetMeshCreationAxisVector(static_cast<EMeshCreationAxis>(9)), engine::Vec3::up);
}

// The corners lie on a circle of radius 0.5 round the origin: 0.5 * sin 60° = 0.4330127 and 0.5 *
// cos 60° = 0.25. The size of 1 is thus the circle's diameter, and the sides are about 0.866 long.
TEST(MeshCreationUtilityTest, EquilateralTriangleForward) {
  const auto mesh = qv::qvTriangleMeshUtility::CreateTriangleMesh(qv::ETriangleType::Equilateral,
                                                                   EMeshCreationAxis::Forward, {1, 1});
  ASSERT_EQ(mesh->vertexCount(), 3);
  ExpectNear(mesh->vertices()[0], {0.4330127f, -0.25f, 0}, "first");
  ExpectNear(mesh->vertices()[1], {0, 0.5f, 0}, "second");
  ExpectNear(mesh->vertices()[2], {-0.4330127f, -0.25f, 0}, "third");
}

// Setting the intensity leaves a mesh without colours as it is, while setting the alpha first
// creates white for all vertices. After that, intensity changes red, green and blue and keeps the
// alpha of 0.25.
TEST(MeshOperationsTest, VertexColours) {
  auto mesh = qv::qvQuadMeshUtility::CreateQuadMesh(EMeshCreationAxis::Up);
  qv::qvMeshColorUtility::SetVertexColorIntensity(mesh.get(), 0.5f);
  EXPECT_TRUE(mesh->colors().empty());
  qv::qvMeshColorUtility::SetVertexColorAlpha(mesh.get(), 0.25f);
  ASSERT_EQ(mesh->colors().size(), 4u);
  EXPECT_EQ(mesh->colors()[3], engine::Color(1, 1, 1, 0.25f));
  qv::qvMeshColorUtility::SetVertexColorIntensity(mesh.get(), 0.5f);
  EXPECT_EQ(mesh->colors()[0], engine::Color(0.5f, 0.5f, 0.5f, 0.25f));
  qv::qvMeshColorUtility::SetVertexColor(mesh.get(), engine::Color::red());
  EXPECT_EQ(mesh->colors()[1], engine::Color::red());

  engine::ScopedLogCapture log;
  // A caller's buffer must have exactly one colour per vertex. With 6 for 4 the call logs an error
  // and the mesh keeps its red.
  std::vector<engine::Color> buffer(6);
  qv::qvMeshColorUtility::SetVertexColor(mesh.get(), engine::Color::blue(), buffer);
  EXPECT_TRUE(log.ContainsError("6 colours for 4 vertices"));
  EXPECT_EQ(mesh->colors().size(), 4u);
  EXPECT_EQ(mesh->colors()[1], engine::Color::red());
  qv::qvMeshColorUtility::SetVertexColorAlpha(nullptr, 1);  // nothing for no mesh
}

// Sub-mesh 1 holds a line, so a copy that treated all indices as triangles would fail here.
TEST(MeshOperationsTest, CopyKeepsSubMeshesAndTopology) {
  engine::Mesh source;
  source.SetName("source");
  source.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  source.SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  source.SetSubMeshCount(2);
  source.SetTriangles({0, 1, 2}, 0);
  source.SetIndices({0, 3}, engine::MeshTopology::Lines, 1);
  const auto copy = qv::qvMeshCopyUtility::CopyMesh(&source);
  EXPECT_EQ(copy->name(), "source");
  EXPECT_EQ(copy->vertices(), source.vertices());
  EXPECT_EQ(copy->uv(), source.uv());
  ASSERT_EQ(copy->subMeshCount(), 2);
  EXPECT_EQ(copy->GetIndices(1), (std::vector<int>{0, 3}));
  EXPECT_EQ(copy->GetTopology(1), engine::MeshTopology::Lines);
  // Copying from no mesh empties the destination rather than leaving the old content in it.
  qv::qvMeshCopyUtility::CopyMesh(nullptr, *copy);
  EXPECT_EQ(copy->vertexCount(), 0);
}

// On this quad u grows along +x, so that is the tangent. The w component holds the handedness as 1
// or -1; either sign is accepted.
TEST(MeshOperationsTest, TangentsFollowTheTextureAcross) {
  auto mesh = qv::qvQuadMeshUtility::CreateQuadMesh(EMeshCreationAxis::Back);
  qv::qvMeshTangentUtility::CalculateMeshTangents(*mesh);
  ASSERT_EQ(mesh->tangents().size(), 4u);
  for (const engine::Vector4& t : mesh->tangents()) {
    ExpectNear(Vector3(t), {1, 0, 0}, "tangent along u");
    EXPECT_TRUE(t.w == 1.0f || t.w == -1.0f);
  }
}

// A triangle whose texture coordinates span no area gives no direction of u:
// each way of working tangents out falls back to its own direction across the normal.
TEST(MeshOperationsTest, TangentsWithoutATextureGradientLieAcrossTheNormal) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the two lambdas below capture nothing.
    void (*calculate)(engine::Mesh&);
    Vector3 normal, tangent;
  };
  auto byMesh = [](engine::Mesh& m) { m.RecalculateTangents(); };
  auto byUtility = [](engine::Mesh& m) { qv::qvMeshTangentUtility::CalculateMeshTangents(m); };
  // The two ways disagree on purpose in this table: for a normal along z the mesh picks x and the
  // utility picks y. Swapping one for the other would change the tangents of such triangles.
  const Case cases[] = {
      {"mesh, facing z", byMesh, {0, 0, 1}, {1, 0, 0}},
      {"mesh, facing up", byMesh, {0, 1, 0}, {0, 0, 1}},
      {"utility, facing z", byUtility, {0, 0, 1}, {0, 1, 0}},
      {"utility, facing x", byUtility, {1, 0, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    engine::Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // All corners share one texture point, so both texture edges are (0, 0) and their determinant
    // is 0. Dividing by it would give infinite or undefined tangents.
    mesh.SetUV({{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}});
    // Normals are set by hand and need not match the triangle, which lies in the xy plane; the
    // fallback is judged by the normal alone.
    mesh.SetNormals({c.normal, c.normal, c.normal});
    mesh.SetTriangles({0, 1, 2});
    c.calculate(mesh);
    ASSERT_EQ(mesh.tangents().size(), 3u) << c.what;
    for (const engine::Vector4& t : mesh.tangents()) {
      ExpectNear(Vector3(t), c.tangent, c.what);
      EXPECT_EQ(t.w, 1.0f) << c.what;
    }
  }
}

}  // namespace
