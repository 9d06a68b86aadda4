/*
 * Checks the geometry rules that meshes, primitives and the camera have to agree on: front faces
 * wind clockwise, and cross(b - a, c - a) points out of the front. FaceNormal supplies that vector
 * to the primitive tests, which compare it with stored normals, with the outward direction and
 * with winding on screen. The Mesh tests then cover computed normals, sub-meshes, refusal of bad
 * data, blend shapes and the version number that marks each change of content.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

// The result is not normalised: its length is twice the triangle's area, so a degenerate triangle
// gives zero. i is the position in t of the triangle's first index, not the triangle's number.
Vector3 FaceNormal(const Mesh& m, const std::vector<int>& t, size_t i) {
  const auto& v = m.vertices();
  return glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
}

// closed allows the outward check against the origin, which makes no sense for a flat shape.
struct PrimitiveCase {
  PrimitiveType type;
  bool closed;   // convex and closed around the origin
  int vertices;  // -1: not pinned
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, NormalsAreUnitAndPointOutOfClockwiseFrontFaces) {
  const PrimitiveCase& c = GetParam();
  const auto mesh = CreatePrimitiveMesh(c.type);
  if (c.vertices >= 0) {
    EXPECT_EQ(mesh->vertexCount(), c.vertices);
  }
  // These lengths are asserted because the loops below index the normals with vertex indices.
  ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
  ASSERT_EQ(mesh->uv().size(), mesh->vertices().size());
  ASSERT_EQ(mesh->tangents().size(), mesh->vertices().size());
  for (const Vector3& n : mesh->normals()) {
    // Computed normals are rarely exactly of length 1, hence the tolerance.
    EXPECT_NEAR(Magnitude(n), 1.0f, 1e-4f);
  }

  const std::vector<int> tris = mesh->triangles();
  ASSERT_FALSE(tris.empty());
  ASSERT_EQ(tris.size() % 3, 0u);
  for (size_t i = 0; i < tris.size(); i += 3) {
    const Vector3 face = FaceNormal(*mesh, tris, i);
    // A zero-area triangle has no facing, and every dot product below would be 0, so the test
    // stops here.
    ASSERT_GT(Magnitude(face), 0) << "degenerate triangle " << i / 3;
    // cross(b - a, c - a) is the side the triangle winds clockwise from.
    for (int k = 0; k < 3; ++k) {
      // Smooth normals on a curved shape differ from the face normal, so they only have to lie on
      // the same side of the face.
      EXPECT_GT(Dot(face, mesh->normals()[tris[i + k]]), 0) << PrimitiveName(c.type) << " triangle " << i / 3;
    }
    if (c.closed) {
      const auto& v = mesh->vertices();
      // For a convex shape around the origin, the vector from the origin to a face's centre points
      // outwards, so a positive dot product means the face does too.
      const Vector3 centroid = (v[tris[i]] + v[tris[i + 1]] + v[tris[i + 2]]) / 3.0f;
      EXPECT_GT(Dot(face, centroid), 0) << PrimitiveName(c.type) << " triangle " << i / 3 << " faces inwards";
    }
  }
}

// The last argument names each case after its shape. GoogleTest requires these names to be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveTest,
    ::testing::Values(PrimitiveCase{PrimitiveType::Cube, true, 24}, PrimitiveCase{PrimitiveType::Sphere, true, -1},
                      PrimitiveCase{PrimitiveType::Capsule, true, -1}, PrimitiveCase{PrimitiveType::Cylinder, true, -1},
                      PrimitiveCase{PrimitiveType::Plane, false, 121}, PrimitiveCase{PrimitiveType::Quad, false, 4}),
    [](const auto& info) { return std::string(PrimitiveName(info.param.type)); });

TEST(PrimitiveShapes, SizesAndFacings) {
  auto bounds = [](PrimitiveType t) { return CreatePrimitiveMesh(t)->bounds(); };
  EXPECT_EQ(bounds(PrimitiveType::Cube).size(), Vector3(1, 1, 1));
  // The plane lies flat in x and z and faces up, while the quad stands in x and y and faces -z.
  // The zero extents are compared exactly.
  EXPECT_EQ(bounds(PrimitiveType::Plane).size(), Vector3(10, 0, 10));
  EXPECT_EQ(bounds(PrimitiveType::Quad).size(), Vector3(1, 1, 0));
  // Curved shapes are built with rounding, so their extents are compared with a tolerance.
  EXPECT_NEAR(bounds(PrimitiveType::Capsule).size().y, 2.0f, 1e-5f);
  EXPECT_NEAR(bounds(PrimitiveType::Cylinder).size().y, 2.0f, 1e-5f);
  EXPECT_NEAR(bounds(PrimitiveType::Sphere).size().x, 1.0f, 1e-5f);
  const auto plane = CreatePrimitiveMesh(PrimitiveType::Plane), quad = CreatePrimitiveMesh(PrimitiveType::Quad);
  for (const Vector3& n : plane->normals()) EXPECT_EQ(n, Vec3::up);
  for (const Vector3& n : quad->normals()) EXPECT_EQ(n, Vec3::back);
}

// The camera and the meshes share one convention: a face turned towards the
// camera winds clockwise on screen, a face turned away winds anticlockwise.
TEST(PrimitiveShapes, FacesTurnedToTheCameraWindClockwiseOnScreen) {
  testing::TestWorld tw;
  // The view is off every axis, so that several faces of the cube are visible at once and few
  // triangles are seen edge-on.
  Camera& cam = tw.Create("Camera").AddComponent<Camera>();
  cam.transform().SetPosition({1.5f, 2.0f, -4.0f});
  cam.transform().LookAt(Vector3(0));
  for (PrimitiveType type : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule}) {
    const auto mesh = CreatePrimitiveMesh(type);
    const auto tris = mesh->triangles();
    int front = 0, back = 0;
    for (size_t i = 0; i < tris.size(); i += 3) {
      Vector3 s[3];
      // Vertices are passed as world positions, so each mesh is treated as standing unrotated at
      // the origin.
      for (int k = 0; k < 3; ++k) s[k] = cam.WorldToScreenPoint(mesh->vertices()[tris[i + k]]);
      // Positive for anticlockwise in a y-up frame.
      const float signedArea = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
      const Vector3 centroid =
          (mesh->vertices()[tris[i]] + mesh->vertices()[tris[i + 1]] + mesh->vertices()[tris[i + 2]]) / 3.0f;
      // Positive when the camera is on the front side of the triangle's plane. The sign comes from
      // world space alone, independent of the projection it is compared with.
      const float facing = Dot(FaceNormal(*mesh, tris, i), cam.transform().position() - centroid);
      // Near zero, rounding decides the sign of either value, so such triangles would fail at
      // random.
      if (std::abs(facing) < 1e-4f || std::abs(signedArea) < 1e-3f) continue;  // edge-on
      if (facing > 0) {
        // For example, screen points (0, 0), (0, 1), (1, 0) run clockwise and give 0 * 0 - 1 * 1 =
        // -1.
        EXPECT_LT(signedArea, 0) << PrimitiveName(type) << " triangle " << i / 3;
        ++front;
      } else {
        EXPECT_GT(signedArea, 0) << PrimitiveName(type) << " triangle " << i / 3;
        ++back;
      }
    }
    // Both kinds must have occurred, otherwise the checks in the loop could pass without having
    // run.
    EXPECT_GT(front, 0);
    EXPECT_GT(back, 0);
  }
}

TEST(MeshTest, RecalculateNormalsOnAQuadPointsOutOfItsFront) {
  Mesh m;
  // Clockwise seen from above (+y).
  m.SetVertices({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}});
  m.SetTriangles({0, 1, 2, 0, 2, 3});
  // For triangle 0, 1, 2 the edges are (0, 0, 2) and (2, 0, 2), whose cross product is (0, 4, 0),
  // so the normal is up.
  m.RecalculateNormals();
  ASSERT_EQ(m.normals().size(), 4u);
  for (const Vector3& n : m.normals()) EXPECT_EQ(n, Vec3::up);

  // Wound the other way, the same quad faces down.
  m.SetTriangles({0, 2, 1, 0, 3, 2});
  // The vertices have not moved, so the new index order alone turns the normals over.
  m.RecalculateNormals();
  for (const Vector3& n : m.normals()) EXPECT_EQ(n, Vec3::down);
}

TEST(MeshTest, RecalculateNormalsWeighsFacesByArea) {
  Mesh m;
  // Vertex 0 is shared by a large face looking up and a small one looking along -z.
  m.SetVertices({{0, 0, 0}, {0, 0, 4}, {4, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  // Both triangles start at vertex 0, so its normal mixes the two faces. Each of the other
  // vertices belongs to one face only.
  m.SetTriangles({0, 1, 2, 0, 4, 3});
  m.RecalculateNormals();
  const Vector3 big = glm::cross(Vector3(0, 0, 4), Vector3(4, 0, 0));    // area 8, +y
  const Vector3 small = glm::cross(Vector3(0, 1, 0), Vector3(1, 0, 0));  // area 0.5, -z
  ASSERT_GT(big.y, 0);
  ASSERT_LT(small.z, 0);
  // The cross products are (0, 16, 0) and (0, 0, -1), so their plain sum already weighs by area
  // and gives about (0, 0.998, -0.062). Weighing the faces equally would tilt the normal by 45
  // degrees.
  const Vector3 expected = Normalized(big + small);
  EXPECT_NEAR(Distance(m.normals()[0], expected), 0, 1e-6f);
  EXPECT_EQ(m.normals()[1], Vec3::up);
  EXPECT_EQ(m.normals()[4], Vec3::back);
}

TEST(MeshTest, SubMeshesKeepTheirOwnTriangles) {
  Mesh m;
  m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  // The second sub-mesh has to exist before it is given triangles; SetTriangles refuses an index
  // beyond the count.
  m.SetSubMeshCount(2);
  EXPECT_TRUE(m.SetTriangles({0, 1, 2}, 0));
  EXPECT_TRUE(m.SetTriangles({0, 2, 3}, 1));
  EXPECT_EQ(m.subMeshCount(), 2);
  EXPECT_EQ(m.GetTriangles(1), (std::vector<int>{0, 2, 3}));
  // triangles() joins the sub-meshes in order, and both index into the same vertex list.
  EXPECT_EQ(m.triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(m.bounds().size(), Vector3(1, 1, 0));
}

TEST(MeshTest, BadDataIsRefusedAndLeavesTheMeshAsItWas) {
  Mesh m;
  m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  m.SetTriangles({0, 1, 2});
  // Taken after the valid setup, so any later change to the content would show as a different
  // version.
  const uint64_t version = m.version();
  struct Case {
    const char* what;
    std::function<bool()> act;
  };
  const Case cases[] = {
      {"index outside the vertices",
       [&] {
         return m.SetTriangles({0, 1, 3}, 0);
       }},
      {"negative index",
       [&] {
         return m.SetTriangles({0, -1, 2}, 0);
       }},
      {"count not a multiple of 3",
       [&] {
         return m.SetTriangles({0, 1}, 0);
       }},
      {"missing sub-mesh",
       [&] {
         return m.SetTriangles({0, 1, 2}, 1);
       }},
      {"too few vertices for the indices",
       [&] {
         // The stored triangle still uses index 2, so shrinking to one vertex would leave it
         // pointing outside the list.
         return m.SetVertices({{0, 0, 0}});
       }},
      {"normals of another length", [&] { return m.SetNormals({Vec3::up}); }},
      {"colours of another length",
       [&] {
         return m.SetColors({Color::red(), Color::red()});
       }},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, so that an error logged by one cannot satisfy the check of
    // the next.
    ScopedLogCapture log;
    EXPECT_FALSE(c.act()) << c.what;
    EXPECT_TRUE(log.ContainsError()) << c.what;
  }
  // An unchanged version also tells users of the mesh that there is nothing to upload again.
  EXPECT_EQ(m.version(), version);
  EXPECT_EQ(m.triangles(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(m.vertexCount(), 3);
}

TEST(MeshTest, ClearLeavesOneEmptySubMeshAndBumpsTheVersion) {
  auto m = CreatePrimitiveMesh(PrimitiveType::Cube);
  const uint64_t v = m->version();
  m->Clear();
  // Clearing counts as a change: the version moves on and does not restart.
  EXPECT_GT(m->version(), v);
  EXPECT_EQ(m->vertexCount(), 0);
  EXPECT_EQ(m->subMeshCount(), 1);
  EXPECT_TRUE(m->triangles().empty());
  EXPECT_TRUE(m->normals().empty());
}

TEST(MeshTest, SkinnedRendererBakesWeightedBlendShapes) {
  testing::TestWorld tw;
  auto mesh = Mesh::Create("Body");
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  mesh->SetTriangles({0, 2, 1});
  // The frame holds offsets from the base vertices, not positions, one per vertex, and applies in
  // full at weight 100.
  ASSERT_TRUE(mesh->AddBlendShapeFrame("Stretch", 100, {{0, 0, 0}, {2, 0, 0}, {0, 4, 0}}));
  auto& smr = tw.Create("Worm").AddComponent<SkinnedMeshRenderer>();
  smr.SetSharedMesh(mesh);
  smr.SetBlendShapeWeight(0, 50);
  Mesh baked;
  smr.BakeMesh(baked);
  // Weight 50 of 100 applies half of each offset: 1 + 2 / 2 = 2 here, and 1 + 4 / 2 = 3 for the
  // next vertex.
  EXPECT_EQ(baked.vertices()[1], Vector3(2, 0, 0));
  EXPECT_EQ(baked.vertices()[2], Vector3(0, 3, 0));
  EXPECT_EQ(mesh->vertices()[1], Vector3(1, 0, 0)) << "the shared mesh is untouched";
  EXPECT_FLOAT_EQ(smr.GetBlendShapeWeight(0), 50);

  ScopedLogCapture log;
  // The mesh has one blend shape, so only index 0 is valid.
  smr.SetBlendShapeWeight(3, 10);
  EXPECT_TRUE(log.ContainsError("out of range"));
}

TEST(MeshTest, NoTwoContentsShareAVersion) {
  // The front end keeps uploads by mesh address and version: a mesh made where a
  // destroyed one lived, with as many changes behind it, must not pass for it.
  std::set<uint64_t> seen;
  for (int i = 0; i < 3; ++i) {
    // The mesh dies at the end of each pass, so the next one may get the same address. Versions
    // therefore have to differ across meshes, not only within one.
    auto mesh = Mesh::Create();
    // insert().second is false for a value already in the set, so each of the nine versions must
    // be new.
    EXPECT_TRUE(seen.insert(mesh->version()).second);
    ASSERT_TRUE(mesh->SetVertices({Vector3(0), Vector3(1, 0, 0), Vector3(0, 1, 0)}));
    EXPECT_TRUE(seen.insert(mesh->version()).second);
    mesh->SetTriangles({0, 1, 2}, 0);
    EXPECT_TRUE(seen.insert(mesh->version()).second);
  }
}

}  // namespace
}  // namespace engine
